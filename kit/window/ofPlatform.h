// Internal to the kit: what differs between the platforms the kit is built for, behind
// this one header. Each platform is one file that defines it (kit/CMakeLists.txt builds
// the one it needs): ofPlatformDesktop.cpp, a desktop's window and sleeping loop, with
// ofPlatformLinux.cpp or ofPlatformWindows.cpp for where those two desktops differ;
// ofPlatformWeb.cpp, the page as the window and its animation frames as the loop. No
// other file of the kit asks which platform it is built for.
#pragma once

#include "base/ofInside.h"

#include <memory>
#include <string>

#include "ofAppRunner.h"
#include "ofBaseApp.h"

struct SDL_Window;

// ---- Every platform ------------------------------------------------------------------
// The hints SDL needs before its video starts: the renderer, the video drivers to try.
void ofPlatformChooseDrivers();
// The window's title until the game names one.
std::string ofPlatformDefaultTitle();
// The running program's file name as the person who named it wrote it: on Windows
// without its ".exe". "app" where the system cannot say (a page's program has no file).
std::string ofPlatformProgramName();
// Creates the window that shows a frame of w x h (flags as SDL_CreateWindow's) and sets
// the view's design (ofSetWindowDesign); scale is the frame's scale in the window. Null,
// with SDL's error set, when it cannot be created.
SDL_Window* ofPlatformCreateWindow(const std::string& title, int w, int h, unsigned flags, bool fullscreen,
                                   double& scale);
// The frame asked for changed: the window takes whatever size shows it best. The view
// follows after (ofWindowResized).
void ofPlatformFitWindowToFrame();
// The input kind a player is expected to use before they use any (see ofGetLastInputKind).
ofInputKind ofPlatformFirstInputKind();
// The surface the frame is shown on (see ofGetSurface).
ofSurface ofPlatformSurface();
// Runs the application in the run loop (window/ofRunLoop.h) as the platform runs loops;
// returns the program's exit status, or at once where the platform calls the steps.
int ofPlatformRunApp(std::shared_ptr<ofBaseApp> app);
// True only where the window's display is known to run no window manager (an X server
// without one): nothing frames the window there, nor carries out SDL's full screen.
// Elsewhere a frame may come, once the window manager has mapped the window.
bool ofRunsNoWindowManager(SDL_Window* window);

// ---- The desktops --------------------------------------------------------------------
// The video drivers SDL tries where the user names none.
std::string ofDesktopVideoDrivers();
