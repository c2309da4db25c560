// Whole frames drawn headless on the software renderer with the real content:
// the start screen, a journey in progress, the end screen with a tie, a missing
// score picture and windows too small for the layout. The checks are pixel facts
// that only the right drawing produces, and whole frames against their goldens; a
// frame that fails a fact is saved as a PNG, one that strays beside what it should be.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frameSupport.h"
#include "goldenSupport.h"
#include "imageSupport.h"
#include "layout.h"
#include "ofApp.h"
#include "presentation.h"
#include "testSupport.h"
#include "textWrap.h"

namespace {

using testing_support::FrameSnapshot;
using testing_support::backgroundPixel;
using testing_support::whitePixel;

class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ofSeedRandom(20261215);
        testing_support::loadRealContent(app);
    }

    // A frame that failed a pixel fact has no expected frame to stand beside: keep it alone.
    void TearDown() override
    {
        if (HasFailure() && canvas)
            canvas->savePng(testing_support::savedFramePath(frameName));
        ofSetDataPathRoot("");
    }

    FrameSnapshot drawFrame(const std::string& name, int width = 1920, int height = 1080)
    {
        frameName = name;
        canvas.reset();   // one drawing target at a time
        canvas = std::make_unique<ofCanvas>(width, height);
        canvas->beginFrame();
        app.draw();
        return FrameSnapshot(*canvas);
    }

    // The same size of frame with one text alone on it, for comparing a band.
    FrameSnapshot drawTextAlone(const ofTrueTypeFont& font, const std::string& text, float x, float y)
    {
        int width = canvas->width(), height = canvas->height();
        canvas.reset();
        canvas = std::make_unique<ofCanvas>(width, height);
        canvas->beginFrame();
        font.drawString(text, x, y);
        return FrameSnapshot(*canvas);
    }

    ofApp app;
    std::unique_ptr<ofCanvas> canvas;
    std::string frameName;
};

// A slot's left edge is a white outline wherever nothing is written over it.
void expectWhiteColumn(const FrameSnapshot& frame, int x, int fromY)
{
    int white = frame.count(x, fromY, x + 1, frame.height,
                            [&frame](int px, int py) { return frame.at(px, py) == whitePixel; });
    EXPECT_EQ(white, frame.height - fromY) << "outline column x = " << x;
}

// The band of the frame where the text lies is the text drawn alone, to the pixel.
void expectBandIsTextAlone(const std::string& name, const FrameSnapshot& frame, const FrameSnapshot& alone,
                           int top, int bottom)
{
    auto band = testing_support::compareFrames(name, frame, alone, 0, top, frame.width, bottom);
    EXPECT_TRUE(band.matches) << name << ": " << band.differing << " pixels differ; see " << band.savedTo;
}

TEST_F(Frame, HeaderLinesReadExactly)
{
    struct JourneyCase {
        int starSystemIndex;
        const char* text;
    };
    for (JourneyCase c : {JourneyCase{0, "Start journey "}, JourneyCase{3, "Game Turn: 3 of 8 "},
                          JourneyCase{8, "Game Turn: 8 of 8 "}, JourneyCase{9, "End Journey "}}) {
        testing_support::showStartOfJourney(app);
        app.starSystemIndex = c.starSystemIndex;
        FrameSnapshot frame = drawFrame("journey_line");
        FrameSnapshot alone = drawTextAlone(app.smallFont, c.text, 10, 40);
        expectBandIsTextAlone("journey_line_" + std::to_string(c.starSystemIndex), frame, alone, 0, 47);
    }
    // The help line as keys and the mouse are told it (nothing was pressed on a gamepad),
    // with its "1-4" while all five digit keys store; and the scoring line tells the real
    // penalty for neighbours that do not match.
    FrameSnapshot frame = drawFrame("help_line");
    FrameSnapshot alone = drawTextAlone(app.smallFont,
        "Press 1-4 to assign alien to storage slots, 9 for next star system, 'm' toggles music, esc quits",
        10, 70);
    expectBandIsTextAlone("help_line", frame, alone, 47, 78);
    frame = drawFrame("scoring_line");
    alone = drawTextAlone(app.smallFont,
        "Score +2 for alien types that either match or are sequential in adjacent storage slots; "
        "non-matching neighbors score -2 ", 10, 100);
    expectBandIsTextAlone("scoring_line", frame, alone, 78, 110);
}

