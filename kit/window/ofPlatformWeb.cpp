// The browser as the kit's platform: the page tells the kit how much room it gives the
// game (Module.surface, then ofPageSurfaceChanged), the canvas is the window, its backing
// store the largest that shows the frame in that room at the device's own pixels, the
// loop runs a step per animation frame while something happens and sleeps until an
// event, and the end of the game is told to the page (Module.onGameEnded). Below, the
// few calls the page makes into the kit (a new room, keys from its buttons, files that
// arrive late). The steps themselves are every platform's (window/ofRunLoop.h).
#include "window/ofPlatform.h"
#include "window/ofWindowView.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/ofLateFiles.h"
#include "graphics/ofRenderContext.h"
#include "image/ofPictureDecoder.h"
#include "sound/ofSoundDevice.h"
#include "window/ofRunLoop.h"
#include "window/ofWindowState.h"

namespace {

// clang-format off
EM_JS(int, canvasBackingWidth, (), { return Module['canvas'] ? Module['canvas'].width : 0; });
EM_JS(int, canvasBackingHeight, (), { return Module['canvas'] ? Module['canvas'].height : 0; });
EM_JS(char*, documentTitle, (), { return allocateUTF8(document.title); });
// The room the page gives the game, in CSS pixels, and the device's pixels per CSS pixel.
EM_JS(int, pageSurfaceWidth, (), { return Module['surface'] ? Module['surface'].width : 0; });
EM_JS(int, pageSurfaceHeight, (), { return Module['surface'] ? Module['surface'].height : 0; });
EM_JS(double, pageSurfaceDensity, (), { return Module['surface'] ? Module['surface'].ratio : 1; });
// The canvas shows its backing store at one device pixel per pixel.
EM_JS(void, showCanvasAt, (double width, double height), {
    if (!Module['canvas'])
        return;
    Module['canvas'].style.width = width + 'px';
    Module['canvas'].style.height = height + 'px';
});
EM_JS(void, tellPageFrameShape, (int shapedForSurface), {
    if (typeof Module['onFrameShape'] === 'function')
        Module['onFrameShape'](!!shapedForSurface);
});
EM_JS(void, tellPage, (const char* hook), {
    var name = UTF8ToString(hook);
    if (typeof Module[name] === 'function')
        Module[name]();
});
// clang-format on

bool isQueued(SDL_EventType type)
{
    return SDL_HasEvent(type) == SDL_TRUE;
}

// What a browser counts as the player's own action, which lets a page make sound.
bool gestureQueued()
{
    return isQueued(SDL_KEYDOWN) || isQueued(SDL_TEXTINPUT) || isQueued(SDL_MOUSEBUTTONDOWN) ||
           isQueued(SDL_FINGERDOWN);
}

// ---- Sleeping between steps ------------------------------------------------------------
// Steps run on animation frames while something happens. A page that asks for animation
// frames costs the browser a frame sixty times a second even when it draws nothing, so
// once a step finds nothing to do the page sleeps: the frames stop (the main loop is
// paused) until an event arrives. The desktop loop also wakes four times a second while
// idle, so that a picture replaced on disk shows; nothing replaces the page's files
// while it waits but the page itself, which wakes the loop when a late file arrives, so
// on the web those wakes would cost 2 % of a core for nothing.
ofRunLoop& runLoop()
{
    return ofWindowKit().loop;
}

// The browser tells of a gamepad's buttons only when asked, which SDL does once a step:
// while one is connected the page keeps its frames. Connecting one is an event.
bool somethingToDo()
{
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || ofLoopIdleMs() == 0 || !ofWindowKit().gamepads.open.empty();
}

void endGame()
{
    emscripten_cancel_main_loop();
    ofLoopEnd();
    tellPage("onGameEnded");
}

// One step of the desktop's loop; false once the game has ended.
bool step()
{
    ofRunLoop& loop = runLoop();
    if (gestureQueued())
        ofSoundGestureSeen();
    const long presentedBefore = loop.framesPresented;
    const bool running = ofLoopStep();
    if (presentedBefore == 0 && loop.framesPresented > 0) {
        ofForgetEarlyPictures();
        tellPage("onFirstFrame");
    }
    if (!running)
        endGame();
    return running;
}

void sleep()
{
    emscripten_pause_main_loop();
    runLoop().pageSleeping = true;
}

void wake()
{
    ofRunLoop& loop = runLoop();
    if (!loop.pageSleeping || !loop.running)
        return;
    loop.pageSleeping = false;
    emscripten_resume_main_loop();
}

void animationFrame()
{
    if (step() && !somethingToDo())
        sleep();
}

// Called by SDL as each event is queued, from the browser's event handler.
int wakeOnEvent(void*, SDL_Event*)
{
    wake();
    return 1;
}

SDL_Event keyEvent(Uint32 type, int character)
{
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = character;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(character);
    return event;
}

}  // namespace

// The canvas draws through WebGL, or in software where the browser has none; the
// window is the page's only display, and sound waits for the player's first gesture.
void ofPlatformChooseDrivers()
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    ofSoundWaitForGesture();
}

