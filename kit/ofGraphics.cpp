// The current drawing target and the little drawing state the kit keeps: the fill mode.
#include "ofGraphics.h"

#include <SDL.h>

#include "ofRenderContext.h"

ofRenderContext& ofGetRenderContext()
{
    static ofRenderContext context;
    return context;
}

namespace {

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

}  // namespace

void ofSetCurrentRenderer(SDL_Renderer* renderer, int w, int h, uint32_t surfaceFormat)
{
    auto& context = ofGetRenderContext();
    context.renderer = renderer;
    context.width = w;
    context.height = h;
    context.textureFormat = textureFormatFor(renderer, surfaceFormat);
    context.generation++;
}

void ofSetDrawingAreaSize(int w, int h)
{
    ofGetRenderContext().width = w;
    ofGetRenderContext().height = h;
}

int ofGetWidth()
{
    return ofGetRenderContext().width;
}

int ofGetHeight()
{
    return ofGetRenderContext().height;
}

void ofFill()
{
    ofGetRenderContext().fill = true;
}

void ofNoFill()
{
    ofGetRenderContext().fill = false;
}

bool ofGetFill()
{
    return ofGetRenderContext().fill;
}

void ofDrawRectangle(float x, float y, float w, float h)
{
    SDL_Renderer* renderer = ofGetRenderContext().renderer;
    if (!renderer)
        return;
    SDL_FRect rect{x, y, w, h};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    if (ofGetFill())
        SDL_RenderFillRectF(renderer, &rect);
    else
        SDL_RenderDrawRectF(renderer, &rect);
}

void ofDrawRectangle(const ofRectangle& rect)
{
    ofDrawRectangle(rect.x, rect.y, rect.width, rect.height);
}
