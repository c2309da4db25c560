// Fitting the window to its display: the arithmetic of scale and placement, and the
// SDL calls that read the display, learn the window manager's borders and move the
// window. Must not depend on the render context or anything that draws.
#include "window/ofWindowFit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "ofLog.h"

namespace {

// Below this share of the largest possible scale, whole-pixel sides cost too much size
// (sizes whose sides share no large factor) and the scale is taken as it comes.
constexpr double kWholePixelShare = 0.95;
// How long a new window waits for the window manager to report its borders; a display
// without a window manager never does, and the window then counts as borderless.
constexpr Uint32 kBorderWaitMs = 1000;
constexpr Uint32 kSettleMs = 100;

ofScreenArea scaledArea(int w, int h, double scale, int availableWidth, int availableHeight)
{
    ofScreenArea area;
    area.width = std::clamp(static_cast<int>(std::floor(w * scale)), 1, std::max(availableWidth, 1));
    area.height = std::clamp(static_cast<int>(std::floor(h * scale)), 1, std::max(availableHeight, 1));
    return area;
}

ofScreenArea areaOf(const SDL_Rect& rect)
{
    return ofScreenArea{rect.x, rect.y, rect.w, rect.h};
}

bool readDisplay(int index, ofScreenArea& display, ofScreenArea& usable)
{
    SDL_Rect bounds{};
    SDL_Rect usableBounds{};
    if (SDL_GetDisplayBounds(index, &bounds) != 0)
        return false;
    if (SDL_GetDisplayUsableBounds(index, &usableBounds) != 0)
        usableBounds = bounds;
    display = areaOf(bounds);
    usable = areaOf(usableBounds);
    return true;
}

// The window manager decorates a window only once it has mapped it; SDL learns the
// borders from the events that follow, so they are pumped here for a short while.
ofWindowBorders bordersOnceKnown(SDL_Window* window)
{
    ofWindowBorders borders;
    const Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < kBorderWaitMs) {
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

std::string describe(const ofScreenArea& usable, const ofWindowPlacement& placement)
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

ofWindowPlacement ofFitWindow(int w, int h, const ofScreenArea& display, const ofScreenArea& usable,
                              const ofWindowBorders& borders)
{
    ofWindowPlacement placement;
    placement.area = ofScreenArea{0, 0, w, h};
    if (w <= 0 || h <= 0 || (display.width >= w && display.height >= h))
        return placement;
    const int availableWidth = usable.width - borders.left - borders.right;
    const int availableHeight = usable.height - borders.top - borders.bottom;
    const double largest = std::max(std::min(double(availableWidth) / w, double(availableHeight) / h), 0.0);
    const int unit = std::gcd(w, h);
    const int steps = std::min(availableWidth / (w / unit), availableHeight / (h / unit));
    const double wholePixelScale = double(steps) / unit;
    const bool whole = steps >= 1 && wholePixelScale >= kWholePixelShare * largest;
    placement.scaled = true;
    placement.scale = whole ? wholePixelScale : std::max(largest, 1.0 / std::max(w, h));
    placement.area = whole ? ofScreenArea{0, 0, steps * (w / unit), steps * (h / unit)}
                           : scaledArea(w, h, placement.scale, availableWidth, availableHeight);
    // Centred in what the borders leave of the usable area.
    placement.area.x = usable.x + borders.left + (availableWidth - placement.area.width) / 2;
    placement.area.y = usable.y + borders.top + (availableHeight - placement.area.height) / 2;
    return placement;
}

int ofLogicalLength(int physical, double scale)
{
    return scale > 0 ? static_cast<int>(std::lround(physical / scale)) : physical;
}

SDL_Window* ofCreateFittedWindow(const std::string& title, int w, int h, unsigned flags, bool fullscreen,
                                 double& scale)
{
    scale = 1.0;
    ofScreenArea display;
    ofScreenArea usable;
    const bool known = !fullscreen && !ofVideoDriverIsHeadless() && readDisplay(0, display, usable);
    const ofWindowPlacement guess = known ? ofFitWindow(w, h, display, usable, {}) : ofWindowPlacement{};
    if (!guess.scaled)
        return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), guess.area.x, guess.area.y, guess.area.width,
                                          guess.area.height, flags);
    if (!window)
        return nullptr;
    const ofWindowBorders borders = bordersOnceKnown(window);
    const ofWindowPlacement fitted = ofFitWindow(w, h, display, usable, borders);
    place(window, fitted);
    scale = fitted.scale;
    ofLogNotice("ofAppRunner", describe(usable, fitted));
    return window;
}
