// Pictures: decoded once into plain RGBA bytes (R, G, B, A in memory order, i.e.
// SDL_PIXELFORMAT_RGBA32) held in immutable blocks that copies share, resampled on
// the CPU, and uploaded as a texture only when drawn. A texture belongs to one
// renderer generation and is never reused past it.
//
// A game may load and resize the same file in every frame. Two small caches make
// that cost one stat: decoded blocks by the file's identity (path, device, inode,
// size, modification and change times), and resampled blocks by (source block, size).
// A changed file is decoded anew, a failed load is logged every time, and the
// caches are bounded in bytes, least recently used first out.
#include "ofImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "ofFileUtils.h"
#include "ofLog.h"
#include "ofRenderContext.h"

namespace {

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_RGBA32;
constexpr int kBytesPerPixel = 4;
// Anything larger is a corrupt or hostile header, not a game picture.
constexpr int kMaxSide = 16384;
// Enough for a game's pictures at two window sizes; a few frames' worth of pixels.
constexpr size_t kDecodedCacheBytes = size_t{24} << 20;
constexpr size_t kResizedCacheBytes = size_t{16} << 20;
// File times are kept at the granularity of the kernel's clock tick, so a file
// rewritten within one tick of being read can keep its times: such a young file is
// checked by its bytes until its times are safely in the past.
constexpr int64_t kSettledAfterNs = 2'000'000'000;

// The texture of a block for one renderer generation, made on first draw.
struct TextureSlot {
    SDL_Texture* texture = nullptr;
    uint64_t generation = 0;
    bool tried = false;
};

// Destroys the texture only while its renderer is alive; a texture of an older
// generation died with its renderer and is just forgotten.
void releaseTexture(TextureSlot& slot)
{
    const ofRenderContext& context = ofGetRenderContext();
    if (slot.texture && context.renderer && slot.generation == context.generation)
        SDL_DestroyTexture(slot.texture);
    slot = TextureSlot{};
}

}  // namespace

// Pixels never change once a block is made; every change makes a new block.
struct PixelBlock {
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, rows packed
    int width = 0;
    int height = 0;
    bool opaque = true;          // no pixel with alpha below 255: drawn as a plain copy
    mutable TextureSlot texture;

    PixelBlock() = default;
    PixelBlock(const PixelBlock&) = delete;
    PixelBlock& operator=(const PixelBlock&) = delete;
    ~PixelBlock() { releaseTexture(texture); }
    size_t bytes() const { return rgba.size(); }
};

struct ofImage::Impl {
    std::shared_ptr<const PixelBlock> block;   // null for an empty picture
};

namespace {

using BlockPtr = std::shared_ptr<const PixelBlock>;

// Least recently used first out, bounded by the bytes of the blocks it holds.
template <typename Key, typename Entry>
class BoundedCache {
public:
    explicit BoundedCache(size_t budget) : budget_(budget) {}

    Entry* find(const Key& key)
    {
        auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, found->second);
        return &found->second->second;
    }

    void put(const Key& key, Entry entry)
    {
        erase(key);
        const size_t size = entry.block->bytes();
        if (size > budget_)
            return;
        order_.emplace_front(key, std::move(entry));
        index_[key] = order_.begin();
        bytes_ += size;
        while (bytes_ > budget_)
            erase(order_.back().first);
    }

    void erase(const Key& key)
    {
        auto found = index_.find(key);
        if (found == index_.end())
            return;
        bytes_ -= found->second->second.block->bytes();
        order_.erase(found->second);
        index_.erase(found);
    }

private:
    size_t budget_;
    size_t bytes_ = 0;
    std::list<std::pair<Key, Entry>> order_;
    std::map<Key, typename std::list<std::pair<Key, Entry>>::iterator> index_;
};

