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
#include "image/ofDeclaredSize.h"

// Frees a surface held by a unique_ptr.
struct ofSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using ofSurfacePtr = std::unique_ptr<SDL_Surface, ofSurfaceFree>;

// R, G, B, A in memory order, 8 bits a channel.
constexpr Uint32 kImagePixelFormat = SDL_PIXELFORMAT_RGBA32;
constexpr int kImageBytesPerPixel = 4;

// Pixels never change once a block is made; every change makes a new block, which
// copies of a picture share until one of them changes. A block decoded from a file
// keeps the file's bytes, so its pixels may go once its texture holds them and come
// back, decoded again, when something reads them.
struct ofPixelBlock {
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
    std::string fileBytes;       // empty for a resized copy
    std::string filePath;        // resolved; its extension names formats without a signature
    mutable std::vector<uint8_t> rgba;   // width * height * 4 bytes, rows packed; empty while let go
    // An opaque picture (a JPEG) as the decoder left it, until its texture or its
    // RGBA pixels are made from it; rgba stays empty meanwhile. Its texture converts
    // these straight, so the RGBA copy, which the texture would make useless at once,
    // is never made: it would cost a picture's worth of fresh memory before the first frame.
    mutable ofSurfacePtr decoded;

    // The pixels, decoded again from the file's bytes if they were let go; empty only
    // if that fails.
    const std::vector<uint8_t>& pixels() const;
    // Writes the pixels in the given format to w x h rows of the given pitch: from the
    // decoded surface while the block holds it, else a JPEG decoded straight into the
    // rows where the kit can, else the RGBA pixels; false when there are none.
    bool copyPixelsTo(Uint32 format, void* target, int pitch) const;
    // Lets the pixels go if the file's bytes can make them again.
    void letPixelsGo() const;
    // Bytes held on the CPU now: pixels, and the file's bytes kept to remake them.
    size_t bytes() const
    {
        const size_t surfaceBytes = decoded ? static_cast<size_t>(decoded->pitch) * decoded->h : 0;
        return rgba.size() + surfaceBytes + fileBytes.size();
    }
};

using ofPixelBlockPtr = std::shared_ptr<const ofPixelBlock>;

// A whole file's bytes as a picture, which keeps them; null when they are not a sane,
// complete picture, or declare a size that is not sane (nothing is decoded then). The path's extension only helps formats without a signature, such as TGA.
// A JPEG that libjpeg can decode straight (image/ofJpegDecode.h) is always decoded so, its
// RGBA pixels and its textures alike. When a texture is made from the block at once
// (textureFollows), such a JPEG is only measured here and holds no pixels: the caller must
// then see the texture made, or the pixels decoded, before it calls the picture loaded.
ofPixelBlockPtr ofDecodeImage(std::string bytes, const std::string& path, bool textureFollows = false);
// The pixels resampled (linear) to w x h; null, logged, when SDL cannot.
ofPixelBlockPtr ofResamplePixels(const ofPixelBlock& source, int w, int h);
