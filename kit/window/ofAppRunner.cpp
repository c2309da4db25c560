// The face's calls that start and run the game (ofAppRunner.h): SDL and the window set
// up, the run loop run as the platform runs loops (window/ofPlatform.h), and the frame
// the game asks for.
#include "ofAppRunner.h"

#include <SDL.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/ofLogWriter.h"
#include "graphics/ofRenderContext.h"
#include "ofLog.h"
#include "ofMath.h"
#include "sound/ofSoundDevice.h"
#include "window/ofPlatform.h"
#include "window/ofWindow.h"
#include "window/ofWindowState.h"
#include "window/ofWindowView.h"

namespace {

// Through the log's writer, after the lines before it and as unable to stall the exit.
[[noreturn]] void failToOpen(const char* what)
{
    ofWriteLogLine(ofPlatformProgramName() + ": cannot open a window: " + what + " (" + SDL_GetError() + ")");
    std::exit(1);
}

// OF_RANDOM_SEED=N seeds ofRandom with N instead of the clock, with one notice line as
// the clock's seed has: tests play a journey whose aliens and scores are the same in
// every run and on every platform. A value that is not a 32-bit number is refused
// aloud, and the clock seeds the generator as usual.
void seedRandom()
{
    const char* value = std::getenv("OF_RANDOM_SEED");
    if (!value || !*value) {
        ofSeedRandomFromClock();
        return;
    }
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(value, &end, 10);
    if (!std::isdigit(static_cast<unsigned char>(*value)) || *end != '\0' || seed > UINT32_MAX) {
        ofLogWarning("ofAppRunner", std::string("OF_RANDOM_SEED=") + value + " is not a seed from 0 to 4294967295");
        ofSeedRandomFromClock();
        return;
    }
    ofSeedRandom(static_cast<uint32_t>(seed));
    ofLogNotice("ofMath", "random seed " + std::to_string(seed) + " (from OF_RANDOM_SEED)");
}

}  // namespace

void ofSetupOpenGL(int w, int h, ofWindowMode mode)
{
    ofStartLogWriter();   // before SDL or any library it loads may write to standard error
    ofPlatformChooseDrivers();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        failToOpen("no display found");
    if (!ofOpenWindow(ofPlatformDefaultTitle(), w, h, mode != OF_WINDOW))
        failToOpen(ofGetRenderContext().window.window ? "no renderer" : "the window could not be created");
    // Nobody sees the icon before the first frame, and it is the one PNG picture: it
    // waits for that frame, as sound does.
    ofWindowKit().defaultIconOwed = true;
    ofSoundWaitForFirstFrame();
    SDL_StartTextInput();   // printable keys reach the game as the text they type
    seedRandom();
}

int ofRunApp(std::shared_ptr<ofBaseApp> app)
{
    return ofPlatformRunApp(std::move(app));
}

int ofRunApp(ofBaseApp* app)
{
    return ofRunApp(std::shared_ptr<ofBaseApp>(app));
}

ofSurface ofGetSurface()
{
    return ofPlatformSurface();
}

// Asking for the frame already shown changes nothing, so the game may ask on every resize.
void ofSetFrameSize(int w, int h)
{
    const ofWindowDesign before = ofViewDesign();
    ofSetAskedFrame(w, h);
    const ofWindowDesign after = ofViewDesign();
    if (after.frameWidth == before.frameWidth && after.frameHeight == before.frameHeight)
        return;
    ofPlatformFitWindowToFrame();
    ofWindowResized();
    ofWindowKit().loop.mustRedraw = true;
}
