// Internal to the kit, web build only: the page as the kit's window and loop. The page
// tells the kit how much room it gives the game (Module.surface, then ofPageSurfaceChanged);
// the kit sizes the canvas's backing store to show the frame there at the device's own
// pixels, and the window takes that size. The loop runs a step per animation frame while
// something happens, and sleeps until an event.
#pragma once

#include "base/ofInside.h"

#include <memory>
#include <string>

#include "ofBaseApp.h"

struct SDL_Window;

// Begins the loop and hands its steps to the browser; returns at once. When the loop
// stops (Escape) it ends, and the page is told (Module.onGameEnded).
int ofRunAppInPage(std::shared_ptr<ofBaseApp> app);

// The canvas as a window: its backing store the largest that shows the w x h frame in the
// page's room at the device's pixels; scale is the frame's scale in it.
SDL_Window* ofCreatePageWindow(const std::string& title, int w, int h, unsigned flags, double& scale);

// Fits the canvas to the frame asked for (or the design) in the page's room again.
void ofFitPageToFrame();

// The page's own title: the window's default title on the web.
std::string ofPageTitle();
