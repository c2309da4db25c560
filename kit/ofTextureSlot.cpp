// One texture's lifetime against the render context's generations.
#include "ofTextureSlot.h"

#include <SDL.h>

#include <utility>

#include "ofRenderContext.h"

namespace {

uint64_t nextTextureId()
{
    // Counting up before returning makes the first id 1, which leaves 0 to mean no texture.
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

// Emptying the source leaves a single owner, so the texture cannot be destroyed twice.
ofTextureSlot::ofTextureSlot(ofTextureSlot&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      generation_(std::exchange(other.generation_, 0)),
      id_(std::exchange(other.id_, 0)),
      tried_(std::exchange(other.tried_, false))
{
}

ofTextureSlot& ofTextureSlot::operator=(ofTextureSlot&& other) noexcept
{
    if (this != &other) {
        release();
        texture_ = std::exchange(other.texture_, nullptr);
        generation_ = std::exchange(other.generation_, 0);
        id_ = std::exchange(other.id_, 0);
        tried_ = std::exchange(other.tried_, false);
    }
    return *this;
}

// A null result from make is remembered through tried_, so a failed creation is not repeated until
// release() or a new generation.
SDL_Texture* ofTextureSlot::get(const Maker& make)
{
    const ofDrawingTarget& target = ofGetRenderContext().target;
    if (!target.renderer)
        return nullptr;
    // release() also clears tried_, so a slot filled in generation 3 is made again below once the
    // target is at 4.
    if (tried_ && generation_ != target.generation)
        release();
    if (!tried_) {
        texture_ = make(target.renderer, target.textureFormat);
        generation_ = target.generation;
        id_ = texture_ ? nextTextureId() : 0;
        tried_ = true;
    }
    return texture_;
}

void ofTextureSlot::release()
{
    // SDL destroys a renderer's textures with it, so a pointer from a dead generation is only
    // forgotten.
    if (texture_ && ofIsLiveGeneration(generation_))
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    generation_ = 0;
    id_ = 0;
    tried_ = false;
}
