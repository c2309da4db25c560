// Internal to the kit: pictures a browser decoded with its own decoder while the game's
// code was still starting (image/ofEarlyPictures.js). Elsewhere there are none.
#pragma once

#include <SDL.h>

#include <string>

// A picture decoded early from exactly these file bytes, as an RGBA32 surface whose
// alpha is 255 throughout, which the caller frees; each is handed out once. Null when
// there is none, or its size is not sane.
SDL_Surface* ofTakeEarlyPicture(const std::string& fileBytes);
// Once the first frame is up, what nobody took is let go.
void ofForgetEarlyPictures();
