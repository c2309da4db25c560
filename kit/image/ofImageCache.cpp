// Decoded blocks by the file's path and stamp (size and last write time), and resampled
// blocks by (source block, size). A changed file is
// decoded anew, and both caches are bounded in bytes, least recently used first out.
#include "image/ofImageCache.h"

#include <optional>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string_view>
#include <tuple>

#include "base/ofFileStamp.h"
#include "ofFileUtils.h"

namespace {

// Enough for a game's pictures at two window sizes; a few frames' worth of pixels.
constexpr size_t kDecodedCacheBytes = size_t{24} << 20;
constexpr size_t kResizedCacheBytes = size_t{16} << 20;

using BlockPtr = ofPixelBlockPtr;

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

    // Erases every entry for which drop(key, entry) holds; returns how many went.
    template <typename Drop>
    size_t eraseIf(Drop drop)
    {
        size_t erased = 0;
        for (auto entry = order_.begin(); entry != order_.end();) {
            auto next = std::next(entry);
            if (drop(entry->first, entry->second)) {
                erase(entry->first);
                ++erased;
            }
            entry = next;
        }
        return erased;
    }

    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const auto& [key, entry] : order_)
            visit(key, entry);
    }

    size_t bytes() const { return bytes_; }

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

// A young file (see ofStampIsSettled) is checked by its bytes until its stamp is
// safely in the past.
struct DecodedEntry {
    ofFileStamp stamp;
    size_t contentHash = 0;
    bool settled = false;   // its stamp was safely past when read: the stamp alone decides
    BlockPtr block;
};

BoundedCache<std::string, DecodedEntry>& decodedCache()
{
    // Never destroyed: blocks must not outlive the renderer state at exit.
    static auto& cache = *new BoundedCache<std::string, DecodedEntry>(kDecodedCacheBytes);
    return cache;
}

using ResizeKey = std::tuple<const ofPixelBlock*, int, int>;
struct ResizedEntry {
    std::weak_ptr<const ofPixelBlock> source;   // the address alone may be reused by a later block
    BlockPtr block;
};

// Sizes kept per source: the window's size now and the one before, so a window
// toggled between two sizes never resamples, while a size long gone holds nothing.
constexpr int kSizesPerSource = 2;

BoundedCache<ResizeKey, ResizedEntry>& resizedCache()
{
    static auto& cache = *new BoundedCache<ResizeKey, ResizedEntry>(kResizedCacheBytes);
    return cache;
}

bool isDecodedBlock(const ofPixelBlock* block)
{
    bool found = false;
    decodedCache().forEach([&](const std::string&, const DecodedEntry& entry) { found |= entry.block.get() == block; });
    return found;
}

bool isResizedBlock(const ofPixelBlock* block)
{
    bool found = false;
    resizedCache().forEach([&](const ResizeKey&, const ResizedEntry& entry) { found |= entry.block.get() == block; });
    return found;
}

// A source that nothing outside the caches holds, and that no load can give again,
// is never resized again: a picture resized in place has moved on from it.
bool sourceIsGone(const ResizedEntry& entry)
{
    const BlockPtr source = entry.source.lock();
    if (!source || isDecodedBlock(source.get()))
        return !source;
    const long heldByCaches = 1 + (isResizedBlock(source.get()) ? 1 : 0);   // 1: the lock above
    return source.use_count() <= heldByCaches;
}

// Drops what can never be asked for again: entries whose source is gone (which may
// free the source of another), and all but the latest sizes of each source.
void dropUnreachableSizes()
{
    while (resizedCache().eraseIf([](const ResizeKey&, const ResizedEntry& entry) { return sourceIsGone(entry); }) > 0) {
    }
    std::map<const ofPixelBlock*, int> seen;   // entries come most recently used first
    resizedCache().eraseIf([&](const ResizeKey& key, const ResizedEntry&) {
        return ++seen[std::get<0>(key)] > kSizesPerSource;
    });
}

}  // namespace

BlockPtr ofLoadImageBlock(const std::string& path)
{
    const std::optional<ofFileStamp> stamp = ofFileStampOf(path);
    if (!stamp) {
        decodedCache().erase(path);
        return nullptr;
    }
    DecodedEntry* cached = decodedCache().find(path);
    if (cached && cached->stamp == *stamp && cached->settled)
        return cached->block;
    const ofFileTime readAt = ofFileClockNow();
    const std::string bytes = ofBufferFromResolvedPath(path).getText();
    const size_t hash = std::hash<std::string_view>{}(bytes);
    if (cached && cached->stamp == *stamp && cached->contentHash == hash) {
        cached->settled = ofStampIsSettled(*stamp, readAt);
        return cached->block;
    }
    BlockPtr block = ofDecodeImage(bytes, path);
    if (block)
        decodedCache().put(path, DecodedEntry{*stamp, hash, ofStampIsSettled(*stamp, readAt), block});
    else
        decodedCache().erase(path);
    return block;
}

BlockPtr ofResizedImageBlock(const BlockPtr& source, int w, int h)
{
    const ResizeKey key{source.get(), w, h};
    ResizedEntry* cached = resizedCache().find(key);
    if (cached && cached->source.lock() == source)
        return cached->block;
    BlockPtr block = ofResamplePixels(*source, w, h);
    if (block)
        resizedCache().put(key, ResizedEntry{source, block});
    dropUnreachableSizes();
    return block;
}

size_t ofResizedImageCacheBytes()
{
    dropUnreachableSizes();
    return resizedCache().bytes();
}
