// A desktop's window and loop, Linux's and Windows' alike (ofPlatformLinux.cpp and
// ofPlatformWindows.cpp hold where they differ): a window fitted to its display, and a
// loop that sleeps while nothing happens.
#include "window/ofPlatform.h"

#include <SDL.h>

#include <cctype>
#include <string>
#include <utility>

#include "base/ofClock.h"
#include "graphics/ofRenderContext.h"
#include "window/ofRunLoop.h"
#include "window/ofWindowFit.h"
#include "window/ofWindowState.h"
#include "window/ofWindowView.h"

namespace {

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

constexpr double kFrameSeconds = 1.0 / 60.0;

// Vsync paces presented frames where the display offers it; this keeps steps that
// follow events or changed frames to 60 a second everywhere.
void waitForNextFrame(double stepStart)
{
    const double elapsed = ofClockSeconds() - stepStart;
    if (elapsed < kFrameSeconds)
        SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000.0));
}

// Sleeps until there is a reason for a step: an event, a frame owed, or the idle wake.
// Headless drivers have no input to wait for: SDL_WaitEventTimeout sleeps in the
// display server's queue on real displays but polls every millisecond on these, which
// would cost more than the frames it saves; a plain sleep loses nothing there.
void waitForReason(const ofRunLoop& loop)
{
    if (loop.busy)
        waitForNextFrame(loop.stepStart);
    const int idleMs = ofLoopIdleMs();
    if (idleMs == 0)
        return;
    if (loop.headless)
        SDL_Delay(static_cast<Uint32>(idleMs));
    else
        SDL_WaitEventTimeout(nullptr, idleMs);
}

}  // namespace

// Unless the user names a video driver, only drivers that show a window count.
void ofPlatformChooseDrivers()
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");   // the SDL_RENDER_DRIVER variable still wins
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, ofDesktopVideoDrivers().c_str());
}

std::string ofPlatformDefaultTitle()
{
    return humanTitle(ofPlatformProgramName());
}

SDL_Window* ofPlatformCreateWindow(const std::string& title, int w, int h, unsigned flags, bool fullscreen,
                                   double& scale)
{
    SDL_Window* window = ofCreateFittedWindow(title, w, h, flags, scale);
    if (!window)
        return nullptr;
    ofSetWindowDesign(w, h, scale);
    // Full screen comes after the fit, so that leaving it finds the window fitted.
    if (fullscreen)
        ofSetFullscreen(window, true);
    return window;
}

// A window keeps its size for another frame: the view scales the frame into it.
void ofPlatformFitWindowToFrame() {}

// A desktop is played from its keyboard and mouse until a pad or a touch screen is used.
ofInputKind ofPlatformFirstInputKind()
{
    return OF_INPUT_KEYS_AND_MOUSE;
}

ofSurface ofPlatformSurface()
{
    const ofDrawingTarget& window = ofGetRenderContext().window;
    return ofWindowSurface(window.window, window.renderer);
}

int ofPlatformRunApp(std::shared_ptr<ofBaseApp> app)
{
    if (!ofLoopBegin(std::move(app)))
        return 1;
    do
        waitForReason(ofWindowKit().loop);
    while (ofLoopStep());
    ofLoopEnd();
    return 0;
}
