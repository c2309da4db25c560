// The browser's side of the window and the run loop: the canvas the page sized, a
// step per animation frame, the end of the game told to the page, and the few calls
// the page makes into the kit (keys from its buttons, files that arrive late). Built
// only for the web; the steps themselves are the desktop's (window/ofRunLoop.h).
#include "window/ofRunLoopWeb.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/ofClock.h"
#include "base/ofKitState.h"
#include "base/ofLateFiles.h"
#include "sound/ofSoundDevice.h"
#include "window/ofRunLoop.h"

namespace {

// clang-format off
EM_JS(int, canvasBackingWidth, (), { return Module['canvas'] ? Module['canvas'].width : 0; });
EM_JS(int, canvasBackingHeight, (), { return Module['canvas'] ? Module['canvas'].height : 0; });
EM_JS(char*, documentTitle, (), { return allocateUTF8(document.title); });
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

// Animation frames come sixty times a second whatever happens; a frame runs a step
// only when the desktop loop would have woken: an event is queued, a frame is owed,
// or the idle wake is due (see ofAppRunner.cpp). A waiting page then costs a check.
bool stepIsDue(const ofRunLoop& loop)
{
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return true;
    const int idleMs = ofLoopIdleMs();
    return idleMs == 0 || (ofClockSeconds() - loop.stepStart) * 1000.0 >= idleMs;
}

void animationFrame()
{
    ofRunLoop& loop = ofKit().loop;
    if (!stepIsDue(loop))
        return;
    if (gestureQueued())
        ofSoundGestureSeen();
    const long presentedBefore = loop.framesPresented;
    const bool running = ofLoopStep();
    if (presentedBefore == 0 && loop.framesPresented > 0)
        tellPage("onFirstFrame");
    if (running)
        return;
    emscripten_cancel_main_loop();
    ofLoopEnd();
    tellPage("onGameEnded");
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

int ofRunAppInPage(std::shared_ptr<ofBaseApp> app)
{
    if (!ofLoopBegin(std::move(app)))
        return 1;
    // 0 frames a second: the browser's own animation frames.
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}

SDL_Window* ofCreatePageWindow(const std::string& title, int w, int h, unsigned flags, double& scale)
{
    int width = canvasBackingWidth();
    int height = canvasBackingHeight();
    if (width <= 0 || height <= 0) {
        width = w;
        height = h;
    }
    scale = std::min(double(width) / w, double(height) / h);
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
}

std::string ofPageTitle()
{
    char* title = documentTitle();
    std::string result = title ? title : "";
    std::free(title);
    return result;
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
}

}  // extern "C"