// Returns at once: the browser calls the steps. When the loop stops (Escape) it ends,
// and the page is told.
int ofPlatformRunApp(std::shared_ptr<ofBaseApp> app)
{
    if (!ofLoopBegin(std::move(app)))
        return 1;
    SDL_AddEventWatch(wakeOnEvent, nullptr);
    // 0 frames a second: the browser's own animation frames.
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}

namespace {

// A page that says nothing of its room gives the canvas's backing store, at one pixel a point.
ofSurface pageSurfaceAtStart(int w, int h)
{
    ofSurface surface{pageSurfaceWidth(), pageSurfaceHeight(), pageSurfaceDensity()};
    if (surface.width > 0 && surface.height > 0 && surface.density > 0)
        return surface;
    surface = ofSurface{canvasBackingWidth(), canvasBackingHeight(), 1.0};
    if (surface.width <= 0 || surface.height <= 0)
        surface = ofSurface{w, h, 1.0};
    return surface;
}

// The canvas's backing store: the largest that shows the frame (the one asked for, else
// the design) in the page's room at the device's own pixels, in whole steps where the
// frame's sides allow. The frame's scale is recorded as the window's.
ofIntRect fitCanvas()
{
    const ofSurface page = ofWindowKit().view.page;
    const ofWindowDesign design = ofViewDesign();
    const bool asked = design.frameWidth > 0 && design.frameHeight > 0;
    const int frameWidth = asked ? design.frameWidth : design.width;
    const int frameHeight = asked ? design.frameHeight : design.height;
    const int pixelWidth = std::max(1, static_cast<int>(std::lround(page.width * page.density)));
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(page.height * page.density)));
    const ofWindowPlacement placement = ofScaleInto(frameWidth, frameHeight, pixelWidth, pixelHeight);
    ofSetWindowDesign(design.width, design.height, placement.scale);
    showCanvasAt(placement.area.width / page.density, placement.area.height / page.density);
    tellPageFrameShape(asked);
    return placement.area;
}

}  // namespace

// The page fits the canvas on the screen; a resizable window would take the canvas's
// size on the page as its own and change the frame's logical size. Full screen is the
// page's to ask for.
SDL_Window* ofPlatformCreateWindow(const std::string& title, int w, int h, unsigned flags, bool, double& scale)
{
    flags &= ~static_cast<unsigned>(SDL_WINDOW_RESIZABLE);
    ofWindowKit().view.page = pageSurfaceAtStart(w, h);
    ofSetWindowDesign(w, h, 1.0);
    const ofIntRect canvas = fitCanvas();
    // The view lays the frame out at w x h and shows it at this scale, as in a fitted window.
    scale = ofViewDesign().windowedScale;
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, canvas.width,
                            canvas.height, flags);
}

// The canvas is fitted to the frame asked for (or the design) in the page's room again.
void ofPlatformFitWindowToFrame()
{
    const ofIntRect canvas = fitCanvas();
    SDL_Window* window = ofGetRenderContext().window.window;
    if (window)
        SDL_SetWindowSize(window, canvas.width, canvas.height);
}

// A page has its own title, which the window would otherwise replace.
std::string ofPlatformDefaultTitle()
{
    char* title = documentTitle();
    std::string result = title ? title : "";
    std::free(title);
    return result;
}

std::string ofPlatformProgramName()
{
    return "app";
}

ofSurface ofPlatformSurface()
{
    return ofHasWindow() ? ofWindowKit().view.page : ofSurface{};
}

// Nothing frames a canvas.
bool ofRunsNoWindowManager(SDL_Window*)
{
    return false;
}

// ---- What the page calls -------------------------------------------------------------
extern "C" {

// A printable key from one of the page's buttons, as a keyboard delivers it: key
// down, the text it types, key up.
EMSCRIPTEN_KEEPALIVE void ofPagePressKey(int character)
{
    SDL_Event down = keyEvent(SDL_KEYDOWN, character);
    SDL_PushEvent(&down);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = static_cast<char>(character);
    SDL_PushEvent(&text);
    SDL_Event up = keyEvent(SDL_KEYUP, character);
    SDL_PushEvent(&up);
}

// The page's room for the game changed (a rotation, a resize, full screen): the canvas
// is fitted again, and the game hears of it as of a resized window, between two steps.
EMSCRIPTEN_KEEPALIVE void ofPageSurfaceChanged(int width, int height, double density)
{
    if (width <= 0 || height <= 0 || density <= 0 || !ofHasWindow())
        return;
    ofWindowKit().view.page = ofSurface{width, height, density};
    ofPlatformFitWindowToFrame();
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_Window* window = ofGetRenderContext().window.window;
    event.window.windowID = SDL_GetWindowID(window);
    SDL_GetWindowSize(window, &event.window.data1, &event.window.data2);
    SDL_PushEvent(&event);
    wake();
}

// Called before the program starts for each file the page will fetch afterwards.
EMSCRIPTEN_KEEPALIVE void ofPageFileOnItsWay(const char* resolvedPath)
{
    ofExpectLateFile(resolvedPath);
}

// The file is in the file system now, or will never be: loaders waiting for it go on.
EMSCRIPTEN_KEEPALIVE void ofPageFileArrived(const char* resolvedPath)
{
    ofLateFileSettled(resolvedPath);
    ofSoundResumeDeferred();
    wake();   // a late file may be drawn, too
}

}  // extern "C"