// The help line speaks of the hand that plays: keys and mouse, taps, a gamepad's buttons;
// the designed frame reads each exactly, inside the window.
const struct {
    ofInputKind input;
    const char* help;
} helpCases[] = {
    {OF_INPUT_KEYS_AND_MOUSE,
     "Press 1-4 to assign alien to storage slots, 9 for next star system, 'm' toggles music, esc quits"},
    {OF_INPUT_TOUCH, "Tap a slot to store the alien, Tap Next Turn to travel on, or the Throw away or Music button"},
    {OF_INPUT_GAMEPAD, "A stores in the selected slot, B travels on, X throws away, Back toggles music"},
};

TEST_F(Frame, HelpLineFollowsTheInputInUse)
{
    testing_support::showMidJourney(app);
    for (const auto& c : helpCases) {
        SCOPED_TRACE(c.help);
        ofKit().window.lastInput = c.input;
        FrameSnapshot frame = drawFrame("help_line");
        FrameSnapshot alone = drawTextAlone(app.smallFont, c.help, 10, 70);
        expectBandIsTextAlone("help_line_" + std::to_string(c.input), frame, alone, 48, 78);
        EXPECT_LE(app.smallFont.getStringBoundingBox(c.help, 10, 70).getRight(), 1920.0f);
    }
}

TEST_F(Frame, StartScreen)
{
    testing_support::showStartOfJourney(app);
    FrameSnapshot frame = drawFrame("start_screen");

    EXPECT_EQ(frame.at(1900, 20), backgroundPixel);
    EXPECT_GT(frame.textPixels(10, 15, 300, 46), 100) << "journey line";
    EXPECT_GT(frame.textPixels(10, 45, 1400, 76), 500) << "help line";
    EXPECT_GT(frame.textPixels(10, 140, 400, 166), 100) << "Collection Bay: Empty";
    // No star system yet and no eject notice: the header's right side and the band
    // between the scoring line and the Collection Bay stay untouched.
    EXPECT_EQ(frame.nonBackgroundPixels(300, 0, 1920, 48), 0);
    EXPECT_EQ(frame.nonBackgroundPixels(0, 110, 1430, 136), 0);
    expectWhiteColumn(frame, 480, 720);
    expectWhiteColumn(frame, 960, 720);
    EXPECT_EQ(app.slotRects.size(), 5u);
    // Score pictures: 304 square from y 263, the first cut at the window's left edge.
    for (int left : {-28, 352, 732, 1112}) {
        SCOPED_TRACE("picture at x " + std::to_string(left));
        EXPECT_NE(frame.at(std::max(left, 0), 500), backgroundPixel);
        EXPECT_NE(frame.at(left + 303, 500), backgroundPixel);
        EXPECT_EQ(frame.at(left + 304, 500), backgroundPixel);
        EXPECT_NE(frame.at(left + 150, 263), backgroundPixel);
        EXPECT_EQ(frame.at(left + 150, 262), backgroundPixel);
        EXPECT_NE(frame.at(left + 150, 566), backgroundPixel);
        EXPECT_EQ(frame.at(left + 150, 567), backgroundPixel);
    }
    EXPECT_EQ(frame.at(351, 500), backgroundPixel);
}

TEST_F(Frame, MidJourneyWithWrappedNameAndStoredAliens)
{
    testing_support::showMidJourney(app);
    const std::string bayText = "Collection Bay: " + app.collectionBay.back().name + " (6)";
    ASSERT_GT(app.smallFont.stringWidth(bayText), 960.0f) << "the name must be long enough to wrap";
    FrameSnapshot frame = drawFrame("mid_journey");
    if (const char* path = std::getenv("COLLECTION_BAY_WRITE_SCREENSHOT"))
        EXPECT_TRUE(canvas->savePng(path)) << path;

    EXPECT_GT(frame.textPixels(10, 15, 300, 46), 100) << "journey line";
    int nameWidth = static_cast<int>(app.smallFont.stringWidth(app.starSystemName));
    int nameX = starSystemNameX(1920, app.smallFont.stringWidth(app.starSystemName));
    EXPECT_GT(frame.textPixels(nameX, 15, nameX + nameWidth, 46), 100) << "star system name";
    EXPECT_EQ(frame.nonBackgroundPixels(nameX + nameWidth + 5, 0, 1920, 60), 0);
    EXPECT_GT(frame.textPixels(10, 110, 700, 136), 100) << "eject notice";
    // The bay line breaks at 960: a second line below, nothing to the right of the limit.
    EXPECT_GT(frame.textPixels(10, 170, 960, 196), 100) << "second line of the Collection Bay";
    EXPECT_EQ(frame.nonBackgroundPixels(961, 136, 1430, 200), 0);
    EXPECT_EQ(frame.at(1800, 120), backgroundPixel);
    expectWhiteColumn(frame, 480, 760);
    expectWhiteColumn(frame, 960, 760);
}

