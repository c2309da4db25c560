// The render context: the window and its renderer, the current drawing target with
// the targets waiting to come back, generations, and the frame's background clear.
// Must not depend on pictures, fonts or anything that draws through it.
#include "graphics/ofRenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "ofLog.h"

namespace {

// Generation 0 names no renderer; every renderer installed gets a fresh one. Not part
// of the render context: a reset must not hand a generation out again, as objects made
// before it may still hold old ones.
uint64_t nextGeneration()
{
    static uint64_t last = 0;
    return ++last;
}

// The layout of the target with its padding byte turned into alpha, so that
// blending runs on the target's own byte order.
uint32_t withAlpha(uint32_t format)
{
    switch (format) {
    case SDL_PIXELFORMAT_RGB888: return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_BGR888: return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBX8888: return SDL_PIXELFORMAT_RGBA8888;
    case SDL_PIXELFORMAT_BGRX8888: return SDL_PIXELFORMAT_BGRA8888;
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_BGRA8888: return format;
    default: return SDL_PIXELFORMAT_RGBA32;
    }
}

// GPU renderers take RGBA bytes as they are; only the software renderer cares.
uint32_t textureFormatFor(SDL_Renderer* renderer, uint32_t surfaceFormat)
{
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return SDL_PIXELFORMAT_RGBA32;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return withAlpha(window ? SDL_GetWindowPixelFormat(window) : surfaceFormat);
}

// Only the window is ever scaled; canvases draw at their own size.
double scaleOf(SDL_Renderer* renderer)
{
    const ofDrawingTarget& window = ofGetRenderContext().window;
    return renderer && renderer == window.renderer ? window.scale : 1.0;
}

// Every target gets a fresh generation, even one without a renderer (a canvas that
// could not be made), so that ending it finds it; such a target never has textures.
ofDrawingTarget makeTarget(SDL_Renderer* renderer, int w, int h, uint32_t surfaceFormat)
{
    ofDrawingTarget target;
    target.window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    target.renderer = renderer;
    target.generation = nextGeneration();
    target.textureFormat = textureFormatFor(renderer, surfaceFormat);
    target.logicalSize = ofDrawingSize{w, h};
    target.scale = scaleOf(renderer);
    return target;
}

// Pictures shrunk by a scaled window are filtered rather than sampled, so thin lines
// and edges fade instead of vanishing; read by SDL when each texture is made. A window
// at its own size draws every picture at its size and keeps the default.
void useSmoothScaling()
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SDL_Renderer* createRenderer(SDL_Window* window)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        ofLogWarning("ofRenderContext", std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

}  // namespace

// Never destroyed: textures released by objects that outlive main still look their
// renderer up here.
ofRenderContext& ofGetRenderContext()
{
    static auto& context = *new ofRenderContext();
    return context;
}

ofDrawingSize ofGetDrawingSize()
{
    return ofGetRenderContext().target.logicalSize;
}

SDL_Renderer* ofCreateWindowRenderer(SDL_Window* window, double scale)
{
    ofGetRenderContext().window.window = window;
    if (!window)
        return nullptr;
    if (scale != 1.0)
        useSmoothScaling();
    SDL_Renderer* renderer = createRenderer(window);
    if (renderer)
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return renderer;
}

void ofBeginWindowTarget(SDL_Renderer* renderer, ofDrawingSize size, double scale)
{
    ofGetRenderContext().window.renderer = renderer;
    ofGetRenderContext().window.scale = scale;
    ofBeginDrawingTarget(renderer, size.width, size.height, 0);
    ofGetRenderContext().window = ofGetRenderContext().target;
}

// The same renderer goes on, so the textures made for it stay valid: only the size
// and the scale change (full screen has its own), whether the window is current or
// waits behind a canvas.
void ofResizeWindowTarget(ofDrawingSize size, double scale)
{
    SDL_Renderer* renderer = ofGetRenderContext().window.renderer;
    ofGetRenderContext().window.scale = scale;
    ofDrawingTarget& current = ofGetRenderContext().target;
    if (current.renderer == renderer) {
        current.logicalSize = size;
        current.scale = scale;
    }
    ofGetRenderContext().window.logicalSize = size;
    for (ofDrawingTarget& waiting : ofGetRenderContext().waiting)
        if (waiting.renderer == renderer) {
            waiting.logicalSize = size;
            waiting.scale = scale;
        }
}

void ofCloseWindow()
{
    ofDrawingTarget& window = ofGetRenderContext().window;
    ofEndDrawingTarget(window.generation);
    if (window.renderer)
        SDL_DestroyRenderer(window.renderer);
    if (window.window)
        SDL_DestroyWindow(window.window);
    window = ofDrawingTarget{};
}

bool ofHasWindow()
{
    return ofGetRenderContext().window.renderer != nullptr;
}

// The target it replaces is dropped, not kept to come back to.
void ofSetCurrentRenderer(SDL_Renderer* renderer, int w, int h, uint32_t surfaceFormat)
{
    ofGetRenderContext().target = makeTarget(renderer, w, h, surfaceFormat);
}

uint64_t ofBeginDrawingTarget(SDL_Renderer* renderer, int w, int h, uint32_t surfaceFormat)
{
    ofDrawingTarget& current = ofGetRenderContext().target;
    ofGetRenderContext().waiting.push_back(current);
    current = makeTarget(renderer, w, h, surfaceFormat);
    return current.generation;
}

void ofEndDrawingTarget(uint64_t generation)
{
    if (generation == 0)
        return;
    auto& waiting = ofGetRenderContext().waiting;
    ofDrawingTarget& current = ofGetRenderContext().target;
    if (current.generation == generation) {
        current = waiting.empty() ? ofDrawingTarget{} : waiting.back();
        if (!waiting.empty())
            waiting.pop_back();
        return;
    }
    // Ended out of order: the target drawn to now takes its place in the queue, so
    // it comes back to whatever this one had replaced.
    std::erase_if(waiting, [generation](const ofDrawingTarget& target) { return target.generation == generation; });
}

bool ofIsLiveGeneration(uint64_t generation)
{
    if (generation == 0)
        return false;
    if (ofGetRenderContext().target.generation == generation)
        return true;
    const auto& waiting = ofGetRenderContext().waiting;
    return std::any_of(waiting.begin(), waiting.end(),
                       [generation](const ofDrawingTarget& target) { return target.generation == generation; });
}

void ofClearToBackground(SDL_Renderer* renderer)
{
    const ofRenderContext& context = ofGetRenderContext();
    if (!renderer)
        return;
    SDL_SetRenderDrawColor(renderer, context.background.r, context.background.g, context.background.b, 255);
    SDL_RenderClear(renderer);
}
