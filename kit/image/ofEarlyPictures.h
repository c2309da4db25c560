// Internal to the kit: pictures a browser decoded with its own decoder while the game's
// code was still starting (image/ofEarlyPictures.js). Elsewhere there are none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pixels, packed RGBA rows, of a picture decoded early from exactly these file
// bytes; each is handed out once. False when there is none.
bool ofTakeEarlyPicture(const std::string& fileBytes, int& width, int& height, std::vector<uint8_t>& rgba);
// Once the first frame is up, what nobody took is let go.
void ofForgetEarlyPictures();
