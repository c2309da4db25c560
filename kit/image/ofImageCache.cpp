// Pixel blocks and the store of decoded files (image/ofImageCache.h).
#include "image/ofImageCache.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "ofLog.h"

namespace {

// A surface that reads or writes the given bytes; the caller frees it.
SDL_Surface* wrapPixels(const std::vector<uint8_t>& rgba, int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * kImageBytesPerPixel,
                                              kImagePixelFormat);
}

uint64_t decodesSoFar = 0;

}  // namespace

uint64_t ofPicturesDecoded()
{
    return decodesSoFar;
}

bool ofPixelBlock::decodeInto(Uint32 format, void* target, int pitch) const
{
    if (fileBytes.empty() || !pixelShare.resize(static_cast<size_t>(ofPictureDecodeBytes(header))))
        return false;
    ++decodesSoFar;
    const bool done = ofDecodePictureInto(fileBytes, header, format, target, pitch);
    pixelShare.resize(pixelBytes());
    return done;
}

// The same bytes decode to the same pixels, so pixels let go come back unchanged.
const std::vector<uint8_t>& ofPixelBlock::pixels() const
{
    // The budget first: the rows are allocated only once it has room for them.
    if (!rgba.empty() || fileBytes.empty() || !pixelShare.resize(static_cast<size_t>(ofPictureDecodeBytes(header))))
        return rgba;
    rgba.resize(pixelBytes());
    if (!decodeInto(kImagePixelFormat, rgba.data(), width * kImageBytesPerPixel))
        rgba.clear();
    return rgba;
}

bool ofPixelBlock::copyPixelsTo(Uint32 format, void* target, int pitch) const
{
    if (rgba.empty() && decodeInto(format, target, pitch))
        return true;
    const std::vector<uint8_t>& from = pixels();
    return !from.empty() && SDL_ConvertPixels(width, height, kImagePixelFormat, from.data(),
                                              width * kImageBytesPerPixel, format, target, pitch) == 0;
}

void ofPixelBlock::letPixelsGo(bool textureHoldsThem) const
{
    if (fileBytes.empty())
        return;
    std::vector<uint8_t>().swap(rgba);
    if (!textureHoldsThem)
        pixelShare.resize(0);
}

namespace {

ofPixelBlockPtr decodeImage(ofContentFile file, const std::string& resolvedPath, bool measureOnly)
{
    const std::optional<ofPictureHeader> header = ofReadPictureHeader(file.bytes);
    if (!header)
        return nullptr;
    auto block = std::make_shared<ofPixelBlock>();
    block->width = header->width;
    block->height = header->height;
    block->opaque = header->opaque;
    block->header = *header;
    const auto decodeBytes = static_cast<size_t>(ofPictureDecodeBytes(*header));
    if (!block->pixelShare.resize(decodeBytes)) {
        ofLogContentRefused("ofImage", resolvedPath, ofBeyondTheBudget(decodeBytes) + ": not decoded");
        return nullptr;
    }
    block->fileBytes = std::move(file.bytes);
    block->fileShare = std::move(file.share);
    if (measureOnly)
        return block;
    return block->pixels().empty() ? nullptr : block;
}

// The pixels resampled (linear) to w x h; null, logged, when SDL cannot or the budget
// has no room.
ofPixelBlockPtr resamplePixels(const ofPixelBlock& source, int w, int h)
{
    const std::vector<uint8_t>& from = source.pixels();
    if (from.empty())
        return nullptr;
    auto target = std::make_shared<ofPixelBlock>();
    target->width = w;
    target->height = h;
    target->isResizedCopy = true;
    if (!target->pixelShare.resize(target->pixelBytes())) {
        ofLogError("ofImage", "resize(): " + std::to_string(w) + "x" + std::to_string(h) + " " +
                                  ofBeyondTheBudget(target->pixelBytes()));
        return nullptr;
    }
    target->rgba.resize(target->pixelBytes());
    SDL_Surface* fromSurface = wrapPixels(from, source.width, source.height);
    SDL_Surface* toSurface = wrapPixels(target->rgba, w, h);
    const bool ok = fromSurface && toSurface && SDL_SoftStretchLinear(fromSurface, nullptr, toSurface, nullptr) == 0;
    SDL_FreeSurface(fromSurface);
    SDL_FreeSurface(toSurface);
    if (!ok) {
        ofLogError("ofImage", std::string("resize(): ") + SDL_GetError());
        return nullptr;
    }
    target->opaque = source.opaque;
    return target;
}

// Enough for a game's pictures at two window sizes; a few frames' worth of pixels.
constexpr size_t kStoreBytes = size_t{24} << 20;

size_t bytesWithCopies(const ofPixelBlock* block)
{
    if (!block)
        return 0;
    size_t bytes = block->bytes();
    for (const ofPixelBlockPtr& copy : block->resizedCopies)
        bytes += copy ? copy->bytes() : 0;
    return bytes;
}

// The entry for the path, moved to the front as the most recently used; null if none.
ofDecodedFile* findAndRefresh(ofImageStore& store, const std::string& path)
{
    auto found = std::find_if(store.files.begin(), store.files.end(),
                              [&](const ofDecodedFile& file) { return file.path == path; });
    if (found == store.files.end())
        return nullptr;
    std::rotate(store.files.begin(), found, found + 1);
    return &store.files.front();
}

void forget(ofImageStore& store, const std::string& path)
{
    std::erase_if(store.files, [&](const ofDecodedFile& file) { return file.path == path; });
}

// The least recently loaded go first while the store holds more than its budget.
void keepWithinBudget(ofImageStore& store)
{
    size_t bytes = 0;
    auto kept = std::find_if(store.files.begin(), store.files.end(), [&](const ofDecodedFile& file) {
        bytes += bytesWithCopies(file.block.get());
        return bytes > kStoreBytes;
    });
    store.files.erase(kept, store.files.end());
}

void remember(ofImageStore& store, ofDecodedFile file)
{
    forget(store, file.path);
    store.files.insert(store.files.begin(), std::move(file));
    keepWithinBudget(store);
}

}  // namespace

