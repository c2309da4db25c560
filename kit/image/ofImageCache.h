// Internal to the kit: the store of decoded pictures that lets a game load the same
// file in every frame for the cost of one file stamp, and the resized copies a block
// keeps of itself. Blocks come from ofImageDecode; nothing here draws.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/ofFileStamp.h"
#include "image/ofImageDecode.h"

// One file as it was last decoded.
struct ofDecodedFile {
    std::string path;          // resolved
    ofFileStamp stamp;
    size_t contentHash = 0;    // of the bytes decoded, to confirm a read the stamp cannot
    bool settled = false;      // read well after its last write: the stamp alone decides
    ofPixelBlockPtr block;     // null: the file did not decode
};

// The decoded pictures, most recently loaded first, bounded in bytes. Plain data
// reached through ofImages(); assigning a default-constructed store is a reset.
struct ofImageStore {
    std::vector<ofDecodedFile> files;
};

ofImageStore& ofImages();

// The decoded block of a file (a name already resolved): the one decoded before
// while the file is unchanged, else decoded from its bytes now. Null when the file
// is missing or cannot be decoded; a file that could not be decoded is not tried
// again until it changes.
ofPixelBlockPtr ofLoadImageBlock(const std::string& resolvedPath);
// The source resampled to w x h. A block decoded from a file keeps its latest sizes
// and gives them again; they die with it.
ofPixelBlockPtr ofResizedImageBlock(const ofPixelBlockPtr& source, int w, int h);
