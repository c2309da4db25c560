// Internal to the kit: a picture's pixels as plain data (a block, made from a file's
// bytes or resampled from another block), and the store of decoded files that lets a
// game load the same file in every frame for the cost of one file stamp. Nothing here draws.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ofContentBudget.h"
#include "base/ofFileStamp.h"
#include "graphics/ofTextureSlot.h"
#include "image/ofPictureDecoder.h"

// R, G, B, A in memory order, 8 bits a channel.
constexpr Uint32 kImagePixelFormat = SDL_PIXELFORMAT_RGBA32;
constexpr int kImageBytesPerPixel = 4;

// Pixels never change once a block is made; every change makes a new block, which
// copies of a picture share until one of them changes. A block decoded from a file
// keeps the file's bytes, so its pixels may go once its texture holds them, or once it
// is shown only resized, and come back, decoded again, when something reads them.
struct ofPixelBlock {
    int width = 0;
    int height = 0;
    bool opaque = true;          // no alpha channel, no transparent colour: drawn as a plain copy
    mutable ofTextureSlot texture;   // made on the first draw
    // The latest sizes a decoded block was resized to, newest first: a picture loaded
    // and resized in every frame resamples once, and the copies go when the block goes.
    // A resized copy keeps none of its own, or a picture resized in place size after
    // size would hang every size it ever had from its source.
    mutable std::array<std::shared_ptr<const ofPixelBlock>, 2> resizedCopies;
    bool isResizedCopy = false;
    ofPictureHeader header;      // of the file; its bytes are empty for a resized copy
    std::string fileBytes;
    ofContentShare fileShare;    // the file's bytes' part of the content budget
    mutable std::vector<uint8_t> rgba;   // width * height * 4 bytes, rows packed; empty while let go
    mutable ofContentShare pixelShare;   // the pixels' part, in the rows or in the texture

    // The pixels, decoded again from the file's bytes if they were let go; empty only
    // if that fails, or the budget has no room for them now.
    const std::vector<uint8_t>& pixels() const;
    // Writes the pixels in the given format to w x h rows of the given pitch: decoded
    // from the file straight into the rows while the block holds no pixels, else
    // converted from them; false when there are none.
    bool copyPixelsTo(Uint32 format, void* target, int pitch) const;
    // Lets the pixels go if the file's bytes can make them again; `textureHoldsThem`
    // keeps their share of the budget, which the texture now takes.
    void letPixelsGo(bool textureHoldsThem) const;
    size_t bytes() const { return rgba.size() + fileBytes.size(); }   // held on the CPU now
    size_t pixelBytes() const { return static_cast<size_t>(width) * height * kImageBytesPerPixel; }
    bool decodeInto(Uint32 format, void* target, int pitch) const;   // with the budget's room
};

using ofPixelBlockPtr = std::shared_ptr<const ofPixelBlock>;

// How many pictures the kit has decoded since it started, for tests and benchmarks:
// a number that only grows.
uint64_t ofPicturesDecoded();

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

// The decoded block of a file (a name already resolved): the one decoded before while
// the file is unchanged, else decoded from its bytes now. Null when the file is missing,
// refused (not a complete JPEG or PNG of a sane size, past its cap or the budget: said in
// the log) or does not decode; such a file is not tried again until it changes, so a
// broken picture loaded in every frame costs neither a decode nor a line each time.
// Given `measureOnly`, a block decoded now holds no pixels: the caller makes its texture
// at once, decoded straight into it, and calls ofMarkImageFileBroken if that fails.
ofPixelBlockPtr ofLoadImageBlock(const std::string& resolvedPath, bool measureOnly = false);
void ofMarkImageFileBroken(const std::string& resolvedPath);
// The source resampled to w x h. A block decoded from a file keeps its latest sizes
// and gives them again; they die with it.
ofPixelBlockPtr ofResizedImageBlock(const ofPixelBlockPtr& source, int w, int h);