// Never destroyed, as every part of the kit's state.
ofImageStore& ofImages()
{
    static auto& store = *new ofImageStore();
    return store;
}

ofPixelBlockPtr ofLoadImageBlock(const std::string& path, bool measureOnly)
{
    ofImageStore& store = ofImages();
    const std::optional<ofFileStamp> stamp = ofFileStampOf(path);
    if (!stamp) {
        forget(store, path);
        return nullptr;
    }
    ofDecodedFile* known = findAndRefresh(store, path);
    if (known && known->settled && known->stamp == *stamp)
        return known->block;
    const ofFileTime readAt = ofFileClockNow();   // before the read: the stamp must be older than the bytes
    std::optional<ofContentFile> file = ofReadContentFile(path, kPictureFileCap, "ofImage");
    const size_t hash = file ? std::hash<std::string_view>{}(file->bytes) : 0;
    if (file && known && known->stamp == *stamp && known->contentHash == hash) {
        known->settled = ofStampIsSettled(*stamp, readAt);
        return known->block;
    }
    ofPixelBlockPtr block = file ? decodeImage(std::move(*file), path, measureOnly) : nullptr;
    remember(store, ofDecodedFile{path, *stamp, hash, ofStampIsSettled(*stamp, readAt), block});
    return block;
}

void ofMarkImageFileBroken(const std::string& path)
{
    if (ofDecodedFile* known = findAndRefresh(ofImages(), path))
        known->block.reset();
}

ofPixelBlockPtr ofResizedImageBlock(const ofPixelBlockPtr& source, int w, int h)
{
    if (source->isResizedCopy)
        return resamplePixels(*source, w, h);
    auto& copies = source->resizedCopies;
    auto found = std::find_if(copies.begin(), copies.end(),
                              [&](const ofPixelBlockPtr& copy) { return copy && copy->width == w && copy->height == h; });
    if (found != copies.end()) {
        std::rotate(copies.begin(), found, found + 1);
        return copies.front();
    }
    ofPixelBlockPtr copy = resamplePixels(*source, w, h);
    if (copy) {
        std::rotate(copies.begin(), copies.end() - 1, copies.end());   // the oldest size goes
        copies.front() = copy;
    }
    // A picture shown resized costs what it shows: its decoded pixels go, to come back
    // from the file's bytes only for another size. Kept, five photos loaded in every
    // frame outgrew the store, and each was decoded again before its next use.
    source->letPixelsGo(source->texture.id() != 0);
    return copy;
}
