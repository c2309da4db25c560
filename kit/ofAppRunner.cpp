// The window and the run loop: SDL events are translated here and nowhere else,
// one small function per kind of event, then handed to the application's hooks.
#include "ofAppRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "ofFileUtils.h"
#include "ofImage.h"
#include "ofKeyboard.h"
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

// The window's default title: the executable's name as a person would write it,
// words split at '-' and '_' and capitalised ("collection-bay" is "Collection Bay").
std::string humanTitle(const std::string& name)
{
    std::string title;
    bool wordStart = true;
    for (char c : name) {
        const bool separator = c == '-' || c == '_';
        title += separator ? ' ' : wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = separator;
    }
    return title;
}

// The default icon: "icon.png" in the data folder, when the program ships one.
void setDefaultWindowIcon()
{
    std::error_code error;
    if (std::filesystem::is_regular_file(ofToDataPath("icon.png"), error))
        ofSetWindowIcon("icon.png");
}

[[noreturn]] void failToOpen(const char* what)
{
    std::fprintf(stderr, "%s: cannot open a window: %s (%s)\n", executableName().c_str(), what,
                 SDL_GetError());
    std::exit(1);
}

// The run loop's one keyboard: it remembers which text a key down promised.
ofKeyboard& runKeyboard()
{
    static ofKeyboard keyboard;
    return keyboard;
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
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        if (ofDeliverKeys(runKeyboard(), event, app))
            running = false;
        break;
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
    if (!ofOpenWindow(humanTitle(executableName()), w, h, mode != OF_WINDOW))
        failToOpen(ofGetRenderContext().window.window ? "no renderer" : "the window could not be created");
    setDefaultWindowIcon();
    SDL_StartTextInput();   // printable keys reach the game as the text they type
    ofSeedRandomFromClock();
}

void ofSetWindowTitle(const std::string& title)
{
    if (ofGetRenderContext().window.window)
        SDL_SetWindowTitle(ofGetRenderContext().window.window, title.c_str());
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
