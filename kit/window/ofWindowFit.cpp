// Fitting the window to its display: the arithmetic of scale and placement, and the
// SDL calls that read the display, learn the window manager's borders and move the
// window. Must not depend on the render context or anything that draws.
#include "window/ofWindowFit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "base/ofClock.h"
#include "ofLog.h"
#include "window/ofPlatform.h"

namespace {

// Below this share of the largest possible scale, whole-pixel sides cost too much size
// (sizes whose sides share no large factor) and the scale is taken as it comes.
constexpr double kWholePixelShare = 0.95;
// How long a new window waits for the window manager to report its borders; one that
// never does (it frames nothing) leaves the window counted as borderless.
constexpr double kBorderWaitSeconds = 1.0;
constexpr Uint32 kSettleMs = 100;

ofIntRect scaledArea(int w, int h, double scale, int availableWidth, int availableHeight)
{
    ofIntRect area;
    area.width = std::clamp(static_cast<int>(std::floor(w * scale)), 1, std::max(availableWidth, 1));
    area.height = std::clamp(static_cast<int>(std::floor(h * scale)), 1, std::max(availableHeight, 1));
    return area;
}

ofIntRect areaOf(const SDL_Rect& rect)
{
    return ofIntRect{rect.x, rect.y, rect.w, rect.h};
}

// The display's work area: without the panels the window manager keeps free.
bool readUsableArea(int index, ofIntRect& usable)
{
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(index, &bounds) != 0 && SDL_GetDisplayBounds(index, &bounds) != 0)
        return false;
    usable = areaOf(bounds);
    return true;
}

// Where a new window is wanted: on the display the player is pointing at.
int displayUnderPointer()
{
    SDL_Point pointer{};
    SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
    for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(index, &bounds) == 0 && SDL_PointInRect(&pointer, &bounds))
            return index;
    }
    return 0;
}

// The window manager decorates a window only once it has mapped it; SDL learns the
// borders from the events that follow, so they are pumped here for a short while.
ofWindowBorders bordersOnceKnown(SDL_Window* window)
{
    ofWindowBorders borders;
    const double start = ofClockSeconds();
    while (ofClockSeconds() - start < kBorderWaitSeconds) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
            return ofWindowBorders{};
        if (borders.top || borders.left || borders.bottom || borders.right)
            return borders;
        SDL_Delay(10);
    }
    return ofWindowBorders{};
}

// Window managers differ in whether a move places the frame or the drawing area, and
// one still busy taking the window in may drop a move; so the drawing area is moved,
// then looked at once it has settled, and moved again by what it missed.
void place(SDL_Window* window, const ofWindowPlacement& placement)
{
    SDL_SetWindowSize(window, placement.area.width, placement.area.height);
    int x = placement.area.x;
    int y = placement.area.y;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SDL_SetWindowPosition(window, x, y);
        SDL_PumpEvents();
        SDL_Delay(kSettleMs);
        SDL_PumpEvents();
        int shownX = 0, shownY = 0;
        SDL_GetWindowPosition(window, &shownX, &shownY);
        if (shownX == placement.area.x && shownY == placement.area.y)
            return;
        x += placement.area.x - shownX;
        y += placement.area.y - shownY;
    }
}

std::string describe(const ofIntRect& usable, const ofWindowPlacement& placement)
{
    char text[160];
    std::snprintf(text, sizeof(text), "the usable display is %dx%d: the window is %dx%d at scale %.4f",
                  usable.width, usable.height, placement.area.width, placement.area.height, placement.scale);
    return text;
}

}  // namespace

bool ofVideoDriverIsHeadless()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy";
}

ofWindowPlacement ofScaleInto(int w, int h, int width, int height)
{
    ofWindowPlacement placement;
    placement.area = ofIntRect{0, 0, w, h};
    if (w <= 0 || h <= 0)
        return placement;
    const double largest = std::max(std::min(double(width) / w, double(height) / h), 0.0);
    const int unit = std::gcd(w, h);
    const int steps = std::min(width / (w / unit), height / (h / unit));
    const double wholePixelScale = double(steps) / unit;
    const bool whole = steps >= 1 && wholePixelScale >= kWholePixelShare * largest;
    placement.scaled = true;
    placement.scale = whole ? wholePixelScale : std::max(largest, 1.0 / std::max(w, h));
    placement.area = whole ? ofIntRect{0, 0, steps * (w / unit), steps * (h / unit)}
                           : scaledArea(w, h, placement.scale, width, height);
    placement.area.x = (width - placement.area.width) / 2;
    placement.area.y = (height - placement.area.height) / 2;
    return placement;
}

