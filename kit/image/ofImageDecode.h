// Internal to the kit: a picture's pixels as plain data, and the CPU work on them:
// decoding a file's bytes and resampling. No renderer, no files, no caching here.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/ofTextureSlot.h"

// R, G, B, A in memory order, 8 bits a channel.
constexpr Uint32 kImagePixelFormat = SDL_PIXELFORMAT_RGBA32;
constexpr int kImageBytesPerPixel = 4;

// Pixels never change once a block is made; every change makes a new block, which
// copies of a picture share until one of them changes.
struct ofPixelBlock {
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, rows packed
    int width = 0;
    int height = 0;
    bool opaque = true;          // no pixel with alpha below 255: drawn as a plain copy
    mutable ofTextureSlot texture;   // made on the first draw
    // The latest sizes a decoded block was resized to, newest first: a picture loaded
    // and resized in every frame resamples once, and the copies go when the block goes.
    // A resized copy keeps none of its own, or a picture resized in place size after
    // size would hang every size it ever had from its source.
    mutable std::array<std::shared_ptr<const ofPixelBlock>, 2> resizedCopies;
    bool isResizedCopy = false;

    size_t bytes() const { return rgba.size(); }
};

using ofPixelBlockPtr = std::shared_ptr<const ofPixelBlock>;

// Sides from 1 to the largest a game picture could sensibly have.
bool ofImageSizeIsSane(int w, int h);
// A whole file's bytes as a picture; null when they are not a sane, complete picture.
// The path's extension only helps formats without a signature, such as TGA.
ofPixelBlockPtr ofDecodeImage(const std::string& bytes, const std::string& path);
// The pixels resampled (linear) to w x h; null, logged, when SDL cannot.
ofPixelBlockPtr ofResamplePixels(const ofPixelBlock& source, int w, int h);
