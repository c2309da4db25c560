// Opening the window and following its size, its title and its icon: the window and
// its view of the frame are this floor's, the drawing target they become is the render
// context's.
#include "window/ofWindow.h"

#include <SDL.h>

#include "graphics/ofRenderContext.h"
#include "ofAppRunner.h"
#include "ofImage.h"
#include "ofLog.h"
#include "window/ofPlatform.h"
#include "window/ofWindowState.h"
#include "window/ofWindowView.h"

bool ofOpenWindow(const std::string& title, int w, int h, bool fullscreen)
{
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Made for OpenGL from the start: SDL would otherwise destroy the window and make it
    // again when the renderer comes, a flicker for the player and a new window for the desktop.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && (SDL_strcasecmp(driver, "opengl") == 0 || SDL_strcasecmp(driver, "opengles2") == 0))
        flags |= SDL_WINDOW_OPENGL;
    double scale = 1.0;
    SDL_Window* window = ofPlatformCreateWindow(title, w, h, flags, fullscreen, scale);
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

// Loaded through ofImage, so the icon gets the same checks and log line as any picture.
void ofSetWindowIcon(const std::string& pictureFile)
{
    ofImage picture;
    if (!ofGetRenderContext().window.window || !picture.load(pictureFile))
        return;
    const int w = picture.getWidth(), h = picture.getHeight();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!icon) {
        ofLogError("ofAppRunner", std::string("ofSetWindowIcon(): ") + SDL_GetError());
        return;
    }
    for (int y = 0; y < h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = picture.getColor(x, y);   // 0xRRGGBBAA, the packed layout of RGBA8888
    }
    SDL_SetWindowIcon(ofGetRenderContext().window.window, icon);
    SDL_FreeSurface(icon);
}
