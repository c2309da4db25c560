// Internal to the kit: the pictures a browser decoded with its own decoder while the
// game's code was still starting (image/ofEarlyPictures.js), which the browser's picture
// decoder takes by their files' bytes (image/ofPictureDecoderWeb.cpp).
#pragma once

#include "base/ofInside.h"

// Once the first frame is up, what nobody took is let go.
void ofForgetEarlyPictures();