TEST_F(Frame, EndScreenWithTieChangesOnlyHeaderLabelsAndButton)
{
    testing_support::showEndOfJourneyWithTie(app);
    app.starSystemIndex = 8;
    FrameSnapshot journey = drawFrame("last_star_system");
    app.starSystemIndex = 9;
    FrameSnapshot end = drawFrame("end_screen_tie");

    EXPECT_GT(end.textPixels(10, 15, 300, 46), 100) << "journey line";
    EXPECT_EQ(end.nonBackgroundPixels(0, 136, 1430, 176), 0) << "no Collection Bay on the end screen";
    // The winner line names players 2 and 3: text runs past where "Player 2 " ends.
    const float lineStart = 192;
    float oneName = app.bannerFont.stringWidth("WINNER: Player 2 ");
    float twoNames = app.bannerFont.stringWidth("WINNER: Player 2 Player 3 ");
    EXPECT_GT(end.textPixels(192, 176, static_cast<int>(lineStart + oneName), 226), 500);
    EXPECT_GT(end.textPixels(static_cast<int>(lineStart + oneName) + 5, 176,
                             static_cast<int>(lineStart + twoNames), 226), 300) << "second winner";
    EXPECT_EQ(end.nonBackgroundPixels(static_cast<int>(lineStart + twoNames) + 5, 176, 1430, 226), 0);

    // Scores 2, 5, 5, 0: each player's label changes pixels over its own picture.
    PlayerRow row = playerRowGeometry(1920, 1080);
    const char* results[4] = {"LOSER", "WINNER", "WINNER", "LOSER"};
    std::vector<ofRectangle> changed = {{0, 0, 400, 50}, {0, 136, 1440, 100}, {1440, 138, 480, 480}};
    for (int k = 0; k < 4; ++k) {
        int x = resultLabelX(row, k, app.largeFont.stringWidth(results[k]));
        int y = resultLabelY(row, app.largeFont.stringHeight(results[k]));
        ofRectangle box = app.largeFont.getStringBoundingBox(results[k], static_cast<float>(x), static_cast<float>(y));
        auto differs = [&](int px, int py) { return journey.at(px, py) != end.at(px, py); };
        EXPECT_GT(end.count(static_cast<int>(box.getLeft()), static_cast<int>(box.getTop()),
                            static_cast<int>(box.getRight()) + 1, static_cast<int>(box.getBottom()) + 1, differs),
                  50) << results[k] << " over picture " << k + 1;
        changed.push_back(ofRectangle(box.x - 2, box.y - 2, box.width + 4, box.height + 4));
    }
    int elsewhere = end.count(0, 0, 1920, 1080, [&](int px, int py) {
        if (journey.at(px, py) == end.at(px, py))
            return false;
        for (const auto& area : changed)
            if (px >= area.getLeft() && px < area.getRight() && py >= area.getTop() && py < area.getBottom())
                return false;
        return true;
    });
    EXPECT_EQ(elsewhere, 0) << "pixels changed outside the header, the labels and the turn button";
}

