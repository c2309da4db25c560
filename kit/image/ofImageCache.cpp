// The decoded-picture store, by resolved path and file stamp: an unchanged file gives
// the block decoded before, or the failure found before, a changed one is decoded anew.
// And the resized copies a decoded block keeps of itself, which need no bookkeeping:
// they live in the block.
#include "image/ofImageCache.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "base/ofContentBudget.h"

namespace {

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

ofPixelBlockPtr ofLoadImageBlock(const std::string& path)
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
    // A file that is refused or does not decode is remembered as such, and read again
    // only once it changes: a broken picture loaded in every frame must not cost a
    // decode, nor a line saying why, each time.
    ofPixelBlockPtr block = file ? ofDecodeImage(std::move(*file), path) : nullptr;
    remember(store, ofDecodedFile{path, *stamp, hash, ofStampIsSettled(*stamp, readAt), block});
    return block;
}

ofPixelBlockPtr ofResizedImageBlock(const ofPixelBlockPtr& source, int w, int h)
{
    if (source->isResizedCopy)
        return ofResamplePixels(*source, w, h);
    auto& copies = source->resizedCopies;
    auto found = std::find_if(copies.begin(), copies.end(),
                              [&](const ofPixelBlockPtr& copy) { return copy && copy->width == w && copy->height == h; });
    if (found != copies.end()) {
        std::rotate(copies.begin(), found, found + 1);
        return copies.front();
    }
    ofPixelBlockPtr copy = ofResamplePixels(*source, w, h);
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
