// Internal to the kit: the window the kit opens. It is made here, on the window floor,
// fitted to its display (or as the page's canvas), and handed to the render context
// below as its drawing target at the size and scale of its view of the frame.
#pragma once

#include "base/ofInside.h"

#include <string>

// Opens the window with a renderer (accelerated, else software) and makes it the
// drawing target. A window larger than its display is shown scaled down: its logical
// size stays w x h. False, with SDL's error set, when either cannot be made.
bool ofOpenWindow(const std::string& title, int w, int h, bool fullscreen);
// The window reports a new size; drawing goes on to the same renderer, and the logical
// size and the scale follow the window's view of the frame (see ofWindowView.h).
void ofWindowResized();
// The open window's icon from a picture file, found in the data folder; a picture that
// cannot be loaded leaves the icon as it was, with the picture's log line. Nothing
// before the window is open.
void ofSetWindowIcon(const std::string& pictureFile);