bool sizeIsSane(int w, int h)
{
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

bool allOpaque(const std::vector<uint8_t>& rgba)
{
    for (size_t i = 3; i < rgba.size(); i += kBytesPerPixel)
        if (rgba[i] != 255)
            return false;
    return true;
}

// Copies a decoded surface of any format into a block of packed RGBA rows.
BlockPtr copyAsRgba(SDL_Surface* decoded)
{
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, kPixelFormat, 0);
    if (!converted)
        return nullptr;
    auto block = std::make_shared<PixelBlock>();
    block->width = converted->w;
    block->height = converted->h;
    const size_t rowBytes = static_cast<size_t>(block->width) * kBytesPerPixel;
    block->rgba.resize(rowBytes * static_cast<size_t>(block->height));
    SDL_LockSurface(converted);
    const auto* source = static_cast<const uint8_t*>(converted->pixels);
    for (int row = 0; row < block->height; ++row)
        std::memcpy(block->rgba.data() + rowBytes * row, source + static_cast<size_t>(converted->pitch) * row, rowBytes);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    block->opaque = allOpaque(block->rgba);
    return block;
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

// Decodes a whole file's bytes; null when they are not a sane, complete picture.
BlockPtr decodeBytes(const std::string& bytes, const std::string& resolvedPath)
{
    if (bytes.empty() || bytes.size() > size_t{INT32_MAX} || !jpegReachesItsEnd(bytes))
        return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Pictures here are raster files. SDL_image's SVG reader leaks on some broken
    // documents, and it is sniffed anywhere in the bytes, so SVG is refused outright.
    if (source && IMG_isSVG(source)) {
        SDL_RWclose(source);
        return nullptr;
    }
    // The extension only matters for formats without a signature, such as TGA.
    SDL_Surface* decoded = source ? IMG_LoadTyped_RW(source, 1, extensionOf(resolvedPath).c_str()) : nullptr;
    if (!decoded)
        return nullptr;
    BlockPtr block = sizeIsSane(decoded->w, decoded->h) ? copyAsRgba(decoded) : nullptr;
    SDL_FreeSurface(decoded);
    return block;
}

// ---- The cache of decoded files ------------------------------------------------

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct DecodedEntry {
    FileIdentity identity;
    size_t contentHash = 0;
    bool settled = false;   // its times were safely past when read: the stat alone decides
    BlockPtr block;
};

int64_t toNanoseconds(const timespec& time)
{
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

int64_t nowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

bool identify(const std::string& path, FileIdentity& identity)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity = FileIdentity{info.st_dev, info.st_ino, info.st_size, toNanoseconds(info.st_mtim),
                            toNanoseconds(info.st_ctim)};
    return true;
}

BoundedCache<std::string, DecodedEntry>& decodedCache()
{
    // Never destroyed: blocks must not outlive the renderer state at exit.
    static auto& cache = *new BoundedCache<std::string, DecodedEntry>(kDecodedCacheBytes);
    return cache;
}

bool isSettled(const FileIdentity& identity, int64_t readAtNs)
{
    return readAtNs - std::max(identity.modifiedNs, identity.changedNs) > kSettledAfterNs;
}

// The decoded block of a file: from the cache while the file is unchanged, else
// decoded from its bytes (and remembered). Null when it cannot be decoded.
BlockPtr loadBlock(const std::string& path)
{
    FileIdentity identity;
    if (!identify(path, identity)) {
        decodedCache().erase(path);
        return nullptr;
    }
    DecodedEntry* cached = decodedCache().find(path);
    if (cached && cached->identity == identity && cached->settled)
        return cached->block;
    const int64_t readAt = nowNs();
    const std::string bytes = ofBufferFromFile(path, true).getText();
    const size_t hash = std::hash<std::string_view>{}(bytes);
    if (cached && cached->identity == identity && cached->contentHash == hash) {
        cached->settled = isSettled(identity, readAt);
        return cached->block;
    }
    BlockPtr block = decodeBytes(bytes, path);
    if (block)
        decodedCache().put(path, DecodedEntry{identity, hash, isSettled(identity, readAt), block});
    else
        decodedCache().erase(path);
    return block;
}

// ---- Resampling and its cache ---------------------------------------------------

// A surface that reads or writes the given bytes; the caller frees it.
SDL_Surface* wrapPixels(const std::vector<uint8_t>& rgba, int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * kBytesPerPixel,
                                              kPixelFormat);
}

BlockPtr resample(const PixelBlock& source, int w, int h)
{
    auto target = std::make_shared<PixelBlock>();
    target->rgba.resize(static_cast<size_t>(w) * h * kBytesPerPixel);
    target->width = w;
    target->height = h;
    SDL_Surface* from = wrapPixels(source.rgba, source.width, source.height);
    SDL_Surface* to = wrapPixels(target->rgba, w, h);
    const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!ok) {
        ofLogError("ofImage", std::string("resize(): ") + SDL_GetError());
        return nullptr;
    }
    target->opaque = source.opaque || allOpaque(target->rgba);
    return target;
}

using ResizeKey = std::tuple<const PixelBlock*, int, int>;
struct ResizedEntry {
    std::weak_ptr<const PixelBlock> source;   // the address alone may be reused by a later block
    BlockPtr block;
};

BlockPtr resizedBlock(const BlockPtr& source, int w, int h)
{
    static auto& cache = *new BoundedCache<ResizeKey, ResizedEntry>(kResizedCacheBytes);
    const ResizeKey key{source.get(), w, h};
    ResizedEntry* cached = cache.find(key);
    if (cached && cached->source.lock() == source)
        return cached->block;
    BlockPtr block = resample(*source, w, h);
    if (block)
        cache.put(key, ResizedEntry{source, block});
    return block;
}