// A gamepad's selection frames the selected slot or the turn button, inside its square,
// and nothing else; without a gamepad in use the frame is as it always was.
TEST_F(Frame, GamepadSelectionFramesOnlyTheSelectedSquare)
{
    testing_support::showStartOfJourney(app);
    FrameSnapshot plain = drawFrame("without_gamepad");
    const ClickTargets targets = designedLayout(1920, 1080, ofApp::storageSlotCount, app.smallFont.getLineHeight(),
                                                app.bannerFont.getStringBoundingBox(newGameCaption, 0, 0))
                                     .targets;
    const TurnButton& turn = targets.turnButton;
    const ofRectangle button(static_cast<float>(turn.x), static_cast<float>(turn.y), static_cast<float>(turn.size),
                             static_cast<float>(turn.size));
    for (int selection : {1, 3, ofApp::turnButtonSelection}) {
        SCOPED_TRACE(selection);
        app.gamepadInUse = true;
        app.gamepadSelection = selection;
        FrameSnapshot selected = drawFrame("gamepad_selection_" + std::to_string(selection));
        const ofRectangle square =
            selection == ofApp::turnButtonSelection ? button : targets.slots[selection - 1];
        const int left = static_cast<int>(square.x), top = static_cast<int>(square.y);
        const int right = left + static_cast<int>(square.width), bottom = top + static_cast<int>(square.height);
        auto inBand = [&](int px, int py) {
            return px < left + 8 || px >= right - 8 || py < top + 8 || py >= bottom - 8;
        };
        EXPECT_EQ(selected.count(left, top, right, bottom,
                                 [&](int px, int py) { return inBand(px, py) && selected.at(px, py) != whitePixel; }),
                  0) << "the band inside the square is white";
        EXPECT_EQ(selected.count(0, 0, 1920, 1080, [&](int px, int py) {
                      const bool inside = px >= left && px < right && py >= top && py < bottom;
                      return selected.at(px, py) != plain.at(px, py) && !(inside && inBand(px, py));
                  }),
                  0) << "pixels changed outside the band";
    }
    app.gamepadInUse = false;
    FrameSnapshot again = drawFrame("gamepad_put_away");
    EXPECT_EQ(again.count(0, 0, 1920, 1080, [&](int px, int py) { return again.at(px, py) != plain.at(px, py); }), 0);
}

TEST_F(Frame, MissingScorePictureLeavesAGapAndIsLoggedEveryFrame)
{
    namespace fs = std::filesystem;
    testing_support::ScratchDir data;
    for (const auto& entry : fs::directory_iterator(TEST_DATA_DIR))
        if (entry.path().filename() != "score5.jpg")
            fs::copy(entry.path(), data.path() / entry.path().filename(), fs::copy_options::recursive);
    testing_support::showMidJourney(app);
    // In a tall window the fifth picture lies clear of the turn button.
    FrameSnapshot complete = drawFrame("all_score_pictures", 1000, 2000);

    ofSetDataPathRoot(data.path().string());
    testing_support::LogCapture log;
    drawFrame("without_score5", 1000, 2000);
    FrameSnapshot missing = drawFrame("without_score5", 1000, 2000);

    EXPECT_EQ(log.countContaining("loadImage(): couldn't load image from "), 2);
    EXPECT_EQ(log.countContaining("score5.jpg\""), 2);
    PlayerRow row = playerRowGeometry(1000, 2000);
    ofRectangle fifth(static_cast<float>(scorePictureLeft(row, 4)), static_cast<float>(row.pictureTop),
                      static_cast<float>(row.pictureSize), static_cast<float>(row.pictureSize));
    auto differs = [&](int x, int y) { return complete.at(x, y) != missing.at(x, y); };
    auto inFifth = [&](int x, int y) { return fifth.inside(x + 0.5f, y + 0.5f); };
    EXPECT_GT(missing.count(0, 0, 1000, 2000, [&](int x, int y) { return inFifth(x, y) && differs(x, y); }),
              row.pictureSize * row.pictureSize / 2) << "the fifth picture is gone";
    EXPECT_EQ(missing.count(0, 0, 1000, 2000, [&](int x, int y) { return !inFifth(x, y) && differs(x, y); }), 0)
        << "everything else is drawn as with the picture";
}

bool insideFrame(const ofRectangle& r, int width, int height)
{
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
}

