// Picture fixtures made at run time: small PNG and JPEG files of known colours,
// and a picture's pixels read back, so the picture tests need no binary files.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "ofImage.h"

namespace testing_support {

constexpr uint32_t kRed = 0xFF0000FF;     // 0xRRGGBBAA
constexpr uint32_t kGreen = 0x00FF00FF;
constexpr uint32_t kBlue = 0x0000FFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// colours: 0xRRGGBBAA, row by row; the caller frees the surface.
inline SDL_Surface* makeSurface(int w, int h, const std::vector<uint32_t>& colours)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = colours[static_cast<size_t>(y) * w + x];
    }
    return surface;
}

inline void writePng(const std::filesystem::path& path, int w, int h, const std::vector<uint32_t>& colours)
{
    SDL_Surface* surface = makeSurface(w, h, colours);
    EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

inline void writePng(const std::filesystem::path& path, int w, int h, uint32_t colour)
{
    writePng(path, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour));
}

// One colour all over, saved at quality 90.
inline void writeJpeg(const std::filesystem::path& path, int w, int h, uint32_t colour)
{
    SDL_Surface* surface = makeSurface(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour));
    EXPECT_EQ(IMG_SaveJPG(surface, path.string().c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

inline std::vector<uint32_t> allPixels(const ofImage& image)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            pixels.push_back(image.getColor(x, y));
    return pixels;
}

}  // namespace testing_support
