// The draw list the run loop decides by: a recorded frame draws the same pixels as
// drawing at once, the same frame recorded twice is one list, and every change a player
// could see (a replaced picture, a moved rectangle, a changed text) makes another.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frameSupport.h"
#include "imageSupport.h"
#include "ofApp.h"
#include "ofKitTesting.h"
#include "testSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::kBlue;
using testing_support::kRed;

ofDrawList record(const std::function<void()>& draw)
{
    ofDrawList list;
    ofBeginRecording(list);
    draw();
    ofEndRecording();
    return list;
}

// ---- Kit: rectangles and pictures ----------------------------------------------------

class KitDrawList : public ::testing::Test {
protected:
    void SetUp() override { ofSetDataPathRoot(scratch.path().string()); }
    void TearDown() override
    {
        ofFill();
        ofSetDataPathRoot("");
    }

    testing_support::ScratchDir scratch;
    ofCanvas canvas{8, 8};
};

TEST_F(KitDrawList, SameDrawingIsTheSameFrameAndEveryVisibleChangeIsNot)
{
    testing_support::writePng(scratch.path() / "red.png", 2, 2, kRed);
    testing_support::writePng(scratch.path() / "blue.png", 2, 2, kBlue);
    auto picture = [](const char* name, float x) {
        ofImage image;
        image.load(name);
        image.draw(x, 1);
    };
    auto frame = [&](float rectX, bool fill, const char* name, float pictureX) {
        return record([&] {
            fill ? ofFill() : ofNoFill();
            ofDrawRectangle(rectX, 4, 2, 2);
            picture(name, pictureX);
        });
    };
    const ofDrawList base = frame(1, true, "red.png", 0);
    EXPECT_TRUE(frame(1, true, "red.png", 0).sameFrameAs(base));
    struct Change {
        const char* what;
        ofDrawList list;
    };
    const Change changes[] = {
        {"moved rectangle", frame(2, true, "red.png", 0)},
        {"outline instead of fill", frame(1, false, "red.png", 0)},
        {"other picture", frame(1, true, "blue.png", 0)},
        {"moved picture", frame(1, true, "red.png", 0.5f)},
    };
    for (const Change& change : changes)
        EXPECT_FALSE(change.list.sameFrameAs(base)) << change.what;
}

// The picture's block, and with it the texture, would die before the frame is drawn:
// the picture is dropped and its file's cache entry goes when the file does.
TEST_F(KitDrawList, APictureDroppedBeforeTheListIsDrawnStillShows)
{
    testing_support::writePng(scratch.path() / "red.png", 2, 2, kRed);
    ofDrawList list = record([] {
        ofImage image;
        image.load("red.png");
        image.draw(3, 3);
    });
    fs::remove(scratch.path() / "red.png");
    {
        testing_support::LogCapture quiet;
        EXPECT_FALSE(ofImage().load("red.png"));
    }
    canvas.beginFrame();
    ofDrawListOn(list, ofGetRenderContext().target.renderer);
    EXPECT_EQ(canvas.pixel(3, 3), kRed);
    EXPECT_EQ(canvas.pixel(0, 0), testing_support::backgroundPixel);
}

// A canvas made while a frame is recorded is drawn into at once, not into the frame.
TEST_F(KitDrawList, OnlyTheTargetRecordedFromGoesIntoTheList)
{
    canvas.beginFrame();
    ofDrawList list;
    ofBeginRecording(list);
    ofDrawRectangle(0, 0, 1, 1);
    {
        ofCanvas inner(4, 4);
        inner.beginFrame();
        ofDrawRectangle(1, 1, 2, 2);
        EXPECT_EQ(inner.pixel(1, 1), testing_support::whitePixel);
    }
    ofDrawRectangle(5, 5, 1, 1);
    ofEndRecording();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[1].destination.x, 5.f);
    EXPECT_EQ(canvas.pixel(5, 5), testing_support::backgroundPixel) << "recorded, not drawn yet";
}

// A freed texture's address may come back for new pixels; its id never does.
TEST_F(KitDrawList, ATextureMadeAgainHasANewId)
{
    ofTextureSlot slot;
    auto make = [](SDL_Renderer* renderer, uint32_t format) {
        return SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, 4, 4);
    };
    ASSERT_NE(slot.get(make), nullptr);
    const uint64_t first = slot.id();
    slot.release();
    EXPECT_EQ(slot.id(), 0u);
    ASSERT_NE(slot.get(make), nullptr);
    EXPECT_NE(slot.id(), 0u);
    EXPECT_NE(slot.id(), first);
}

// ---- The game's frames -----------------------------------------------------------

class GameDrawList : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::copy(testing_support::useRealData(), data.path(), fs::copy_options::recursive);
        ofSetDataPathRoot(data.path().string());
        app.setup();
        testing_support::showMidJourney(app);
    }
    void TearDown() override { ofSetDataPathRoot(""); }

    ofDrawList recordGame() { return record([this] { app.draw(); }); }

    testing_support::ScratchDir data;
    ofCanvas canvas{1920, 1080};
    ofApp app;
};

// The run loop shows recorded frames only, so they must be pixel for pixel the frames
// drawn at once.
TEST_F(GameDrawList, ARecordedFrameDrawsTheSamePixelsAsDrawingAtOnce)
{
    const std::function<void(ofApp&)> states[] = {testing_support::showStartOfJourney,
                                                  testing_support::showMidJourney,
                                                  testing_support::showEndOfJourneyWithTie};
    for (const auto& show : states) {
        show(app);
        canvas.beginFrame();
        app.draw();
        const std::vector<uint32_t> direct = canvas.pixels();
        ofDrawListOn(recordGame(), ofGetRenderContext().target.renderer);
        EXPECT_TRUE(canvas.pixels() == direct) << "game state at star system " << app.starSystemIndex;
    }
}

TEST_F(GameDrawList, AStillGameRecordsTheSameFrameAgain)
{
    const ofDrawList first = recordGame();
    EXPECT_GT(first.commands.size(), 100u);
    EXPECT_TRUE(recordGame().sameFrameAs(first));
}

TEST_F(GameDrawList, ChangesAPlayerWouldSeeMakeAnotherFrame)
{
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"star system name", [this] { app.starSystemName = "Star System 4821.250001"; }},
        {"score", [this] { app.playerScore = 1; }},
        {"score picture replaced on disk",
         [this] { fs::copy_file(data.path() / "score1.jpg", data.path() / "score3.jpg",
                                fs::copy_options::overwrite_existing); }},
        // A narrower window makes narrower slots: the rectangles move and shrink.
        {"window width (slot rectangles move)",
         [] { ofGetRenderContext().target.logicalSize = {1600, 1080}; }},
    };
    for (const Change& change : changes) {
        const ofDrawList before = recordGame();
        change.make();
        const ofDrawList after = recordGame();
        EXPECT_FALSE(after.sameFrameAs(before)) << change.what;
        EXPECT_TRUE(recordGame().sameFrameAs(after)) << change.what << " then still";
    }
}

}  // namespace
