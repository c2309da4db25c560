// The view of the frame in the window: the arithmetic of scale and letterbox, the
// renderer's scale and viewport that carry it out, the mapping of mouse positions back,
// and switching full screen. Must not depend on the render context or anything drawn.
#include "window/ofWindowView.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ofLog.h"
#include "window/ofPlatform.h"
#include "window/ofWindowState.h"

namespace {


ofViewState& viewState()
{
    return ofWindowKit().view;
}

// SDL keeps the viewport in output pixels but takes it in scaled ones, so it is given
// at scale 1, where it lands on whole pixels, and the scale comes after. Clearing
// ignores the viewport: the bars take the background colour with the rest.
void putIntoRenderer(SDL_Renderer* renderer, const ofWindowView& view)
{
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    const SDL_Rect frame{view.frame.x, view.frame.y, view.frame.width, view.frame.height};
    SDL_RenderSetViewport(renderer, &frame);
    SDL_RenderSetScale(renderer, static_cast<float>(view.scale), static_cast<float>(view.scale));
}

void describe(int outputWidth, int outputHeight, const ofWindowView& view)
{
    char text[160];
    std::snprintf(text, sizeof(text), "full screen %dx%d: the frame is %dx%d at (%d, %d), scale %.4f", outputWidth,
                  outputHeight, view.frame.width, view.frame.height, view.frame.x, view.frame.y, view.scale);
    ofLogNotice("ofWindowView", text);
}

// Sent after every switch, so the frame follows even when the size stays (a window as
// large as the display): the run loop lays out, and redraws, on a new size.
void reportSize(SDL_Window* window)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.windowID = SDL_GetWindowID(window);
    SDL_GetWindowSize(window, &event.window.data1, &event.window.data2);
    SDL_PushEvent(&event);
}

// Without a window manager, nothing carries out SDL's full screen on X11: SDL takes the
// window for resized while it stays as it was. Nothing there needs covering either (no
// panels, no other windows kept above), so the window itself is laid over its display.
bool coverDisplay(SDL_Window* window, bool cover)
{
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (cover && (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0))
        return false;
    if (cover) {
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    viewState().coversDisplay = cover;
    return true;
}

bool switchFullscreen(SDL_Window* window, bool fullscreen)
{
    if (ofRunsNoWindowManager(window))
        return coverDisplay(window, fullscreen);
    return SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

}  // namespace

ofWindowView ofViewOf(int outputWidth, int outputHeight, bool fullscreen, const ofWindowDesign& design)
{
    ofWindowView view;
    const bool asked = design.frameWidth > 0 && design.frameHeight > 0 && outputWidth > 0 && outputHeight > 0;
    if (asked) {
        const ofWindowPlacement placement =
            ofScaleInto(design.frameWidth, design.frameHeight, outputWidth, outputHeight);
        view.scale = placement.scale;
        view.frame = placement.area;
        view.logicalWidth = design.frameWidth;
        view.logicalHeight = design.frameHeight;
        return view;
    }
    const bool designed = design.width > 0 && design.height > 0 && outputWidth > 0 && outputHeight > 0;
    if (!fullscreen || !designed) {
        view.scale = design.windowedScale > 0 ? design.windowedScale : 1.0;
        view.frame = ofIntRect{0, 0, outputWidth, outputHeight};
        view.logicalWidth = ofLogicalLength(outputWidth, view.scale);
        view.logicalHeight = ofLogicalLength(outputHeight, view.scale);
        return view;
    }
    const ofWindowPlacement placement = ofScaleInto(design.width, design.height, outputWidth, outputHeight);
    view.scale = placement.scale;
    view.frame = placement.area;
    view.logicalWidth = design.width;
    view.logicalHeight = design.height;
    return view;
}

// Floored, not truncated: a pixel in the bar left of or above the frame is outside it.
ofLogicalPoint ofViewToLogical(const ofWindowView& view, int x, int y)
{
    const auto logical = [&view](int pixel, int origin) {
        if (view.scale == 1.0)
            return pixel - origin;
        return static_cast<int>(std::floor((pixel - origin + 0.5) / view.scale));
    };
    return ofLogicalPoint{logical(x, view.frame.x), logical(y, view.frame.y)};
}

void ofSetWindowDesign(int w, int h, double windowedScale)
{
    ofWindowDesign& design = viewState().design;
    design.width = w;
    design.height = h;
    design.windowedScale = windowedScale;
}

void ofSetAskedFrame(int w, int h)
{
    const bool asked = w > 0 && h > 0;
    viewState().design.frameWidth = asked ? w : 0;
    viewState().design.frameHeight = asked ? h : 0;
}

ofWindowDesign ofViewDesign()
{
    return viewState().design;
}

ofWindowView ofShowFrameIn(SDL_Renderer* renderer)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const bool fullscreen = window && ofIsFullscreen(window);
    const ofWindowView view = ofViewOf(width, height, fullscreen, viewState().design);
    putIntoRenderer(renderer, view);
    ofWindowView& shown = viewState().shown;
    if (fullscreen && (view.frame != shown.frame || view.scale != shown.scale))
        describe(width, height, view);
    shown = view;
    return view;
}

ofLogicalPoint ofWindowToLogical(int x, int y)
{
    return ofViewToLogical(viewState().shown, x, y);
}

bool ofIsFullscreen(SDL_Window* window)
{
    return window && ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 || viewState().coversDisplay);
}

// Going back, the window manager (or SDL, where there is none) may not remember the
// window as it was, so its size and place are given again.
void ofSetFullscreen(SDL_Window* window, bool fullscreen)
{
    if (!window || fullscreen == ofIsFullscreen(window))
        return;
    ofViewState& state = viewState();
    if (fullscreen) {
        SDL_GetWindowPosition(window, &state.windowed.x, &state.windowed.y);
        SDL_GetWindowSize(window, &state.windowed.width, &state.windowed.height);
        state.knowsWindowed = true;
    }
    if (!switchFullscreen(window, fullscreen)) {
        ofLogWarning("ofWindowView", std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    if (!fullscreen && state.knowsWindowed) {
        SDL_SetWindowSize(window, state.windowed.width, state.windowed.height);
        SDL_SetWindowPosition(window, state.windowed.x, state.windowed.y);
    }
    reportSize(window);
}

ofSurface ofWindowSurface(SDL_Window* window, SDL_Renderer* renderer)
{
    ofSurface surface;
    if (!window || !renderer)
        return surface;
    int pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window, &surface.width, &surface.height);
    SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    if (surface.width > 0 && pixelWidth > 0)
        surface.density = double(pixelWidth) / surface.width;
    return surface;
}
