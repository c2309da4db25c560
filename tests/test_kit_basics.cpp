// The kit's small pieces: the random function's bounds, the strict rectangle
// test, the log's line format, and which canvas drawing goes to.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "ofKitTesting.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofRectangle.h"
#include "testSupport.h"

TEST(Random, TruncatedDrawsStayInsideTheirBoundsAndCoverThem)
{
    struct Case {
        float lo, hi;
        int lowest, highest;
    };
    // Alien types, drifts, name indices of a three-name list, and name numbers.
    const Case cases[] = {{1, 10, 1, 9}, {-3, 3, -2, 2}, {0, 3, 0, 2}, {1000, 9999, 1000, 9998}};
    ofSeedRandom(7);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 200000; ++i) {
            float value = ofRandom(c.lo, c.hi);
            ASSERT_LT(value, c.hi);
            ASSERT_GE(value, c.lo);
            if (c.lo < 0)
                ASSERT_GT(value, c.lo);
            seen[static_cast<int>(value)]++;
        }
        EXPECT_EQ(seen.begin()->first, c.lowest) << c.lo << ".." << c.hi;
        EXPECT_EQ(seen.rbegin()->first, c.highest) << c.lo << ".." << c.hi;
    }
}

TEST(Random, DriftIsZeroAThirdOfTheTimeAndSeededRunsRepeat)
{
    ofSeedRandom(11);
    std::map<int, int> drift;
    const int draws = 300000;
    for (int i = 0; i < draws; ++i)
        drift[static_cast<int>(ofRandom(-3, 3))]++;
    EXPECT_NEAR(drift[0] / double(draws), 1.0 / 3, 0.01);
    for (int d : {-2, -1, 1, 2})
        EXPECT_NEAR(drift[d] / double(draws), 1.0 / 6, 0.01) << d;

    ofSeedRandom(42);
    float first = ofRandom(0, 1);
    ofSeedRandom(42);
    EXPECT_EQ(ofRandom(0, 1), first);
}

TEST(Rectangle, InsideIsStrictOnEveryEdge)
{
    const ofRectangle slot(480, 619, 480, 480);
    struct Point {
        float x, y;
        bool inside;
    };
    const Point points[] = {
        {481, 620, true},   {959, 1098, true}, {480, 700, false}, {960, 700, false},
        {700, 619, false},  {700, 1099, false}, {479.5f, 700, false}, {480.5f, 700, true},
    };
    for (const Point& p : points)
        EXPECT_EQ(slot.inside(p.x, p.y), p.inside) << p.x << ", " << p.y;

    // A rectangle of negative size covers the same ground as its normalised twin.
    const ofRectangle flipped(960, 1099, -480, -480);
    EXPECT_TRUE(flipped.inside(700, 700));
    EXPECT_FALSE(flipped.inside(960, 700));
    EXPECT_FALSE(ofRectangle(0, 0, 0, 0).inside(0, 0));
}

TEST(Log, LinesAreTaggedWithLevelAndModule)
{
    testing_support::LogCapture log;
    ofLogError("ofImage", "loadImage(): couldn't load image from \"x.jpg\"");
    ofLogWarning("ofSoundPlayer", "no device");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "[error] ofImage: loadImage(): couldn't load image from \"x.jpg\"");
    EXPECT_EQ(log.lines()[1], "[warning] ofSoundPlayer: no device");
}

TEST(Graphics, FillModeIsKeptUntilChangedAndDrawingWithoutATargetIsHarmless)
{
    ofFill();
    EXPECT_TRUE(ofGetFill());
    ofNoFill();
    EXPECT_FALSE(ofGetFill());
    ofDrawRectangle(0, 0, 10, 10);   // no canvas or window: nothing to draw on
    EXPECT_FALSE(ofGetFill());
    ofFill();
}

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0x3C3C3CFF;

