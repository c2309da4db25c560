// Internal to the kit: a window that fits the display it opens on. Where the window, with
// the frame the window manager puts around it, is larger than the usable area, it shows
// the size asked for at one uniform scale, frame and all inside that area. Knows SDL's
// display queries, nothing of drawing.
#pragma once

#include <string>

#include "base/ofIntRect.h"

struct SDL_Window;

// What the window manager adds around the window's drawing area.
struct ofWindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Where the drawing area goes and how many screen pixels one logical pixel takes.
struct ofWindowPlacement {
    bool scaled = false;   // false: the size asked for, placed wherever the system likes
    ofIntRect area;     // the drawing area, without borders
    double scale = 1.0;
};

// The placement of a window asked at w x h on a display with the given usable area (the
// work area, without panels). A window that fits with its borders changes nothing.
// Otherwise the scale is the largest at which the window and its borders fit the usable
// area, as ofScaleInto gives it, and the window is centred in what the borders leave.
ofWindowPlacement ofFitWindow(int w, int h, const ofIntRect& usable, const ofWindowBorders& borders);

// The frame of w x h scaled uniformly to fill as much of an area of width x height as it
// can, up or down, and centred in it (area relative to the area's corner). Where it can,
// the scale is a multiple of 1 / gcd(w, h), so that both sides scale to whole pixels and
// the logical size comes back exactly w x h.
ofWindowPlacement ofScaleInto(int w, int h, int width, int height);

// Logical pixels of a drawing area of physical pixels at the scale, rounded: the scale
// is rarely exact in floating point, and truncation would lose a whole pixel.
int ofLogicalLength(int physical, double scale);

// True on SDL's offscreen and dummy drivers: no screen anyone looks at and no input.
// Their display is a nominal size, so a window there keeps the size asked for.
bool ofVideoDriverIsHeadless();

// Creates the window on the display under the pointer, fitted as above to the display it
// shows on, windowed (full screen, if asked for, comes after: window/ofWindow.cpp); sets
// scale to the placement's. Null, with SDL's error set, when it cannot be created.
SDL_Window* ofCreateFittedWindow(const std::string& title, int w, int h, unsigned flags, double& scale);
