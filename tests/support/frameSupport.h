// Helpers for tests that draw whole frames on an offscreen canvas: reading pixels
// as facts (background, white, text), comparing two frames and keeping both side by
// side when they differ, and the game states the frame tests (and the README
// screenshot) show. No test framework here: benchmarks include it too.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ofApp.h"
#include "ofKitTesting.h"

namespace testing_support {

// The kit clears every frame to this grey, fully opaque (RGBA, red in the top byte).
constexpr uint32_t backgroundPixel = 0x3C3C3CFF;
constexpr uint32_t whitePixel = 0xFFFFFFFF;

// A frame's pixels in one number (FNV-1a over the RGBA words), for frames recorded
// from earlier code that must come out the same to the pixel.
inline uint64_t pixelHash(const std::vector<uint32_t>& pixels)
{
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t pixel : pixels) {
        hash ^= pixel;
        hash *= 1099511628211ull;
    }
    return hash;
}

// One frame's pixels, read once so that scanning regions stays cheap.
struct FrameSnapshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    explicit FrameSnapshot(const ofCanvas& canvas)
        : width(canvas.width()), height(canvas.height()), pixels(canvas.pixels()) {}

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Text is drawn white over the grey background, so its pixels are light greys
    // with equal channels; pictures rarely are.
    bool isTextPixel(int x, int y) const
    {
        uint32_t p = at(x, y);
        int r = p >> 24, g = (p >> 16) & 255, b = (p >> 8) & 255;
        return r == g && g == b && r >= 160;
    }

    // Counts over the half-open box [x0, x1) x [y0, y1), clipped to the frame.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const
    {
        int found = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                found += test(x, y) ? 1 : 0;
        return found;
    }

    int textPixels(int x0, int y0, int x1, int y1) const
    {
        return count(x0, y0, x1, y1, [this](int x, int y) { return isTextPixel(x, y); });
    }

    int nonBackgroundPixels(int x0, int y0, int x1, int y1) const
    {
        return count(x0, y0, x1, y1, [this](int x, int y) { return at(x, y) != backgroundPixel; });
    }
};

// Where a frame is kept for a person to look at: the test's working directory,
// which is the build tree.
inline std::string savedFramePath(const std::string& name)
{
    return (std::filesystem::current_path() / (name + ".png")).string();
}

// Where two frames differ is marked in this colour on the third panel of a saved pair.
constexpr uint32_t differencePixel = 0xFF00FFFF;

// One PNG holding the actual frame, the expected frame and their differences, left to
// right with a black gap between; returns its path, or "" if it could not be written.
inline std::string saveSideBySide(const std::string& name, const FrameSnapshot& actual,
                                  const FrameSnapshot& expected)
{
    const int gap = 8, panelWidth = std::max(actual.width, expected.width);
    const int width = 3 * panelWidth + 2 * gap, height = std::max(actual.height, expected.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!surface)
        return "";
    SDL_FillRect(surface, nullptr, 0x000000FF);
    auto put = [surface](int x, int y, uint32_t colour) {
        static_cast<uint32_t*>(surface->pixels)[static_cast<size_t>(y) * (surface->pitch / 4) + x] = colour;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < panelWidth; ++x) {
            bool inActual = x < actual.width && y < actual.height;
            bool inExpected = x < expected.width && y < expected.height;
            if (inActual)
                put(x, y, actual.at(x, y));
            if (inExpected)
                put(panelWidth + gap + x, y, expected.at(x, y));
            if (inActual != inExpected || (inActual && actual.at(x, y) != expected.at(x, y)))
                put(2 * (panelWidth + gap) + x, y, differencePixel);
        }
    std::string path = savedFramePath(name + "-actual-expected-difference");
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved)
        return "";
    std::fprintf(stderr, "frames kept side by side (actual, expected, difference): %s\n", path.c_str());
    return path;
}

struct FrameComparison {
    int differing = 0;     // pixels of the box that differ (all of it if the sizes differ)
    std::string savedTo;   // the side-by-side picture, written only when they differ
};

// Compares the half-open box [x0, x1) x [y0, y1) of two frames; when any pixel differs
// both frames are kept side by side under `name` for a person to look at.
inline FrameComparison compareFrames(const std::string& name, const FrameSnapshot& actual,
                                     const FrameSnapshot& expected, int x0, int y0, int x1, int y1)
{
    FrameComparison result;
    if (actual.width != expected.width || actual.height != expected.height)
        result.differing = std::max(actual.width * actual.height, expected.width * expected.height);
    else
        result.differing = actual.count(x0, y0, x1, y1,
                                        [&](int x, int y) { return actual.at(x, y) != expected.at(x, y); });
    if (result.differing > 0)
        result.savedTo = saveSideBySide(name, actual, expected);
    return result;
}

inline FrameComparison compareFrames(const std::string& name, const FrameSnapshot& actual,
                                     const FrameSnapshot& expected)
{
    return compareFrames(name, actual, expected, 0, 0, actual.width, actual.height);
}

// Three moments of a journey, set directly so the frames do not depend on chance.
inline void showStartOfJourney(ofApp& app)
{
    app.starSystemIndex = 0;
    app.starSystemName.clear();
}

inline void showMidJourney(ofApp& app)
{
    app.starSystemIndex = 5;
    app.starSystemName = "Star System 4821.250000";
    app.collectionBay = {{"Glorp", 2},
                         {"Xal'thuun, Keeper of the Seventeen Silent Moons of Orrindal Prime", 6}};
    app.storage = {{"Vexa", 3}, {"Empty", 0}, {"Mimblewick the Unending Wanderer of Nine Suns", 4}, {"Quarr", 9}};
    app.playerScore = -1;
    app.aiScores[0] = 2;
    app.aiScores[1] = 5;
    app.aiScores[2] = 1;
    app.ejectNotice = "Ejecting item from Storage 3 to make space...";
}

// Players 2 and 3 share the best score.
inline void showEndOfJourneyWithTie(ofApp& app)
{
    app.starSystemIndex = 9;
    app.starSystemName = "Star System 1234.560059";
    app.collectionBay = {{"Glorp", 2}};
    app.storage = {{"Vexa", 3}, {"Quarr", 4}};
    app.playerScore = 2;
    app.aiScores[0] = 5;
    app.aiScores[1] = 5;
    app.aiScores[2] = 0;
}

}  // namespace testing_support