bool overlap(const ofRectangle& a, const ofRectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Frames too small for what they hold, mid-journey and on the end screen, with the game's
// content or without a font (every text then 0 high): the slots land where the frame
// drew them. In a window smaller than the designed layout, which is never clamped, they
// stand side by side from x 0, a quarter of the width each, however small; on a phone's
// surface the compact frame gives the first four slots places inside it, clear of one
// another and of the turn button, each with its outline drawn on the place a tap tests.
TEST(SmallFrames, SlotsLandWhereTheFrameDrawsThem)
{
    struct Case {
        ofSurface surface;   // of no size: the designed frame, in a window of width x height
        int width, height;
        bool content;
    };
    const Case cases[] = {
        {{}, 1, 1, true},   {{}, 3, 300, true},  {{}, 10, 10, true},   {{}, 24, 40, true},
        {{}, 30, 3, true},  {{}, 200, 150, true}, {{}, 200, 150, false},
        {{390, 844, 3.0}, 0, 0, false}, {{844, 390, 3.0}, 0, 0, false}, {{320, 568, 2.0}, 0, 0, true},
        {{568, 320, 2.0}, 0, 0, true},  {{390, 844, 3.0}, 0, 0, true},  {{1000, 568, 2.0}, 0, 0, true},
        // Surfaces below the compact scale floor, down to one pixel: the floor's frame.
        {{1, 1, 2.0}, 0, 0, true},      {{7, 3, 2.0}, 0, 0, false},     {{120, 40, 2.0}, 0, 0, true},
        {{320, 200, 2.0}, 0, 0, true},  {{33, 900, 2.0}, 0, 0, false},
    };
    ofApp withContent;
    testing_support::loadRealContent(withContent);
    for (const Case& c : cases) {
        for (bool endScreen : {false, true}) {
            ofApp empty;
            ofApp& app = c.content ? withContent : empty;
            app.surface = c.surface;
            const bool compact = c.surface.width > 0;
            SCOPED_TRACE(std::string(c.content ? "content, " : "no font, ") + (endScreen ? "end screen, " : "") +
                         (compact ? "surface " + std::to_string(c.surface.width) + "x" + std::to_string(c.surface.height)
                                  : "window " + std::to_string(c.width) + "x" + std::to_string(c.height)));
            if (endScreen)
                testing_support::showEndOfJourneyWithTie(app);
            else
                testing_support::showMidJourney(app);
            FrameSize size{c.width, c.height};
            if (compact)
                size = compactFrameFor(app, c.surface);
            ofCanvas canvas(size.width, size.height);
            canvas.beginFrame();
            app.draw();
            FrameSnapshot frame(canvas);
            ASSERT_TRUE(app.turnButtonRect) << "the frame recorded its turn button";
            if (!compact) {
                ASSERT_EQ(app.slotRects.size(), 5u);
                const float side = static_cast<float>(size.width / 4);
                for (size_t i = 0; i < 5; ++i) {
                    EXPECT_EQ(app.slotRects[i].x, side * i) << "slot " << i + 1;
                    EXPECT_EQ(app.slotRects[i].width, side) << "slot " << i + 1;
                    EXPECT_EQ(app.slotRects[i].height, side) << "slot " << i + 1;
                    EXPECT_EQ(app.slotRects[i].y, app.slotRects[0].y) << "slot " << i + 1;
                }
                continue;
            }
            ASSERT_EQ(app.slotRects.size(), 4u) << "slot 5 has no place: only its key reaches it";
            const TurnButton& button = *app.turnButtonRect;
            const ofRectangle turn(button.x, button.y, button.size, button.size);
            EXPECT_TRUE(insideFrame(turn, size.width, size.height));
            for (size_t i = 0; i < 4; ++i) {
                const ofRectangle& slot = app.slotRects[i];
                EXPECT_TRUE(insideFrame(slot, size.width, size.height)) << "slot " << i + 1;
                EXPECT_FALSE(overlap(slot, turn)) << "slot " << i + 1;
                for (size_t j = i + 1; j < 4; ++j)
                    EXPECT_FALSE(overlap(slot, app.slotRects[j])) << "slots " << i + 1 << " and " << j + 1;
                EXPECT_EQ(frame.at(static_cast<int>(slot.x), static_cast<int>(slot.y + slot.height / 2)), whitePixel)
                    << "slot " << i + 1 << "'s outline";
            }
        }
    }
}

// The real font and names with every picture one flat colour, of a size the frame
// never draws: whether each picture is resized and placed is plain to see, and the
// goldens stay small (the real pictures are star fields that hardly compress).
class GoldenFrame : public Frame {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        ofSeedRandom(20261215);
        fs::copy(testing_support::useRealData(), content.path(), fs::copy_options::recursive);
        writeFlatPictures();
        ofSetDataPathRoot(content.path().string());
        app.setup();
    }

    void writeFlatPictures() const
    {
        const uint32_t slotColours[] = {0x2E6FB0FF, 0x3F9A4CFF, 0xB0573AFF, 0x7E4FA8FF, 0xA89A2EFF};
        const uint32_t scoreColours[] = {0x1F4E79FF, 0x6B8E23FF, 0x8B3A62FF, 0x2F7F7FFF, 0x9C6B30FF};
        for (int i = 1; i <= 5; ++i) {
            testing_support::writeJpeg(content.path() / ("emptySlot" + std::to_string(i) + ".jpg"), 96, 96,
                                       slotColours[i - 1]);
            testing_support::writeJpeg(content.path() / ("score" + std::to_string(i) + ".jpg"), 96, 96,
                                       scoreColours[i - 1]);
        }
        testing_support::writeJpeg(content.path() / "turn.jpg", 96, 96, 0x5A2D82FF);
    }

    testing_support::ScratchDir content;
};

