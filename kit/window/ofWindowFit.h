// Internal to the kit: a window that fits the display it opens on. On a display smaller
// than the size asked for, the window shows that size at one uniform scale, with its
// frame inside the usable area. Knows SDL's display queries, nothing of drawing.
#pragma once

#include <string>

struct SDL_Window;

struct ofScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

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
    ofScreenArea area;     // the drawing area, without borders
    double scale = 1.0;
};

// The placement of a window asked at w x h on a display with the given bounds and
// usable area. A display at least w x h changes nothing. Otherwise the scale is the
// largest one at which the window and its borders fit the usable area; where it can,
// it is a multiple of 1 / gcd(w, h), so that both sides scale to whole pixels and the
// logical size comes back exactly w x h.
ofWindowPlacement ofFitWindow(int w, int h, const ofScreenArea& display, const ofScreenArea& usable,
                              const ofWindowBorders& borders);

// Logical pixels of a drawing area of physical pixels at the scale, rounded: the scale
// is rarely exact in floating point, and truncation would lose a whole pixel.
int ofLogicalLength(int physical, double scale);

// True on SDL's offscreen and dummy drivers: no screen anyone looks at and no input.
// Their display is a nominal size, so a window there keeps the size asked for.
bool ofVideoDriverIsHeadless();

// Creates the window, fitted to its display as above when it is windowed; sets scale to
// the placement's. Null, with SDL's error set, when it cannot be created.
SDL_Window* ofCreateFittedWindow(const std::string& title, int w, int h, unsigned flags, bool fullscreen,
                                 double& scale);
