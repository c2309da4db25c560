// Internal to the kit: the lifetime of one texture made from pixels kept on the CPU,
// shared by pictures and glyph atlases. Knows the render context, nothing of what the
// pixels are.
#pragma once

#include "base/ofInside.h"

#include <cstdint>
#include <functional>

struct SDL_Renderer;
struct SDL_Texture;

// Holds the texture made for one renderer generation. A texture of a renderer that is
// still alive is destroyed when it is no longer wanted; one whose renderer is gone
// died with it and is only forgotten, as destroying it again would touch freed memory.
class ofTextureSlot {
public:
    // Makes the texture in the given format for the renderer; null when it cannot.
    using Maker = std::function<SDL_Texture*(SDL_Renderer*, uint32_t format)>;

    ofTextureSlot() = default;
    ~ofTextureSlot() { release(); }
    ofTextureSlot(const ofTextureSlot&) = delete;
    ofTextureSlot& operator=(const ofTextureSlot&) = delete;
    ofTextureSlot(ofTextureSlot&& other) noexcept;
    ofTextureSlot& operator=(ofTextureSlot&& other) noexcept;

    // The texture for the current drawing target, made on first use and made again
    // for a new renderer. A failure is remembered until the renderer changes, so the
    // caller can log it once; null then, and null while nothing is drawn to.
    SDL_Texture* get(const Maker& make);
    // Names the texture get() made last, and no other texture ever: a new texture has a
    // new id even where SDL hands back the address of one freed before. 0 for none.
    uint64_t id() const { return texture_ ? id_ : 0; }
    void release();

private:
    SDL_Texture* texture_ = nullptr;
    uint64_t generation_ = 0;
    uint64_t id_ = 0;
    bool tried_ = false;
};

// A w x h texture of the format, blending off, whose pixels fill writes in place
// (rows pitch bytes apart). On the software renderer fill writes straight into the
// texture's own memory, with no copy on the way; elsewhere into a buffer handed over.
// Null, with SDL's error set, when the texture cannot be made, or when fill says it
// could not make the pixels (by returning false).
using ofPixelFill = std::function<bool(void* pixels, int pitch)>;
SDL_Texture* ofMakeFilledTexture(SDL_Renderer* renderer, uint32_t format, int w, int h, const ofPixelFill& fill);