// ---- Textures -------------------------------------------------------------------

// The block's pixels in the renderer's texture format.
SDL_Texture* uploadTexture(const PixelBlock& block, SDL_Renderer* renderer, Uint32 format)
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, block.width, block.height);
    if (!texture)
        return nullptr;
    const int pitch = block.width * kBytesPerPixel;
    std::vector<uint8_t> converted;
    const void* pixels = block.rgba.data();
    if (format != kPixelFormat) {
        converted.resize(block.rgba.size());
        SDL_ConvertPixels(block.width, block.height, kPixelFormat, block.rgba.data(), pitch, format,
                          converted.data(), pitch);
        pixels = converted.data();
    }
    SDL_UpdateTexture(texture, nullptr, pixels, pitch);
    // Opaque pixels blended come out as the pixels themselves: copying them is the
    // same picture, many times cheaper on the software renderer.
    SDL_SetTextureBlendMode(texture, block.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Pictures keep their own colours: no tint, no extra transparency.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return texture;
}

SDL_Texture* textureOf(const PixelBlock& block, const ofRenderContext& context)
{
    TextureSlot& slot = block.texture;
    if (slot.tried && slot.generation != context.generation)
        slot = TextureSlot{};   // died with the renderer it was made for
    if (slot.tried)
        return slot.texture;
    const Uint32 format = context.textureFormat ? context.textureFormat : kPixelFormat;
    slot = TextureSlot{uploadTexture(block, context.renderer, format), context.generation, true};
    if (!slot.texture)
        ofLogError("ofImage", std::string("draw(): couldn't make a texture: ") + SDL_GetError());
    return slot.texture;
}

}  // namespace

ofImage::ofImage() : impl_(std::make_unique<Impl>()) {}
ofImage::~ofImage() = default;

ofImage::ofImage(const ofImage& other) : impl_(std::make_unique<Impl>())
{
    *this = other;
}

// Copies share the block; a later change to either makes it a block of its own.
ofImage& ofImage::operator=(const ofImage& other)
{
    if (this == &other)
        return *this;
    clear();
    if (other.impl_)
        impl_->block = other.impl_->block;
    return *this;
}

ofImage::ofImage(ofImage&&) noexcept = default;
ofImage& ofImage::operator=(ofImage&&) noexcept = default;

bool ofImage::load(const std::string& filename)
{
    clear();
    const std::string resolvedPath = ofToDataPath(filename);
    impl_->block = loadBlock(resolvedPath);
    if (impl_->block)
        return true;
    ofLogError("ofImage", "loadImage(): couldn't load image from \"" + resolvedPath + "\"");
    return false;
}

bool ofImage::isAllocated() const
{
    return impl_ && impl_->block != nullptr;
}

// A moved-from picture gets fresh state here, so every call stays valid on it.
void ofImage::clear()
{
    if (!impl_)
        impl_ = std::make_unique<Impl>();
    impl_->block.reset();
}

int ofImage::getWidth() const
{
    return isAllocated() ? impl_->block->width : 0;
}

int ofImage::getHeight() const
{
    return isAllocated() ? impl_->block->height : 0;
}

uint32_t ofImage::getColor(int x, int y) const
{
    if (!isAllocated() || x < 0 || y < 0 || x >= getWidth() || y >= getHeight())
        return 0;
    const PixelBlock& block = *impl_->block;
    const uint8_t* p = block.rgba.data() + (static_cast<size_t>(y) * block.width + x) * kBytesPerPixel;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void ofImage::resize(int w, int h)
{
    if (!isAllocated() || w <= 0 || h <= 0 || (w == getWidth() && h == getHeight()))
        return;
    if (!sizeIsSane(w, h)) {
        ofLogError("ofImage", "resize(): " + std::to_string(w) + "x" + std::to_string(h) + " is too large");
        return;
    }
    if (BlockPtr resized = resizedBlock(impl_->block, w, h))
        impl_->block = std::move(resized);
}

void ofImage::draw(float x, float y) const
{
    const ofRenderContext& context = ofGetRenderContext();
    if (!context.renderer || !isAllocated())
        return;
    const PixelBlock& block = *impl_->block;
    SDL_Texture* texture = textureOf(block, context);
    if (!texture)
        return;
    const SDL_FRect destination{x, y, static_cast<float>(block.width), static_cast<float>(block.height)};
    SDL_RenderCopyF(context.renderer, texture, nullptr, &destination);
}
