// One texture's lifetime against the render context's generations.
#include "graphics/ofTextureSlot.h"

#include <SDL.h>

#include <memory>
#include <utility>

#include "graphics/ofRenderContext.h"

namespace {

// Never reset, not even with the kit: a slot made before a reset may still hold an id.
uint64_t nextTextureId()
{
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

// The source is left as if newly constructed, so its destructor destroys nothing and its next
// get() makes a texture afresh.
ofTextureSlot::ofTextureSlot(ofTextureSlot&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      generation_(std::exchange(other.generation_, 0)),
      id_(std::exchange(other.id_, 0)),
      tried_(std::exchange(other.tried_, false))
{
}

ofTextureSlot& ofTextureSlot::operator=(ofTextureSlot&& other) noexcept
{
    // Without this test, assigning a slot to itself would release the very texture it should keep.
    if (this != &other) {
        release();
        texture_ = std::exchange(other.texture_, nullptr);
        generation_ = std::exchange(other.generation_, 0);
        id_ = std::exchange(other.id_, 0);
        tried_ = std::exchange(other.tried_, false);
    }
    return *this;
}

SDL_Texture* ofTextureSlot::get(const Maker& make)
{
    const ofDrawingTarget& target = ofGetRenderContext().target;
    if (!target.renderer)
        return nullptr;
    // A slot holds one texture: made under generation 3 and asked for under 4, it is released and
    // remade, and again on going back to 3.
    if (tried_ && generation_ != target.generation)
        release();
    if (!tried_) {
        // The maker must not switch the drawing target: target is a reference, and its generation
        // is read after the call.
        texture_ = make(target.renderer, target.textureFormat);
        generation_ = target.generation;
        id_ = texture_ ? nextTextureId() : 0;
        tried_ = true;
    }
    return texture_;
}

void ofTextureSlot::release()
{
    // Liveness is asked before generation_ is cleared below.
    if (texture_ && ofIsLiveGeneration(generation_))
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    generation_ = 0;
    id_ = 0;
    tried_ = false;
}

namespace {

bool isSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// A software texture is a surface: locking it hands out that surface's pixels.
SDL_Texture* filledInPlace(SDL_Renderer* renderer, uint32_t format, int w, int h, const ofPixelFill& fill)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        const bool filled = fill(pixels, pitch);
        // Unlocked even when fill fails, before the texture is returned or destroyed.
        SDL_UnlockTexture(texture);
        if (filled)
            return texture;
    }
    if (texture)
        SDL_DestroyTexture(texture);
    return nullptr;
}

// Elsewhere a streaming texture would keep a second copy of its pixels on the CPU.
SDL_Texture* filledByUpdate(SDL_Renderer* renderer, uint32_t format, int w, int h, const ofPixelFill& fill)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture)
        return nullptr;
    // Rows are packed without padding: 100 pixels of 4 bytes give a pitch of 400.
    const int pitch = w * SDL_BYTESPERPIXEL(format);
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[static_cast<size_t>(pitch) * h]);   // every byte is filled
    if (fill(pixels.get(), pitch) && SDL_UpdateTexture(texture, nullptr, pixels.get(), pitch) == 0)
        return texture;
    SDL_DestroyTexture(texture);
    return nullptr;
}

}  // namespace

SDL_Texture* ofMakeFilledTexture(SDL_Renderer* renderer, uint32_t format, int w, int h, const ofPixelFill& fill)
{
    SDL_Texture* texture = isSoftware(renderer) ? filledInPlace(renderer, format, w, h, fill)
                                                : filledByUpdate(renderer, format, w, h, fill);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}
