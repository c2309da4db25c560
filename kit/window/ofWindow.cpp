// Opening the window and following its size: the window and its view of the frame are
// this floor's, the drawing target they become is the render context's.
#include "window/ofWindow.h"

#include <SDL.h>

#include "graphics/ofRenderContext.h"
#include "window/ofWindowFit.h"
#include "window/ofWindowView.h"

#ifdef __EMSCRIPTEN__
#include "window/ofRunLoopWeb.h"
#endif

namespace {

SDL_Window* createWindow(const std::string& title, int w, int h, bool fullscreen, double& scale)
{
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Made for OpenGL from the start: SDL would otherwise destroy the window and make it
    // again when the renderer comes, a flicker for the player and a new window for the desktop.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && (SDL_strcasecmp(driver, "opengl") == 0 || SDL_strcasecmp(driver, "opengles2") == 0))
        flags |= SDL_WINDOW_OPENGL;
#ifdef __EMSCRIPTEN__
    // The page fits the canvas on the screen; a resizable window would take the canvas's
    // size on the page as its own and change the frame's logical size.
    return ofCreatePageWindow(title, w, h, flags & ~SDL_WINDOW_RESIZABLE, scale);
#else
    SDL_Window* window = ofCreateFittedWindow(title, w, h, flags, scale);
    if (!window)
        return nullptr;
    ofSetWindowDesign(w, h, scale);
    // Full screen comes after the fit, so that leaving it finds the window fitted.
    if (fullscreen)
        ofSetFullscreen(window, true);
    return window;
#endif
}

}  // namespace

bool ofOpenWindow(const std::string& title, int w, int h, bool fullscreen)
{
    double scale = 1.0;
    SDL_Window* window = createWindow(title, w, h, fullscreen, scale);
    SDL_Renderer* renderer = ofCreateWindowRenderer(window, scale);
    if (!renderer)
        return false;
    const ofWindowView view = ofShowFrameIn(renderer);
    ofBeginWindowTarget(renderer, ofDrawingSize{view.logicalWidth, view.logicalHeight}, view.scale);
    return true;
}

void ofWindowResized()
{
    SDL_Renderer* renderer = ofGetRenderContext().window.renderer;
    if (!renderer)
        return;
    const ofWindowView view = ofShowFrameIn(renderer);
    ofResizeWindowTarget(ofDrawingSize{view.logicalWidth, view.logicalHeight}, view.scale);
}