// A journey in progress and the end screen, and names long enough to wrap far past
// the bottom of the window in the bay and in all five slots. The huge names' frames
// were first recorded when every line of every name was built and drawn.
TEST_F(GoldenFrame, FramesDrawTheirGoldens)
{
    struct Case {
        const char* golden;
        void (*show)(ofApp&);
        std::string hugeName;   // given to the bay's newest alien and to five stored ones
    };
    const Case cases[] = {
        {"mid_journey", testing_support::showMidJourney, ""},
        {"end_screen_tie", testing_support::showEndOfJourneyWithTie, ""},
        {"huge_name_short_words", testing_support::showMidJourney, testing_support::repeatedText("ab ", 30000)},
        {"huge_name_blanks", testing_support::showMidJourney, std::string(30000, ' ')},
        {"huge_name_one_word", testing_support::showMidJourney, std::string(30000, 'W')},
        {"huge_name_accents_double_blanks_bearings", testing_support::showMidJourney,
         testing_support::repeatedText("Vo\xC3\xAF" "d  Wy jf ", 3000)},
    };
    for (const Case& c : cases) {
        app.ejectNotice.clear();   // a case shows the notice only if its own state sets it
        c.show(app);
        if (!c.hugeName.empty()) {
            app.collectionBay.back().name = c.hugeName;
            app.storage.assign(5, Alien{c.hugeName, 7});
        }
        auto golden = testing_support::compareWithGolden(c.golden, drawFrame(c.golden));
        EXPECT_TRUE(golden.matches) << c.golden << ": " << golden.differing << " pixels differ; see "
                                    << golden.savedTo;
    }
}

