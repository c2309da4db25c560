// The window and the run loop: SDL events are translated here and nowhere else,
// one small function per kind of event, then handed to the application's hooks.
#include "ofAppRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "ofLog.h"
#include "ofMath.h"
#include "ofRenderContext.h"
#include "ofSoundPlayer.h"

namespace {

std::string executableName()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return "app";
    std::string full(path, static_cast<size_t>(length));
    return full.substr(full.find_last_of('/') + 1);
}

bool isSet(const char* variable)
{
    const char* value = SDL_getenv(variable);
    return value && *value;
}

// Unless the user names a video driver, only drivers that show a window count:
// SDL would otherwise fall back to its offscreen driver and run unseen. Wayland is
// tried only when its socket is named, as libwayland complains on stderr otherwise.
std::string displayDrivers()
{
    std::string drivers;
    if (isSet("DISPLAY"))
        drivers += "x11,";
    if (isSet("WAYLAND_DISPLAY"))
        drivers += "wayland,";
    return drivers + "KMSDRM";
}

[[noreturn]] void failToOpen(const char* what)
{
    std::fprintf(stderr, "%s: cannot open a window: %s (%s)\n", executableName().c_str(), what,
                 SDL_GetError());
    std::exit(1);
}

// Printable keys arrive as their character code, letters shifted by Shift or Caps
// Lock; keypad digits count as digits; other keys get codes above 255.
int translateKey(const SDL_Keysym& keysym)
{
    SDL_Keycode sym = keysym.sym;
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return '1' + (sym - SDLK_KP_1);
    if (sym == SDLK_KP_0)
        return '0';
    if (sym >= 'a' && sym <= 'z') {
        bool upper = ((keysym.mod & KMOD_SHIFT) != 0) != ((keysym.mod & KMOD_CAPS) != 0);
        return upper ? sym - 'a' + 'A' : sym;
    }
    if (sym & SDLK_SCANCODE_MASK)
        return 256 + (sym & ~SDLK_SCANCODE_MASK);
    return sym;
}

void onKeyDown(const SDL_KeyboardEvent& event, ofBaseApp& app, bool& running)
{
    int key = translateKey(event.keysym);
    app.keyPressed(key);   // automatic repeats included: a held key acts again
    if (key == SDLK_ESCAPE)
        running = false;
}

// SDL reports the pointer in window pixels; the application works in logical ones,
// which differ only in a window scaled down to fit its display.
void onMouseButton(const SDL_MouseButtonEvent& event, ofBaseApp& app)
{
    const int x = ofWindowToLogical(event.x);
    const int y = ofWindowToLogical(event.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        app.mousePressed(x, y, event.button - 1);
    else
        app.mouseReleased(x, y, event.button - 1);
}

void onMouseMotion(const SDL_MouseMotionEvent& event, ofBaseApp& app)
{
    const int x = ofWindowToLogical(event.x);
    const int y = ofWindowToLogical(event.y);
    if (event.state)
        app.mouseDragged(x, y, 0);
    else
        app.mouseMoved(x, y);
}

void onWindowEvent(const SDL_WindowEvent& event, ofBaseApp& app)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        ofWindowResized();
        const ofDrawingSize size = ofGetDrawingSize();
        app.windowResized(size.width, size.height);
        break;
    }
    case SDL_WINDOWEVENT_ENTER: app.mouseEntered(0, 0); break;
    case SDL_WINDOWEVENT_LEAVE: app.mouseExited(0, 0); break;
    default: break;
    }
}

void dispatch(const SDL_Event& event, ofBaseApp& app, bool& running)
{
    switch (event.type) {
    case SDL_QUIT: running = false; break;
    case SDL_KEYDOWN: onKeyDown(event.key, app, running); break;
    case SDL_KEYUP: app.keyReleased(translateKey(event.key.keysym)); break;
    case SDL_MOUSEBUTTONDOWN: onMouseButton(event.button, app); break;
    case SDL_MOUSEBUTTONUP: onMouseButton(event.button, app); break;
    case SDL_MOUSEMOTION: onMouseMotion(event.motion, app); break;
    case SDL_MOUSEWHEEL: app.mouseScrolled(0, 0, event.wheel.preciseX, event.wheel.preciseY); break;
    case SDL_WINDOWEVENT: onWindowEvent(event.window, app); break;
    default: break;
    }
}

void drawFrame(ofBaseApp& app, SDL_Renderer* renderer)
{
    ofClearToBackground(renderer);
    app.draw();
    SDL_RenderPresent(renderer);
}

// Vsync paces the loop where the display offers it; otherwise this sleeps to 60
// frames a second, so a game that waits for a key never spins a core.
void waitForNextFrame(Uint64 frameStart)
{
    const double frameSeconds = 1.0 / 60.0;
    double elapsed = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    if (elapsed < frameSeconds)
        SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
}

// OF_MAX_FRAMES=N stops the loop after N presented frames, as the close button
// would, with one notice line when it does: for benchmarks and smoke runs that
// time a program to its first frame or run it unattended. Unset or 0: no limit.
long maxFramesFromEnvironment()
{
    const char* value = std::getenv("OF_MAX_FRAMES");
    return value ? std::max(0L, std::strtol(value, nullptr, 10)) : 0;
}

}  // namespace

void ofSetupOpenGL(int w, int h, ofWindowMode mode)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");   // the SDL_RENDER_DRIVER variable still wins
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        failToOpen("no display found");
    if (!ofOpenWindow(executableName(), w, h, mode != OF_WINDOW))
        failToOpen(ofGetRenderContext().window.window ? "no renderer" : "the window could not be created");
    ofSeedRandomFromClock();
}

int ofRunApp(std::shared_ptr<ofBaseApp> app)
{
    SDL_Renderer* renderer = ofGetRenderContext().window.renderer;
    if (!renderer || !app) {
        ofLogError("ofAppRunner", "ofRunApp(): no window; call ofSetupOpenGL first");
        return 1;
    }
    app->setup();
    const long maxFrames = maxFramesFromEnvironment();
    long framesPresented = 0;
    bool running = true;
    while (running) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (running && SDL_PollEvent(&event))
            dispatch(event, *app, running);
        if (!running)
            break;
        app->update();
        drawFrame(*app, renderer);
        if (maxFrames > 0 && ++framesPresented >= maxFrames) {
            ofLogNotice("ofAppRunner", "stopping after " + std::to_string(framesPresented) + " frames (OF_MAX_FRAMES)");
            break;
        }
        waitForNextFrame(frameStart);
    }
    app->exit();
    app.reset();
    ofSoundShutdown();
    ofCloseWindow();
    SDL_Quit();
    return 0;
}

int ofRunApp(ofBaseApp* app)
{
    return ofRunApp(std::shared_ptr<ofBaseApp>(app));
}
