// Helpers for tests that draw whole frames on an offscreen canvas: reading pixels
// as facts (background, white, text), comparing two frames within a tolerance and
// keeping both side by side when they differ, and the game states the frame tests
// (and the README screenshot) show. No test framework here: benchmarks include it too.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ofApp.h"
#include "ofKitTesting.h"

namespace testing_support {

// The kit clears every frame to this grey, fully opaque (RGBA, red in the top byte).
constexpr uint32_t backgroundPixel = 0x3C3C3CFF;
constexpr uint32_t whitePixel = 0xFFFFFFFF;

// One frame's pixels, read once so that scanning regions stays cheap.
struct FrameSnapshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    explicit FrameSnapshot(const ofCanvas& canvas)
        : width(canvas.width()), height(canvas.height()), pixels(canvas.pixels()) {}
    FrameSnapshot(int w, int h, std::vector<uint32_t> all) : width(w), height(h), pixels(std::move(all)) {}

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

// How far a frame may stray from the one it is compared with: every channel of a
// pixel within `channel` of the other's, and at most `pixels` pixels beyond that.
struct PixelTolerance {
    int channel = 0;
    int pixels = 0;
};

inline bool withinChannels(uint32_t a, uint32_t b, int channel)
{
    for (int shift = 0; shift < 32; shift += 8) {
        int difference = static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
        if (difference > channel || difference < -channel)
            return false;
    }
    return true;
}

// Where two frames differ beyond the tolerance is marked in this colour on the third
// panel of a saved picture.
constexpr uint32_t differencePixel = 0xFF00FFFF;

// One PNG holding the expected frame, the actual frame and their differences, left to
// right with a black gap between; returns its path, or "" if it could not be written.
inline std::string saveSideBySide(const std::string& name, const FrameSnapshot& expected,
                                  const FrameSnapshot& actual, int channelTolerance = 0)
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
            bool inExpected = x < expected.width && y < expected.height;
            bool inActual = x < actual.width && y < actual.height;
            if (inExpected)
                put(x, y, expected.at(x, y));
            if (inActual)
                put(panelWidth + gap + x, y, actual.at(x, y));
            if (inActual != inExpected ||
                (inActual && !withinChannels(actual.at(x, y), expected.at(x, y), channelTolerance)))
                put(2 * (panelWidth + gap) + x, y, differencePixel);
        }
    std::string path = savedFramePath(name + "-expected-actual-difference");
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved)
        return "";
    std::fprintf(stderr, "frames kept side by side (expected, actual, difference): %s\n", path.c_str());
    return path;
}

struct FrameComparison {
    int differing = 0;     // pixels of the box beyond the channel tolerance (all if the sizes differ)
    bool matches = false;  // the same size, and no more differing pixels than tolerated
    std::string savedTo;   // the side-by-side picture, written only when they do not match
};

// Compares the half-open box [x0, x1) x [y0, y1) of two frames; when they do not match
// within the tolerance, both are kept side by side under `name` for a person to look at.
inline FrameComparison compareFrames(const std::string& name, const FrameSnapshot& actual,
                                     const FrameSnapshot& expected, int x0, int y0, int x1, int y1,
                                     PixelTolerance tolerance = {})
{
    FrameComparison result;
    bool sameSize = actual.width == expected.width && actual.height == expected.height;
    if (!sameSize)
        result.differing = std::max(actual.width * actual.height, expected.width * expected.height);
    else
        result.differing = actual.count(x0, y0, x1, y1, [&](int x, int y) {
            return !withinChannels(actual.at(x, y), expected.at(x, y), tolerance.channel);
        });
    result.matches = sameSize && result.differing <= tolerance.pixels;
    if (!result.matches)
        result.savedTo = saveSideBySide(name, expected, actual, tolerance.channel);
    return result;
}

inline FrameComparison compareFrames(const std::string& name, const FrameSnapshot& actual,
                                     const FrameSnapshot& expected, PixelTolerance tolerance = {})
{
    return compareFrames(name, actual, expected, 0, 0, actual.width, actual.height, tolerance);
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
