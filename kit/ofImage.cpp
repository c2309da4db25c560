// Pictures: decoded once into plain RGBA bytes (R, G, B, A in memory order, i.e.
// SDL_PIXELFORMAT_RGBA32), resampled on the CPU, and uploaded as a texture only
// when drawn. A texture belongs to one renderer generation and is never reused past it.
#include "ofImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ofFileUtils.h"
#include "ofLog.h"
#include "ofRenderContext.h"

namespace {

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;
constexpr int kBytesPerPixel = 4;
// Anything larger is a corrupt or hostile header, not a game picture.
constexpr int kMaxSide = 16384;

}  // namespace

struct ofImage::Impl {
    std::vector<uint8_t> rgba;     // width * height * 4 bytes, rows packed
    int width = 0;
    int height = 0;

    SDL_Texture* texture = nullptr;
    uint64_t textureGeneration = 0; // renderer generation the texture was made for
    bool textureTried = false;      // a texture was attempted for these pixels and generation
};

namespace {

bool sizeIsSane(int w, int h)
{
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

// Copies a decoded surface of any format into packed RGBA rows.
bool copyAsRgba(SDL_Surface* decoded, ofImage::Impl& out)
{
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, kPixelFormat, 0);
    if (!converted)
        return false;
    const int w = converted->w;
    const int h = converted->h;
    const size_t rowBytes = static_cast<size_t>(w) * kBytesPerPixel;
    out.rgba.resize(rowBytes * static_cast<size_t>(h));
    SDL_LockSurface(converted);
    const auto* source = static_cast<const uint8_t*>(converted->pixels);
    for (int row = 0; row < h; ++row)
        std::memcpy(out.rgba.data() + rowBytes * row, source + static_cast<size_t>(converted->pitch) * row, rowBytes);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    out.width = w;
    out.height = h;
    return true;
}

// JPEG markers (the byte after 0xFF) that the structure walk below cares about.
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;

bool isStandaloneMarker(uint8_t marker)
{
    return marker == 0x01 || marker == kStartOfImage || (marker >= 0xD0 && marker <= 0xD7);
}

// Index of the 0xFF that ends a scan's entropy-coded data (stuffed 0xFF00 bytes and
// restart markers belong to the data), or the end of the bytes when none does.
size_t endOfScanData(const std::string& bytes, size_t pos)
{
    for (; pos + 1 < bytes.size(); ++pos) {
        const auto next = static_cast<uint8_t>(bytes[pos + 1]);
        if (static_cast<uint8_t>(bytes[pos]) == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
            return pos;
    }
    return bytes.size();
}

// The JPEG decoder pads a file that is cut short with grey and calls it a success;
// we want a cut file to fail like any other broken file, so the segments are walked
// up to the end-of-image marker. Files that are not JPEG pass unchecked.
bool jpegReachesItsEnd(const std::string& bytes)
{
    if (bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != kStartOfImage)
        return true;
    size_t pos = 2;
    while (pos < bytes.size()) {
        if (static_cast<uint8_t>(bytes[pos]) != 0xFF) {   // stray bytes between segments, skipped as the decoder does
            ++pos;
            continue;
        }
        while (pos < bytes.size() && static_cast<uint8_t>(bytes[pos]) == 0xFF)
            ++pos;
        if (pos >= bytes.size())
            return false;
        const auto marker = static_cast<uint8_t>(bytes[pos++]);
        if (marker == kEndOfImage)
            return true;
        if (isStandaloneMarker(marker))
            continue;
        if (pos + 2 > bytes.size())
            return false;
        const size_t length = (size_t{static_cast<uint8_t>(bytes[pos])} << 8) | static_cast<uint8_t>(bytes[pos + 1]);
        pos += length;
        if (length < 2 || pos > bytes.size())
            return false;
        if (marker == kStartOfScan)
            pos = endOfScanData(bytes, pos);
    }
    return false;
}

std::string extensionOf(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

// The bytes are read once (missing files and directories give none) and decoded from memory.
bool decodeFile(const std::string& resolvedPath, ofImage::Impl& out)
{
    const ofBuffer file = ofBufferFromFile(resolvedPath, true);
    if (file.size() == 0 || file.size() > size_t{INT32_MAX} || !jpegReachesItsEnd(file.getText()))
        return false;
    SDL_RWops* source = SDL_RWFromConstMem(file.getData(), static_cast<int>(file.size()));
    // The extension only matters for formats without a signature, such as TGA.
    SDL_Surface* decoded = source ? IMG_LoadTyped_RW(source, 1, extensionOf(resolvedPath).c_str()) : nullptr;
    if (!decoded)
        return false;
    bool ok = sizeIsSane(decoded->w, decoded->h) && copyAsRgba(decoded, out);
    SDL_FreeSurface(decoded);
    return ok;
}

// A surface that reads or writes the picture's own bytes; the caller frees it.
SDL_Surface* wrapPixels(std::vector<uint8_t>& rgba, int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * kBytesPerPixel, kPixelFormat);
}

// Destroys the texture only while its renderer is alive; a texture of an older
// generation died with its renderer and is just forgotten.
void releaseTexture(ofImage::Impl& impl)
{
    const ofRenderContext& context = ofGetRenderContext();
    if (impl.texture && context.renderer && impl.textureGeneration == context.generation)
        SDL_DestroyTexture(impl.texture);
    impl.texture = nullptr;
    impl.textureTried = false;
}

void makeTexture(ofImage::Impl& impl, SDL_Renderer* renderer, uint64_t generation)
{
    impl.textureTried = true;
    impl.textureGeneration = generation;
    impl.texture = SDL_CreateTexture(renderer, kPixelFormat, SDL_TEXTUREACCESS_STATIC, impl.width, impl.height);
    if (!impl.texture) {
        ofLogError("ofImage", std::string("draw(): couldn't make a texture: ") + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(impl.texture, nullptr, impl.rgba.data(), impl.width * kBytesPerPixel);
    SDL_SetTextureBlendMode(impl.texture, SDL_BLENDMODE_BLEND);
    // Pictures keep their own colours: no tint, no extra transparency.
    SDL_SetTextureColorMod(impl.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(impl.texture, 255);
}

}  // namespace

ofImage::ofImage() : impl_(std::make_unique<Impl>()) {}

ofImage::~ofImage()
{
    if (impl_)
        releaseTexture(*impl_);
}

ofImage::ofImage(const ofImage& other) : impl_(std::make_unique<Impl>())
{
    *this = other;
}

ofImage& ofImage::operator=(const ofImage& other)
{
    if (this == &other)
        return *this;
    clear();
    if (other.impl_) {
        impl_->rgba = other.impl_->rgba;
        impl_->width = other.impl_->width;
        impl_->height = other.impl_->height;
    }
    return *this;
}

ofImage::ofImage(ofImage&&) noexcept = default;

ofImage& ofImage::operator=(ofImage&& other) noexcept
{
    if (this != &other) {
        if (impl_)
            releaseTexture(*impl_);
        impl_ = std::move(other.impl_);
    }
    return *this;
}

bool ofImage::load(const std::string& filename)
{
    clear();
    const std::string resolvedPath = ofToDataPath(filename);
    if (decodeFile(resolvedPath, *impl_))
        return true;
    clear();
    ofLogError("ofImage", "loadImage(): couldn't load image from \"" + resolvedPath + "\"");
    return false;
}

bool ofImage::isAllocated() const
{
    return impl_ && impl_->width > 0 && impl_->height > 0;
}

// A moved-from picture gets fresh state here, so every call stays valid on it.
void ofImage::clear()
{
    if (!impl_) {
        impl_ = std::make_unique<Impl>();
        return;
    }
    releaseTexture(*impl_);
    impl_->rgba.clear();
    impl_->rgba.shrink_to_fit();
    impl_->width = 0;
    impl_->height = 0;
}

int ofImage::getWidth() const
{
    return impl_ ? impl_->width : 0;
}

int ofImage::getHeight() const
{
    return impl_ ? impl_->height : 0;
}

uint32_t ofImage::getColor(int x, int y) const
{
    if (!isAllocated() || x < 0 || y < 0 || x >= impl_->width || y >= impl_->height)
        return 0;
    const uint8_t* p = impl_->rgba.data() + (static_cast<size_t>(y) * impl_->width + x) * kBytesPerPixel;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void ofImage::resize(int w, int h)
{
    if (!isAllocated() || w <= 0 || h <= 0 || (w == impl_->width && h == impl_->height))
        return;
    if (!sizeIsSane(w, h)) {
        ofLogError("ofImage", "resize(): " + std::to_string(w) + "x" + std::to_string(h) + " is too large");
        return;
    }
    std::vector<uint8_t> resized(static_cast<size_t>(w) * h * kBytesPerPixel);
    SDL_Surface* source = wrapPixels(impl_->rgba, impl_->width, impl_->height);
    SDL_Surface* target = wrapPixels(resized, w, h);
    const bool ok = source && target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
    if (!ok) {
        ofLogError("ofImage", std::string("resize(): ") + SDL_GetError());
        return;
    }
    releaseTexture(*impl_);
    impl_->rgba = std::move(resized);
    impl_->width = w;
    impl_->height = h;
}

void ofImage::draw(float x, float y) const
{
    const ofRenderContext& context = ofGetRenderContext();
    if (!context.renderer || !isAllocated())
        return;
    Impl& impl = *impl_;
    if (impl.textureTried && impl.textureGeneration != context.generation) {
        impl.texture = nullptr;   // died with the renderer it was made for
        impl.textureTried = false;
    }
    if (!impl.textureTried)
        makeTexture(impl, context.renderer, context.generation);
    if (!impl.texture)
        return;
    const SDL_FRect destination{x, y, static_cast<float>(impl.width), static_cast<float>(impl.height)};
    SDL_RenderCopyF(context.renderer, impl.texture, nullptr, &destination);
}