// Fills one pixel white on whatever is current and says whether canvas got it.
bool drawsOn(const ofCanvas& canvas, int x, int y)
{
    ofFill();
    ofDrawRectangle(static_cast<float>(x), static_cast<float>(y), 1, 1);
    return canvas.pixel(x, y) == kWhite;
}

}  // namespace

TEST(Canvas, AnInnerCanvasGivesDrawingBackToTheOneItReplaced)
{
    ofCanvas outer(10, 6);
    outer.beginFrame();
    {
        ofCanvas inner(4, 4);
        inner.beginFrame();
        EXPECT_EQ(ofGetWidth(), 4);
        EXPECT_TRUE(drawsOn(inner, 2, 2));
        EXPECT_EQ(outer.pixel(2, 2), kGrey);
    }
    EXPECT_EQ(ofGetWidth(), 10);
    EXPECT_EQ(ofGetHeight(), 6);
    EXPECT_TRUE(drawsOn(outer, 8, 4));
}

TEST(Canvas, CanvasesEndingOutOfOrderLeaveDrawingWithTheLatestAlive)
{
    auto first = std::make_unique<ofCanvas>(10, 10);
    auto second = std::make_unique<ofCanvas>(5, 5);
    second->beginFrame();
    first.reset();
    EXPECT_EQ(ofGetWidth(), 5);
    EXPECT_TRUE(drawsOn(*second, 1, 1));
    second.reset();
    EXPECT_EQ(ofGetWidth(), 0);   // the first is gone too: nothing to come back to
    ofDrawRectangle(0, 0, 1, 1);
}

// A reset forgets what tests set, in every floor's part of the kit's state, yet a
// texture made before it keeps an id no later texture gets: a draw list compares frames
// by those ids.
TEST(KitReset, ForgetsSettingsButNeverReusesIds)
{
    ofSetDataPathRoot("elsewhere");
    int logged = 0;
    ofSetLogSink([&logged](ofLogLevel, const std::string&) { ++logged; });
    ofSeedRandom(1);
    const float afterSeed = ofRandom(0, 1);
    ofNoFill();
    ofCanvas before(4, 4);
    ofTextureSlot slot;
    ASSERT_NE(slot.get([](SDL_Renderer* r, uint32_t f) { return SDL_CreateTexture(r, f, SDL_TEXTUREACCESS_STATIC, 1, 1); }), nullptr);
    const uint64_t oldId = slot.id();
    ofImages().files.emplace_back();
    ofFonts().fonts[ofFontKey{}];
    ofSoundKit().waitingForGesture = true;
    ofSpeechKit().controlsShown = "50\x1f-\x1fSlot 2: Korr (3)\x1e";
    ofWindowKit().view.design.width = 640;
    ofWindowKit().defaultIconOwed = true;

    ofResetKit();

    EXPECT_TRUE(ofImages().files.empty());
    EXPECT_TRUE(ofFonts().fonts.empty());
    EXPECT_FALSE(ofSoundKit().waitingForGesture);
    EXPECT_TRUE(ofSpeechKit().controlsShown.empty());
    EXPECT_EQ(ofWindowKit().view.design.width, 0);
    EXPECT_FALSE(ofWindowKit().defaultIconOwed);

    EXPECT_NE(ofGetDataPathRoot(), "elsewhere");
    EXPECT_TRUE(ofGetFill());
    EXPECT_EQ(ofGetWidth(), 0) << "no drawing target survives a reset";
    ofLogNotice("test", "to standard error, not to the old sink");
    EXPECT_EQ(logged, 0);
    EXPECT_NE(ofRandom(0, 1), afterSeed) << "the generator starts from its default seed, not the test's";
    ofCanvas after(4, 4);
    ofTextureSlot fresh;
    ASSERT_NE(fresh.get([](SDL_Renderer* r, uint32_t f) { return SDL_CreateTexture(r, f, SDL_TEXTUREACCESS_STATIC, 1, 1); }), nullptr);
    EXPECT_GT(fresh.id(), oldId);
}
