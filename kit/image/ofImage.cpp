// Pictures over the pixel blocks that copies share (image/ofImageCache.h): this file
// turns a block into a texture on its first draw and draws it.
#include "ofImage.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "graphics/ofDrawList.h"
#include "ofFileUtils.h"
#include "image/ofImageCache.h"
#include "ofLog.h"
#include "graphics/ofRenderContext.h"
#include "graphics/ofTextureSlot.h"

struct ofImage::Impl {
    ofPixelBlockPtr block;      // what is drawn; null for an empty picture
    // The block as it was loaded: every resize resamples from it, so a picture resized
    // back and forth (a phone turned again and again) stays as sharp as its first copy.
    ofPixelBlockPtr original;
};

namespace {

// The block's pixels in the renderer's texture format, converted on their way in.
SDL_Texture* uploadTexture(const ofPixelBlock& block, SDL_Renderer* renderer, Uint32 format)
{
    SDL_Texture* texture = ofMakeFilledTexture(renderer, format, block.width, block.height,
                                               [&](void* pixels, int targetPitch) {
        if (block.copyPixelsTo(format, pixels, targetPitch))
            return true;
        SDL_SetError("the file's pixels did not decode");
        return false;
    });
    if (!texture)
        return nullptr;
    // Opaque pixels blended come out as the pixels themselves: copying them is the
    // same picture, many times cheaper on the software renderer.
    SDL_SetTextureBlendMode(texture, block.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Pictures keep their own colours: no tint, no extra transparency.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return texture;
}

// The block's texture for the current renderer, made on its first draw there or at
// load. The texture then holds the pixels, and a block that can decode them again lets
// its own go. Given `undecodable`, a block whose pixels cannot be made at all sets it
// instead of logging: at load that is a picture that failed to load, logged as such.
SDL_Texture* textureOf(const ofPixelBlock& block, bool* undecodable = nullptr)
{
    return block.texture.get([&](SDL_Renderer* renderer, uint32_t format) {
        SDL_Texture* texture = uploadTexture(block, renderer, format);
        if (texture)
            block.letPixelsGo(true);
        else if (undecodable && block.pixels().empty())
            *undecodable = true;
        else
            ofLogError("ofImage", std::string("draw(): couldn't make a texture: ") + SDL_GetError());
        return texture;
    });
}

}  // namespace

ofImage::ofImage() : impl_(std::make_unique<Impl>()) {}
ofImage::~ofImage() = default;

// Copies share the block; a later change to either makes it a block of its own. A
// moved-from picture copies as an empty one.
ofImage::ofImage(const ofImage& other) : impl_(std::make_unique<Impl>(other.impl_ ? *other.impl_ : Impl{})) {}

ofImage& ofImage::operator=(const ofImage& other)
{
    if (this != &other)
        impl_ = std::make_unique<Impl>(other.impl_ ? *other.impl_ : Impl{});
    return *this;
}

ofImage::ofImage(ofImage&&) noexcept = default;
ofImage& ofImage::operator=(ofImage&&) noexcept = default;

bool ofImage::load(const std::string& filename)
{
    clear();
    const std::string resolvedPath = ofToDataPath(filename);
    // Loaded outside a frame (at set-up) with a renderer, a picture is decoded straight
    // into its texture, with no rows of fresh memory of its own. One loaded while a frame
    // is recorded (a score picture) is decoded into its rows, which the resize that
    // follows in that frame takes, and its texture, if any, is made on its first draw:
    // either way each file is decoded once. A broken file fails here.
    const ofRenderContext& context = ofGetRenderContext();
    const bool intoTexture = context.target.renderer && !context.recording.list;
    impl_->block = ofLoadImageBlock(resolvedPath, intoTexture);
    bool undecodable = false;
    if (impl_->block && intoTexture && impl_->block->rgba.empty())
        textureOf(*impl_->block, &undecodable);
    if (undecodable) {
        ofMarkImageFileBroken(resolvedPath);
        impl_->block.reset();
    }
    impl_->original = impl_->block;
    if (impl_->block)
        return true;
    ofLogErrorEveryTime("ofImage", "loadImage(): couldn't load image from \"" + resolvedPath + "\"");
    return false;
}

bool ofImage::isAllocated() const { return impl_ && impl_->block != nullptr; }

// A moved-from picture gets fresh state here, so every call stays valid on it.
void ofImage::clear()
{
    if (!impl_)
        impl_ = std::make_unique<Impl>();
    impl_->block.reset();
    impl_->original.reset();
}

int ofImage::getWidth() const { return isAllocated() ? impl_->block->width : 0; }
int ofImage::getHeight() const { return isAllocated() ? impl_->block->height : 0; }

uint32_t ofImage::getColor(int x, int y) const
{
    if (!isAllocated() || x < 0 || y < 0 || x >= getWidth() || y >= getHeight())
        return 0;
    const ofPixelBlock& block = *impl_->block;
    const std::vector<uint8_t>& rgba = block.pixels();
    const size_t at = (static_cast<size_t>(y) * block.width + x) * kImageBytesPerPixel;
    if (at + kImageBytesPerPixel > rgba.size())
        return 0;
    const uint8_t* p = rgba.data() + at;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void ofImage::resize(int w, int h)
{
    if (!isAllocated() || w <= 0 || h <= 0 || (w == getWidth() && h == getHeight()))
        return;
    if (!ofPictureSizeIsSane(w, h)) {
        ofLogError("ofImage", "resize(): " + std::to_string(w) + "x" + std::to_string(h) + " is too large");
        return;
    }
    const ofPixelBlockPtr& source = impl_->original ? impl_->original : impl_->block;
    if (source->width == w && source->height == h)
        impl_->block = source;
    else if (ofPixelBlockPtr resized = ofResizedImageBlock(source, w, h))
        impl_->block = std::move(resized);
}

// The block itself keeps its texture alive until the frame is drawn, so a picture
// loaded, drawn and dropped within one frame still shows in it.
void ofImage::draw(float x, float y) const
{
    if (!ofGetRenderContext().target.renderer || !isAllocated())
        return;
    const ofPixelBlock& block = *impl_->block;
    SDL_Texture* texture = textureOf(block);
    if (!texture)
        return;
    // Shrunk or enlarged by the window's scale, a picture is filtered rather than sampled,
    // so thin lines and edges fade instead of vanishing; at its own size it is copied as
    // it is. Set at each draw, as full screen changes the scale after textures are made.
    const bool scaled = ofGetRenderContext().target.scale != 1.0;
    SDL_SetTextureScaleMode(texture, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const ofTextureRef reference{texture, block.texture.id(), impl_->block};
    ofSubmitCopy(reference, nullptr,
                 ofRectangle{x, y, static_cast<float>(block.width), static_cast<float>(block.height)});
}