ofWindowPlacement ofFitWindow(int w, int h, const ofIntRect& usable, const ofWindowBorders& borders)
{
    const int availableWidth = usable.width - borders.left - borders.right;
    const int availableHeight = usable.height - borders.top - borders.bottom;
    if (w <= 0 || h <= 0 || (availableWidth >= w && availableHeight >= h))
        return ofWindowPlacement{false, ofIntRect{0, 0, w, h}, 1.0};
    ofWindowPlacement placement = ofScaleInto(w, h, availableWidth, availableHeight);
    // Centred in what the borders leave of the usable area.
    placement.area.x += usable.x + borders.left;
    placement.area.y += usable.y + borders.top;
    return placement;
}

int ofLogicalLength(int physical, double scale)
{
    return scale > 0 ? static_cast<int>(std::lround(physical / scale)) : physical;
}

namespace {

// The first guess knows the display but not yet the borders, which come only once the
// window manager has framed the window: a window that fits without borders is made at
// its size and placed by the system, as any window.
SDL_Window* createAtGuess(const std::string& title, int w, int h, unsigned flags, int display,
                          const ofWindowPlacement& guess)
{
    if (!guess.scaled)
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED_DISPLAY(display),
                                SDL_WINDOWPOS_UNDEFINED_DISPLAY(display), w, h, flags);
    return SDL_CreateWindow(title.c_str(), guess.area.x, guess.area.y, guess.area.width, guess.area.height,
                            flags);
}

// The usable area of the display the window shows on, which the window manager may
// have chosen over the one asked for.
ofIntRect usableAreaShownOn(SDL_Window* window, int asked, const ofIntRect& askedArea)
{
    const int shown = SDL_GetWindowDisplayIndex(window);
    ofIntRect usable = askedArea;
    if (shown >= 0 && shown != asked && !readUsableArea(shown, usable))
        return askedArea;
    return usable;
}

// Fits the window once it is framed; the scale it shows the frame at.
double fitFramedWindow(SDL_Window* window, int w, int h, int display, const ofIntRect& usableAsked,
                       const ofWindowPlacement& guess)
{
    // Nobody frames a window on a display without a window manager: the guess holds, and
    // waiting for borders that never come would only slow the start.
    const bool framed = !ofRunsNoWindowManager(window);
    if (!framed && !guess.scaled)
        return 1.0;
    const ofWindowBorders borders = framed ? bordersOnceKnown(window) : ofWindowBorders{};
    const ofIntRect usable = usableAreaShownOn(window, display, usableAsked);
    const ofWindowPlacement fitted = ofFitWindow(w, h, usable, borders);
    if (!fitted.scaled) {
        if (guess.scaled)
            SDL_SetWindowSize(window, w, h);
        return 1.0;
    }
    place(window, fitted);
    ofLogNotice("ofWindowFit", describe(usable, fitted));
    return fitted.scale;
}

}  // namespace

SDL_Window* ofCreateFittedWindow(const std::string& title, int w, int h, unsigned flags, double& scale)
{
    scale = 1.0;
    flags &= ~static_cast<unsigned>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    const int display = ofVideoDriverIsHeadless() ? 0 : displayUnderPointer();
    ofIntRect usable;
    const bool known = !ofVideoDriverIsHeadless() && readUsableArea(display, usable);
    const ofWindowPlacement guess = known ? ofFitWindow(w, h, usable, {}) : ofWindowPlacement{};
    SDL_Window* window = createAtGuess(title, w, h, flags, display, guess);
    if (!window)
        return nullptr;
    if (known)
        scale = fitFramedWindow(window, w, h, display, usable, guess);
    return window;
}
