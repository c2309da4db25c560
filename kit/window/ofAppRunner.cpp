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
#include <utility>

#include <unistd.h>

#include "graphics/ofDrawList.h"
#include "ofFileUtils.h"
#include "ofImage.h"
#include "window/ofKeyboard.h"
#include "ofLog.h"
#include "ofMath.h"
#include "graphics/ofRenderContext.h"
#include "ofSoundPlayer.h"
#include "window/ofWindowFit.h"
#include "window/ofWindowView.h"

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
// which differ in a window scaled down to fit its display and in full screen.
void onMouseButton(const SDL_MouseButtonEvent& event, ofBaseApp& app)
{
    const auto [x, y] = ofWindowToLogical(event.x, event.y);
    if (event.type == SDL_MOUSEBUTTONDOWN)
        app.mousePressed(x, y, event.button - 1);
    else
        app.mouseReleased(x, y, event.button - 1);
}

void onMouseMotion(const SDL_MouseMotionEvent& event, ofBaseApp& app)
{
    const auto [x, y] = ofWindowToLogical(event.x, event.y);
    if (event.state)
        app.mouseDragged(x, y, 0);
    else
        app.mouseMoved(x, y);
}

// F11 and Alt+Enter switch full screen; the application never sees them.
bool keptByKit(const SDL_Event& event)
{
    static ofWindowKeys keys;
    const ofWindowKeys::Use use = keys.claim(event);
    SDL_Window* window = ofGetRenderContext().window.window;
    if (use == ofWindowKeys::Use::switchFullscreen)
        ofSetFullscreen(window, !ofIsFullscreen(window));
    return use != ofWindowKeys::Use::passOn;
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
        if (!keptByKit(event) && ofDeliverKeys(runKeyboard(), event, app))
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

// Vsync paces presented frames where the display offers it; this keeps passes that
// follow events or changed frames to 60 a second everywhere.
void waitForNextFrame(Uint64 frameStart)
{
    const double frameSeconds = 1.0 / 60.0;
    double elapsed = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    if (elapsed < frameSeconds)
        SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
}

// OF_MAX_FRAMES=N stops the loop after N presented frames, as the close button
// would, with one notice line when it does: for benchmarks and smoke runs that
// time a program to its first frame. A frame the same as the one on screen is not
// presented, so a still application reaches N > 1 only with input. Unset or 0: no limit.
long maxFramesFromEnvironment()
{
    const char* value = std::getenv("OF_MAX_FRAMES");
    return value ? std::max(0L, std::strtol(value, nullptr, 10)) : 0;
}

// ---- Frames drawn only when they change ----------------------------------------------
// An application that changes only on input would otherwise rasterise sixty identical
// frames a second while it waits. So every pass of the loop still runs update and draw,
// but draw goes into a draw list, and the list reaches the screen only when it differs
// from the one shown last (a picture with new pixels has a new texture id, a moved
// rectangle or a changed text has new commands), or when the window needs its pixels
// again: exposed, shown, restored or resized. Between passes the loop sleeps in
// SDL_WaitEventTimeout, so:
// - an event after a long wait wakes it at once and its frame is drawn straight away;
// - while events stream in (mouse motion, key repeat), or frames keep changing, passes
//   are paced to 60 a second as before, with vsync where the display offers it;
// - with nothing happening it still wakes every kIdleWakeMs and draws into a list, so
//   what draw reads from disk (pictures replaced while the game waits) shows within
//   that time, and the first pass after a changed frame checks whether it moves on.
// The list keeps logical coordinates; whatever scale the renderer applies to its
// output applies when the list is drawn.
constexpr int kIdleWakeMs = 250;

struct FrameLoop {
    ofDrawList onScreen;         // what the window shows; its owners are already released
    ofDrawList next;             // the frame just recorded
    bool mustRedraw = true;      // the window's pixels are owed whatever the list says
    bool busy = true;            // the last pass handled events or showed a new frame
    bool changed = false;        // the last pass showed a frame different from the one before
    Uint64 passStart = 0;
    long framesPresented = 0;
};

// The window's pixels are gone or stale, however unchanged the frame is.
bool windowNeedsRedraw(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
    default: return false;
    }
}

// Headless drivers have no input to wait for. SDL_WaitEventTimeout sleeps in the
// display server's queue on real displays but polls every millisecond on these, which
// would cost more than the frames it saves; a plain sleep loses nothing there.
bool driverHasNoInput()
{
    static const bool none = ofVideoDriverIsHeadless();
    return none;
}

// Sleeps until there is a reason for a pass: an event, a frame owed, or the idle wake.
// False when it woke with no event.
bool waitForReason(FrameLoop& loop, SDL_Event& event)
{
    if (loop.busy)
        waitForNextFrame(loop.passStart);
    if (loop.mustRedraw || loop.changed)
        return SDL_PollEvent(&event) == 1;
    if (driverHasNoInput()) {
        SDL_Delay(kIdleWakeMs);
        return SDL_PollEvent(&event) == 1;
    }
    return SDL_WaitEventTimeout(&event, kIdleWakeMs) == 1;
}

// The event that woke the loop, then every other one already queued.
void handleEvents(SDL_Event& event, ofBaseApp& app, FrameLoop& loop, bool& running)
{
    do {
        loop.mustRedraw = loop.mustRedraw || windowNeedsRedraw(event);
        dispatch(event, app, running);
    } while (running && SDL_PollEvent(&event));
}

void recordFrame(ofBaseApp& app, ofDrawList& list)
{
    ofBeginRecording(list);
    app.draw();
    ofEndRecording();
}

// Rasterises and presents the recorded frame unless the window already shows it.
bool presentIfChanged(FrameLoop& loop, SDL_Renderer* renderer)
{
    loop.changed = !loop.next.sameFrameAs(loop.onScreen);
    if (!loop.changed && !loop.mustRedraw)
        return false;
    ofDrawListOn(loop.next, renderer);
    SDL_RenderPresent(renderer);
    std::swap(loop.onScreen, loop.next);
    loop.onScreen.owners.clear();
    loop.mustRedraw = false;
    ++loop.framesPresented;
    return true;
}

// One pass: wait, events, update, draw into the list, present if it changed.
void runPass(ofBaseApp& app, SDL_Renderer* renderer, FrameLoop& loop, bool& running)
{
    SDL_Event event;
    const bool woken = waitForReason(loop, event);
    loop.passStart = SDL_GetPerformanceCounter();
    if (woken)
        handleEvents(event, app, loop, running);
    if (!running)
        return;
    app.update();
    recordFrame(app, loop.next);
    presentIfChanged(loop, renderer);
    loop.busy = woken || loop.changed;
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
    FrameLoop loop;
    bool running = true;
    while (running) {
        runPass(*app, renderer, loop, running);
        if (running && maxFrames > 0 && loop.framesPresented >= maxFrames) {
            ofLogNotice("ofAppRunner", "stopping after " + std::to_string(loop.framesPresented) + " frames (OF_MAX_FRAMES)");
            break;
        }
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
