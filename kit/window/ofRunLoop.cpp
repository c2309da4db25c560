// The run loop: SDL events are translated here and nowhere else, one small function per
// kind of event, then handed to the application's hooks. The loop is a step per frame
// (window/ofRunLoop.h), which each platform runs its own way (window/ofPlatform.h): a
// desktop from a loop that sleeps while nothing happens, a web page from its animation
// frames.
#include "window/ofRunLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/ofClock.h"
#include "base/ofPath.h"
#include "graphics/ofDrawList.h"
#include "graphics/ofRenderContext.h"
#include "ofFileUtils.h"
#include "ofLog.h"
#include "ofSoundPlayer.h"
#include "sound/ofSoundDevice.h"
#include "window/ofWindow.h"
#include "window/ofWindowFit.h"
#include "window/ofWindowState.h"
#include "window/ofWindowView.h"

namespace {

// The default icon: "icon.png" in the data folder, when the program ships one.
void setDefaultWindowIcon()
{
    if (ofIsRegularFile(ofToDataPath("icon.png")))
        ofSetWindowIcon("icon.png");
}

// SDL reports the pointer in window pixels; the application works in logical ones,
// which differ in a window scaled down to fit its display and in full screen.
void onMouseButton(const SDL_MouseButtonEvent& event, ofBaseApp& app)
{
    const auto [x, y] = ofWindowToLogical(event.x, event.y);
    app.mousePressed(x, y, event.button - 1);
}

// F11 and Alt+Enter switch full screen; the application never sees them.
bool keptByKit(const SDL_Event& event)
{
    const ofWindowKeys::Use use = ofWindowKit().windowKeys.claim(event);
    SDL_Window* window = ofGetRenderContext().window.window;
    if (use == ofWindowKeys::Use::switchFullscreen)
        ofSetFullscreen(window, !ofIsFullscreen(window));
    return use != ofWindowKeys::Use::passOn;
}

void onWindowEvent(const SDL_WindowEvent& event, ofBaseApp& app)
{
    if (event.event != SDL_WINDOWEVENT_SIZE_CHANGED)
        return;
    ofWindowResized();
    const ofDrawingSize size = ofGetDrawingSize();
    app.windowResized(size.width, size.height);
}

void dispatch(const SDL_Event& event, ofBaseApp& app, bool& running)
{
    switch (event.type) {
    case SDL_QUIT: running = false; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        if (!keptByKit(event) && ofDeliverKeys(ofWindowKit().keyboard, event, app))
            running = false;
        break;
    case SDL_MOUSEBUTTONDOWN: onMouseButton(event.button, app); break;
    case SDL_WINDOWEVENT: onWindowEvent(event.window, app); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: ofDeliverGamepad(ofWindowKit().gamepads, event, app); break;
    default: break;
    }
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
// frames a second while it waits. So every step still runs draw, but draw goes into a
// draw list, and the list reaches the screen only when it differs from the
// one shown last (a picture with new pixels has a new texture id, a moved rectangle or
// a changed text has new commands), or when the window needs its pixels again:
// exposed, shown, restored or resized. Between steps the desktop loop sleeps until an
// event comes, so:
// - an event after a long wait wakes it at once and its frame is drawn straight away;
// - while events stream in (mouse motion, key repeat), or frames keep changing, steps
//   are paced to 60 a second, with vsync where the display offers it;
// - with nothing happening it still wakes every kIdleWakeMs and draws into a list, so
//   what draw reads from disk (pictures replaced while the game waits) shows within
//   that time, and the first step after a changed frame checks whether it moves on.
// The list keeps logical coordinates; whatever scale the renderer applies to its
// output applies when the list is drawn.
constexpr int kIdleWakeMs = 250;

ofRunLoop& runLoop()
{
    return ofWindowKit().loop;
}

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

// Every event queued now; true when there was one.
bool handleEvents(ofRunLoop& loop)
{
    SDL_Event event;
    bool any = false;
    while (loop.running && SDL_PollEvent(&event)) {
        any = true;
        loop.mustRedraw = loop.mustRedraw || windowNeedsRedraw(event);
        dispatch(event, *loop.app, loop.running);
    }
    return any;
}

void recordFrame(ofBaseApp& app, ofDrawList& list)
{
    ofBeginRecording(list);
    app.draw();
    ofEndRecording();
}

// Rasterises and presents the recorded frame unless the window already shows it.
void presentIfChanged(ofRunLoop& loop, SDL_Renderer* renderer)
{
    loop.changed = !loop.next.sameFrameAs(loop.onScreen);
    if (!loop.changed && !loop.mustRedraw)
        return;
    ofDrawListOn(loop.next, renderer);
    SDL_RenderPresent(renderer);
    std::swap(loop.onScreen, loop.next);
    loop.onScreen.owners.clear();
    loop.mustRedraw = false;
    ++loop.framesPresented;
}

bool reachedMaxFrames(const ofRunLoop& loop)
{
    if (loop.maxFrames <= 0 || loop.framesPresented < loop.maxFrames)
        return false;
    ofLogNotice("ofAppRunner", "stopping after " + std::to_string(loop.framesPresented) + " frames (OF_MAX_FRAMES)");
    return true;
}

}  // namespace

bool ofLoopBegin(std::shared_ptr<ofBaseApp> app)
{
    if (!ofGetRenderContext().window.renderer || !app) {
        ofLogError("ofAppRunner", "ofRunApp(): no window; call ofSetupOpenGL first");
        return false;
    }
    ofRunLoop& loop = runLoop();
    loop = ofRunLoop{};
    loop.app = std::move(app);
    loop.running = true;
    loop.headless = ofVideoDriverIsHeadless();
    loop.maxFrames = maxFramesFromEnvironment();
    loop.app->setup();
    return true;
}

bool ofLoopStep()
{
    ofRunLoop& loop = runLoop();
    if (!loop.running)
        return false;
    loop.stepStart = ofClockSeconds();
    const bool woken = handleEvents(loop);
    if (!loop.running)
        return false;
    recordFrame(*loop.app, loop.next);
    presentIfChanged(loop, ofGetRenderContext().window.renderer);
    loop.busy = woken || loop.changed;
    loop.running = !reachedMaxFrames(loop);
    // Sounds loaded and played before the first frame start right after it is on
    // screen, and the default icon and the game controllers come (looking for those
    // scans the system's input devices); a loop that ends with that frame needs none.
    if (loop.running && loop.framesPresented > 0) {
        if (std::exchange(ofWindowKit().defaultIconOwed, false))
            setDefaultWindowIcon();
        ofSoundFirstFrameShown();
        ofStartGamepads(ofWindowKit().gamepads);
    }
    return loop.running;
}

int ofLoopIdleMs()
{
    const ofRunLoop& loop = runLoop();
    return loop.mustRedraw || loop.changed ? 0 : kIdleWakeMs;
}

void ofLoopEnd()
{
    ofRunLoop& loop = runLoop();
    loop.running = false;
    loop = ofRunLoop{};   // the application is destroyed before the sound and the window go
    ofSoundShutdown();
    ofStopGamepads(ofWindowKit().gamepads);
    ofCloseWindow();
    SDL_Quit();
}
