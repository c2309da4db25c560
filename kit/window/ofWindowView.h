// Internal to the kit: how the window shows the application's frame. In a window the
// frame fills the drawing area at the scale the window was fitted with; in full screen it
// keeps the size asked for, scaled uniformly to the display and centred, with bars of the
// background colour beside or above it. Knows SDL's window and renderer, nothing drawn.
#pragma once

#include "ofAppRunner.h"
#include "window/ofWindowFit.h"

struct SDL_Renderer;
struct SDL_Window;

struct ofLogicalPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ofLogicalPoint&) const = default;
};

// What the window was asked for, and the scale it was fitted to its display with.
struct ofWindowDesign {
    int width = 0;
    int height = 0;
    double windowedScale = 1.0;
    // A frame the application asked for (ofSetFrameSize); 0 x 0 while it asks for none.
    int frameWidth = 0;
    int frameHeight = 0;
};

struct ofWindowView {
    double scale = 1.0;       // physical pixels per logical pixel
    ofIntRect frame;       // where the frame lies in the drawing area, in physical pixels
    int logicalWidth = 0;     // the size the application lays out
    int logicalHeight = 0;
};

// What the view remembers between calls, kept in the kit's one state.
struct ofViewState {
    ofWindowDesign design;
    ofWindowView shown;          // what the renderer was last given
    ofIntRect windowed;       // the window's place and size before full screen
    bool knowsWindowed = false;
    bool coversDisplay = false;  // full screen made by the kit, where SDL's cannot be
    ofSurface page;              // on the web, the room the page gives the game
};

// The view of a drawing area of outputWidth x outputHeight physical pixels. A frame the
// application asked for is scaled into it, windowed or not; otherwise a window that is
// resized lays out anew at its scale and full screen shows the frame as designed.
ofWindowView ofViewOf(int outputWidth, int outputHeight, bool fullscreen, const ofWindowDesign& design);
// The logical pixel under the middle of a drawing-area pixel. A pixel in a bar lies
// outside the frame: below 0, or at or past the logical size.
ofLogicalPoint ofViewToLogical(const ofWindowView& view, int x, int y);

void ofSetWindowDesign(int w, int h, double windowedScale);
// The frame the application asked for; 0 x 0 for none. Takes effect at the next ofShowFrameIn.
void ofSetAskedFrame(int w, int h);
// The frame the view scales into the drawing area: the one asked for, else the design.
ofWindowDesign ofViewDesign();
// Reads the window's drawing area and its mode, puts the view into the renderer (its
// scale, and the frame as its viewport) and keeps it for ofWindowToLogical. Called when
// the window opens and whenever its size changes, as SDL resets the viewport then.
ofWindowView ofShowFrameIn(SDL_Renderer* renderer);
// Mouse positions: from the window's pixels to the application's.
ofLogicalPoint ofWindowToLogical(int x, int y);

// Switches to SDL's desktop full screen, or back to the window with the size and place it
// had before. The frame follows when SDL reports the new size.
void ofSetFullscreen(SDL_Window* window, bool fullscreen);
bool ofIsFullscreen(SDL_Window* window);

// The window's drawing area in points, with the physical pixels a point takes.
ofSurface ofWindowSurface(SDL_Window* window, SDL_Renderer* renderer);