// A phone's or a small tablet's surface gets the compact frame, drawn here at its logical
// size: mid-journey in both orientations and on a tablet, and the end screen in portrait.
TEST_F(Frame, CompactFramesMatchTheirGoldens)
{
    struct Case {
        const char* golden;
        ofSurface surface;
        bool endScreen;
    };
    const Case cases[] = {
        {"compact_390x844", {390, 844, 1.0}, false},
        {"compact_844x390", {844, 390, 1.0}, false},
        {"compact_1024x768", {1024, 768, 1.0}, false},
        {"compact_390x844_end", {390, 844, 1.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        if (c.endScreen)
            testing_support::showEndOfJourneyWithTie(app);
        else
            testing_support::showMidJourney(app);
        app.surface = c.surface;
        FrameSize size = compactFrameSize(c.surface);
        auto golden = testing_support::compareWithGolden(c.golden, drawFrame(c.golden, size.width, size.height));
        EXPECT_TRUE(golden.matches) << golden.differing << " pixels differ; see " << golden.savedTo;
    }
}

// On a phone a tap lands where the frame drew what it taps: each slot's outline is drawn
// on the rectangle a tap inside stores into, and the turn button moves the journey on
// and, on the end screen, starts a new one.
TEST_F(Frame, CompactTapsLandWhereTheFrameDrewThem)
{
    for (ofSurface surface : {ofSurface{390, 788, 3.0}, ofSurface{700, 390, 3.0}}) {
        SCOPED_TRACE(std::to_string(surface.width) + "x" + std::to_string(surface.height));
        app.surface = surface;
        FrameSize size = compactFrameSize(surface);
        for (int slot = 1; slot <= 4; ++slot) {
            testing_support::showMidJourney(app);
            FrameSnapshot frame = drawFrame("compact_taps", size.width, size.height);
            ASSERT_EQ(app.slotRects.size(), 4u) << "slot 5 has no place: only its key reaches it";
            const ofRectangle& square = app.slotRects[slot - 1];
            int middleY = static_cast<int>(square.y + square.height / 2);
            EXPECT_EQ(frame.at(static_cast<int>(square.x), middleY), whitePixel) << "slot " << slot << "'s outline";
            Alien waiting = app.collectionBay.back();
            app.mousePressed(static_cast<int>(square.x + square.width / 2), middleY, 0);
            ASSERT_GE(app.storage.size(), static_cast<size_t>(slot));
            EXPECT_EQ(app.storage[slot - 1], waiting) << "slot " << slot;
            EXPECT_EQ(app.starSystemIndex, 6);
        }
        ASSERT_TRUE(app.turnButtonRect);
        EXPECT_FALSE(app.newGameRect) << "the compact frame's New Game is its turn button";
        int turnX = app.turnButtonRect->x + app.turnButtonRect->size / 2;
        int turnY = app.turnButtonRect->y + app.turnButtonRect->size / 2;
        app.mousePressed(turnX, turnY, 0);
        EXPECT_EQ(app.starSystemIndex, 7);
        testing_support::showEndOfJourneyWithTie(app);
        drawFrame("compact_taps_end", size.width, size.height);
        app.mousePressed(turnX, turnY, 0);
        EXPECT_EQ(app.starSystemIndex, 0) << "New Game on the turn button";
        EXPECT_TRUE(app.storage.empty());
    }
}

// Names wider than their slot, one long word, a word with a hyphen, a letter with an
// accent, in the narrow slots of the smallest phones either way round, are broken or
// shortened inside the slot: nothing is drawn in the gaps beside the slots.
TEST_F(Frame, LongWordsStayInsideTheirCompactSlots)
{
    for (ofSurface surface : {ofSurface{320, 568, 2.0}, ofSurface{360, 640, 2.0}, ofSurface{568, 320, 2.0},
                              ofSurface{640, 360, 2.0}}) {
        SCOPED_TRACE(std::to_string(surface.width) + "x" + std::to_string(surface.height));
        app.surface = surface;
        FrameSize size = compactFrameFor(app, surface);
        testing_support::showMidJourney(app);
        app.storage = {Alien{"Kragghaorrazzdrukdraghul", 7}, Alien{"Drukorrazz Drukdra-Ghul", 9},
                       Alien{"Kragadur Kraggh\xC3\xA2orrazz", 9}, Alien{"Wwwwwwwwwwwwwwwwwwww-Wwwwwwwwwwwwwww", 3}};
        app.emptySlotImages.clear();   // nothing but text and outlines in the slots
        FrameSnapshot frame = drawFrame("compact_long_words", size.width, size.height);
        ASSERT_EQ(app.slotRects.size(), 4u);
        for (const ofRectangle& slot : app.slotRects) {
            int top = static_cast<int>(slot.y), bottom = static_cast<int>(slot.y + slot.height);
            int right = static_cast<int>(slot.x + slot.width);
            EXPECT_EQ(frame.count(right + 1, top, right + compactGap, bottom,
                                  [&frame](int px, int py) { return frame.at(px, py) != backgroundPixel; }),
                      0) << "text right of the slot at x " << slot.x;
        }
    }
}

// A phone's header says the help of each input whole, every line inside the header and
// the header's rows, and the places below it stay put whichever input is in use.
TEST_F(Frame, CompactHelpFitsForEveryInput)
{
    testing_support::showMidJourney(app);
    for (ofSurface surface : {ofSurface{320, 568, 2.0}, ofSurface{360, 640, 3.0}, ofSurface{390, 844, 3.0},
                              ofSurface{568, 320, 2.0}, ofSurface{640, 360, 2.0}, ofSurface{844, 390, 3.0},
                              ofSurface{1024, 768, 2.0}}) {
        SCOPED_TRACE(std::to_string(surface.width) + "x" + std::to_string(surface.height));
        app.surface = surface;
        FrameSize size = compactFrameFor(app, surface);
        const double scale = compactLayoutScale(surface, size.width, size.height);
        std::optional<ClickTargets> first;
        for (const auto& c : helpCases) {
            SCOPED_TRACE(c.help);
            ofKit().window.lastInput = c.input;
            CompactLayout layout = compactLayoutOf(app, size.width, size.height, scale);
            EXPECT_TRUE(compactLayoutFits(layout, compactTextMeasures(app), scale));
            if (!first)
                first = layout.targets;
            EXPECT_EQ(layout.targets.slots, first->slots);
            EXPECT_EQ(layout.targets.turnButton.y, first->turnButton.y);
            const int width = static_cast<int>(layout.header.width);
            std::string help;
            for (const CompactHeaderLine& line : compactHeaderLines(app, width)) {
                EXPECT_LE(line.x + line.font->stringWidth(line.text), layout.header.width) << line.text;
                EXPECT_LE(line.top + line.font->getLineHeight(), layout.header.height) << line.text;
                if (line.font == &app.helpFont)
                    help += line.text;
            }
            // The help lines whole, then the scoring lines in the same font.
            const std::string expected = std::string(c.help) + " Score +2 ";
            EXPECT_EQ(help.substr(0, expected.size()), expected);
        }
    }
}

// At every phone's width the header keeps only rows that some state of the game shows:
// every name of the lists shows whole in the Collection Bay's rows, and the one that
// takes the most of them, under the longest notice, ends where the header ends.
TEST_F(Frame, CompactHeaderKeepsOnlyTheRowsItsTextsNeed)
{
    for (ofSurface surface : {ofSurface{320, 568, 2.0}, ofSurface{360, 640, 3.0}, ofSurface{390, 844, 3.0},
                              ofSurface{640, 360, 2.0}, ofSurface{1024, 768, 2.0}}) {
        SCOPED_TRACE(std::to_string(surface.width) + "x" + std::to_string(surface.height));
        testing_support::showMidJourney(app);
        app.surface = surface;
        FrameSize size = compactFrameFor(app, surface);
        CompactLayout layout = compactLayoutOf(app, size.width, size.height,
                                               compactLayoutScale(surface, size.width, size.height));
        const int width = static_cast<int>(layout.header.width);
        Alien longest;
        size_t mostLines = 0;
        for (const auto& [type, names] : app.alienNames)
            for (const std::string& name : names) {
                std::string text = "Collection Bay: " + name + " (" + std::to_string(type) + ")";
                size_t lines = wrapInsideWithFont(text, LineRoom{width}, app.smallFont).size();
                if (lines > mostLines)
                    mostLines = lines, longest = Alien{name, type};
            }
        ASSERT_GT(mostLines, 0u);
        app.collectionBay.back() = longest;
        app.ejectNotice = "Ejecting item from Storage 5 to make space...";
        std::vector<CompactHeaderLine> lines = compactHeaderLines(app, width);
        std::string bay;
        for (const CompactHeaderLine& line : lines)
            if (line.text.starts_with("Collection Bay") || !bay.empty())
                bay += line.text;
        EXPECT_EQ(bay, "Collection Bay: " + longest.name + " (" + std::to_string(longest.type) + ") ");
        const CompactHeaderLine& last = lines.back();
        EXPECT_FLOAT_EQ(last.top + last.font->getLineHeight(), compactHeaderHeight(app, width));
        EXPECT_GE(layout.header.height, compactHeaderHeight(app, width));
        EXPECT_LT(layout.header.height, compactHeaderHeight(app, width) + 1);
    }
}

// The slots and the turn button stay where the player last saw them: at the start, in
// the middle of a journey with a notice and a long name, and on the end screen; upright,
// sideways, and on a small phone sideways with the page's buttons beside the frame, whose
// texts run down the left.
TEST_F(Frame, CompactPlacesStayPutThroughTheJourney)
{
    for (ofSurface surface : {ofSurface{390, 788, 3.0}, ofSurface{688, 390, 3.0}, ofSurface{484, 360, 2.0}}) {
        SCOPED_TRACE(std::to_string(surface.width) + "x" + std::to_string(surface.height));
        app.surface = surface;
        // The frame is chosen at the start of a journey, as the game chooses it.
        app.starSystemIndex = 0;
        app.starSystemName.clear();
        FrameSize size = compactFrameFor(app, surface);
        const double scale = compactLayoutScale(surface, size.width, size.height);
        auto layoutNow = [&] { return compactLayoutOf(app, size.width, size.height, scale).targets; };
        ClickTargets start = layoutNow();
        testing_support::showMidJourney(app);
        ClickTargets middle = layoutNow();
        testing_support::showEndOfJourneyWithTie(app);
        app.aiScores[2] = 5;   // four winners: the longest winner line
        app.playerScore = 5;
        app.aiScores[0] = 5;
        ClickTargets end = layoutNow();
        for (const ClickTargets* later : {&middle, &end}) {
            EXPECT_EQ(later->slots, start.slots);
            EXPECT_EQ(later->turnButton.x, start.turnButton.x);
            EXPECT_EQ(later->turnButton.y, start.turnButton.y);
            EXPECT_EQ(later->turnButton.size, start.turnButton.size);
        }
    }
}

}  // namespace
