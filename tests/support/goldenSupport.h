// Golden frames: pictures committed under tests/golden/ that a drawing must still
// give, compared within goldenTolerance. A frame that strays is kept beside its golden
// and their differences (see compareFrames). Run the tests with UPDATE_GOLDENS=1 to
// write every golden anew from what is drawn now (each such check then fails), then look
// at the pictures before committing them; scripts/test refuses to run with it set.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frameSupport.h"
#include "ofImage.h"

namespace testing_support {

// The software renderer draws the same pixels from the same calls, so a golden is
// matched exactly but for one level of a channel, which a different build of the
// JPEG decoder or the resampler may round otherwise. A missing, moved or extra glyph
// changes its pixels by tens to hundreds of levels.
constexpr PixelTolerance goldenTolerance{1, 0};

inline std::string goldenPath(const std::string& name)
{
    return (std::filesystem::path(TEST_SOURCE_DIR) / "golden" / (name + ".png")).string();
}

inline bool updatingGoldens()
{
    const char* update = std::getenv("UPDATE_GOLDENS");
    return update && std::string(update) == "1";
}

// Kept with alpha: the software renderer leaves text's edges slightly translucent.
inline bool writeGolden(const std::string& path, const FrameSnapshot& frame)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(frame.pixels.data()), frame.width, frame.height, 32, frame.width * 4,
        SDL_PIXELFORMAT_RGBA8888);
    bool written = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

// The golden as the kit's picture loader reads it; an empty frame when it is missing.
inline FrameSnapshot loadGolden(const std::string& path)
{
    ofImage picture;
    if (!picture.load(path))
        return FrameSnapshot(0, 0, {});
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(picture.getWidth()) * picture.getHeight());
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            pixels.push_back(picture.getColor(x, y));
    return FrameSnapshot(picture.getWidth(), picture.getHeight(), std::move(pixels));
}

// Compares a frame with its golden `name`, or, with UPDATE_GOLDENS=1, writes the
// golden from it. A golden that is missing does not match, and neither does one just
// written: a run that rewrites goldens has checked nothing, so it must never look green.
inline FrameComparison compareWithGolden(const std::string& name, const FrameSnapshot& actual)
{
    const std::string path = goldenPath(name);
    if (updatingGoldens()) {
        const bool written = writeGolden(path, actual);
        std::fprintf(stderr, "golden %s (UPDATE_GOLDENS=1, so not compared): %s\n",
                     written ? "written" : "NOT written", path.c_str());
        return FrameComparison{};
    }
    FrameSnapshot golden = loadGolden(path);
    FrameComparison result = compareFrames(name, actual, golden, goldenTolerance);
    if (golden.pixels.empty())
        std::fprintf(stderr, "golden missing or unreadable: %s (UPDATE_GOLDENS=1 writes it)\n", path.c_str());
    return result;
}

}  // namespace testing_support
