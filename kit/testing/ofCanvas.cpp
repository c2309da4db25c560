// Frames drawn with no window: SDL's software renderer over a plain RGBA surface.
#include "ofKitTesting.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "ofLog.h"
#include "graphics/ofRenderContext.h"

ofCanvas::ofCanvas(int w, int h)
    : width_(std::max(w, 1)), height_(std::max(h, 1))
{
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_)
        ofLogError("ofCanvas", std::string("cannot make an offscreen canvas: ") + SDL_GetError());
    else
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The reported size is the one asked for, even a degenerate one: layouts must cope.
    generation_ = ofBeginDrawingTarget(renderer_, w, h, SDL_PIXELFORMAT_RGBA8888);
}

// The target ends before its renderer goes, so no texture is destroyed after it.
ofCanvas::~ofCanvas()
{
    ofEndDrawingTarget(generation_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void ofCanvas::beginFrame()
{
    ofClearToBackground(renderer_);
}

uint32_t ofCanvas::pixel(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    SDL_RenderFlush(renderer_);
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

std::vector<uint32_t> ofCanvas::pixels() const
{
    std::vector<uint32_t> all;
    if (!surface_)
        return all;
    SDL_RenderFlush(renderer_);
    all.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        all.insert(all.end(), row, row + width_);
    }
    return all;
}

bool ofCanvas::savePng(const std::string& path) const
{
    if (!surface_)
        return false;
    SDL_RenderFlush(renderer_);
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}
