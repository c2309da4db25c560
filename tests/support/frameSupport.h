// Helpers for tests that draw whole frames on an offscreen canvas: reading pixels
// as facts (background, white, text), saving a frame to look at, and the game
// states the frame tests (and the README screenshot) show.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ofApp.h"
#include "ofCanvas.h"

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
