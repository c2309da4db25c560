// The rules of a journey: storage scoring, the turn engine and the input handlers.
// Every journey is driven from a fixed seed of the kit's random function. Keys and
// rules need no window; the mouse tests draw on nothing but take the window size
// from an offscreen canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <regex>

#include "ofApp.h"
#include "ofKitTesting.h"
#include "presentation.h"
#include "soundSupport.h"
#include "testSupport.h"

namespace {

using testing_support::atStarSystem;
using testing_support::filler;
using testing_support::storageOf;

std::string asFloatText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

// What one advance draws, in the order the engine must draw it, assuming no name lists.
struct AdvanceDraws {
    float systemNumber;
    int type;
    float nameNumber;
    int drifts[3];
};

AdvanceDraws drawAdvance(uint32_t seed)
{
    ofSeedRandom(seed);
    AdvanceDraws d{};
    d.systemNumber = ofRandom(1000, 9999);
    d.type = static_cast<int>(ofRandom(1, 10));
    d.nameNumber = ofRandom(1000, 9999);
    for (int& drift : d.drifts)
        drift = static_cast<int>(ofRandom(-3, 3));
    return d;
}

// The storage squares as a 1920x1080 frame records them.
std::vector<ofRectangle> slotRectsFor(const ofApp& app)
{
    float top = static_cast<float>(static_cast<int>(648.0f - app.smallFont.getLineHeight()));
    std::vector<ofRectangle> rects;
    for (int i = 0; i < 5; i++)
        rects.emplace_back(static_cast<float>(i * 480), top, 480.0f, 480.0f);
    return rects;
}

// What a drawn 1920x1080 frame records for presses: those squares, the turn button and
// the New Game area.
void recordFrameTargets(ofApp& app)
{
    ClickTargets targets = designedLayout(1920, 1080, 5, app.smallFont.getLineHeight(),
                                          app.bannerFont.getStringBoundingBox("New Game", 0, 0))
                               .targets;
    targets.slots = slotRectsFor(app);
    fitFrame(app, targets, 0, -1);
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { ofSeedRandom(12345); }

    // Moves on with '9'; a journey has ten indices, so more presses mean a broken advance.
    void advanceTo(int index)
    {
        for (int presses = 0; presses < 10 && app.starSystemIndex != index; presses++)
            app.keyPressed('9');
        ASSERT_EQ(app.starSystemIndex, index);
    }

    ofApp app;
};

// Presses are tested against the window size, which a canvas gives without a display.
class MouseTest : public CoreTest {
protected:
    ofCanvas canvas{1920, 1080};
};

// ---- Storage scoring ----

struct ScoreCase {
    std::vector<int> types;
    int expected;
};

TEST(StorageScore, TableOfStorages)
{
    const ScoreCase cases[] = {
        {{}, 0},
        {{0, 0, 7}, 0},              // a single alien after fillers
        {{3}, 0},
        {{5, 6, 9}, 0},              // +2 -2
        {{0, 0, 2}, 0},
        {{7, 0, 2}, 1},              // filler after a lone alien
        {{6, 0, 0, 3, 4}, 3},        // only the first filler scores
        {{2, 0, 8, 0, 5}, 2},
        {{4, 4, 5, 3, 9}, 0},        // +2 +2 -2 -2
        {{9, 1}, -2},                // no wrap from 9 to 1
        {{1, 9}, -2},
        {{5, 5, 9}, 0},
        {{4, 5, 0, 6}, 2},           // the filler follows a paired alien: no bonus
        {{3, 0}, 1},
        {{1, 3, 1, 3, 1}, -8},
        {{5, 5, 5, 5, 5}, 8},
        {{1, 2, 3, 2, 1}, 8},
        {{0, 0, 0, 0, 0}, 0},
        {{5, 5, 5, 5, 5, 1}, 8},     // only the game's five slots take part
    };
    for (const ScoreCase& c : cases)
        EXPECT_EQ(storageScore(storageOf(c.types)), c.expected) << "case " << ::testing::PrintToString(c.types);
}

TEST(StorageScore, NamesDoNotCount)
{
    EXPECT_EQ(storageScore({{"Empty", 0}, {"", 4}, {"Empty", 5}}), 2);   // 4 then 5: +2
}

// The turn engine sets the score to 0 before it asks for the storage's value.
TEST(UpdateScore, AddsTheStorageScoreToTheCurrentScore)
{
    ofApp app;
    app.storage = storageOf({7, 0, 2});
    app.playerScore = 3;
    app.updateScore();
    EXPECT_EQ(app.playerScore, 4);
}

// ---- Turn engine ----

TEST_F(CoreTest, AnAdvanceDrawsSystemTypeNameThenThreeDrifts)
{
    AdvanceDraws expected = drawAdvance(77);
    app.aiScores[0] = app.aiScores[1] = app.aiScores[2] = 3;
    ofSeedRandom(77);
    app.nextStarSystem();

    EXPECT_EQ(app.starSystemName, "Star System " + asFloatText(expected.systemNumber));
    ASSERT_EQ(app.collectionBay.size(), 1u);
    EXPECT_EQ(app.collectionBay.back().type, expected.type);
    EXPECT_EQ(app.collectionBay.back().name, "Alien " + asFloatText(expected.nameNumber));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(app.aiScores[i], 3 + expected.drifts[i]) << "player " << i + 2;
    EXPECT_EQ(app.starSystemIndex, 1);
}

TEST_F(CoreTest, NameListsGiveNamesByTypeAndAnEmptyListCountsAsNone)
{
    for (int type = 1; type <= 9; type++)
        app.alienNames[type] = {"A" + std::to_string(type), "B" + std::to_string(type), "C" + std::to_string(type)};
    ofSeedRandom(5);
    float systemNumber = ofRandom(1000, 9999);
    int type = static_cast<int>(ofRandom(1, 10));
    int index = static_cast<int>(ofRandom(0, 3));
    int firstDrift = static_cast<int>(ofRandom(-3, 3));
    app.aiScores[0] = 3;

    ofSeedRandom(5);
    app.nextStarSystem();
    EXPECT_EQ(app.starSystemName, "Star System " + asFloatText(systemNumber));
    EXPECT_EQ(app.collectionBay.back().name, std::string(1, "ABC"[index]) + std::to_string(type));
    EXPECT_EQ(app.collectionBay.back().type, type);
    EXPECT_EQ(app.aiScores[0], 3 + firstDrift);   // the name index is a draw of its own

    for (auto& entry : app.alienNames)
        entry.second.clear();
    app.nextStarSystem();
    EXPECT_TRUE(app.collectionBay.back().name.starts_with("Alien "));
}

TEST_F(CoreTest, GeneratedNamesPrintTheFloatWithSixDecimals)
{
    const std::regex alienName(R"(Alien \d{4}\.\d{6})");
    const std::regex systemName(R"(Star System \d{4}\.\d{6})");
    advanceTo(9);
    EXPECT_TRUE(std::regex_match(app.starSystemName, systemName)) << app.starSystemName;
    for (const Alien& alien : app.collectionBay) {
        EXPECT_TRUE(std::regex_match(alien.name, alienName)) << alien.name;
        // The digits are those of a float widened to double, not of the decimal drawn.
        float number = std::stof(alien.name.substr(6));
        EXPECT_EQ(alien.name, "Alien " + asFloatText(number));
    }
}

TEST_F(CoreTest, AWholeJourneyRunsNineAdvancesThenResets)
{
    for (int index = 1; index <= 9; index++) {
        app.keyPressed('9');
        EXPECT_EQ(app.starSystemIndex, index);
        EXPECT_EQ(app.collectionBay.size(), static_cast<size_t>(index));
        for (int score : app.aiScores) {
            EXPECT_GE(score, 0);
            EXPECT_LE(score, 6);
        }
    }
    app.storage = storageOf({3, 4});
    app.playerScore = 2;
    std::string endScreenName = app.starSystemName;

    app.keyPressed('9');
    EXPECT_EQ(app.starSystemIndex, 0);
    EXPECT_TRUE(app.collectionBay.empty());
    EXPECT_TRUE(app.storage.empty());
    EXPECT_EQ(app.playerScore, 0);
    EXPECT_EQ(app.aiScores[0] + app.aiScores[1] + app.aiScores[2], 0);
    EXPECT_NE(app.starSystemName, endScreenName);   // generated by that same advance
}

TEST_F(CoreTest, AFirstStoreIntoSlotFiveAddsFourFillers)
{
    app.keyPressed('9');
    Alien arrived = app.collectionBay.back();
    app.keyPressed('5');
    EXPECT_EQ(app.storage, (std::vector<Alien>{filler, filler, filler, filler, arrived}));
    EXPECT_EQ(app.playerScore, 0);
    EXPECT_EQ(app.starSystemIndex, 2);
    EXPECT_EQ(app.collectionBay.size(), 1u);   // the stored alien left, a new one came

    Alien second = app.collectionBay.back();
    app.keyPressed('2');
    EXPECT_EQ(app.storage.size(), 5u);
    EXPECT_EQ(app.storage[1], second);
    EXPECT_EQ(app.playerScore, storageScore(app.storage));
    EXPECT_FALSE(app.storageChanged);
}

// A store at star system 3 of the newest of the bay {"Keep", 2}, {"New", 6}.
struct OverwriteCase {
    const char* what;
    std::vector<Alien> storage;
    int slot;
    std::vector<Alien> expected;
    int score;
    bool ejects;   // the notice names the slot
};

const OverwriteCase overwriteCases[] = {
    {"an alien is replaced", {{"Old", 5}}, 1, {{"New", 6}}, 0, true},
    {"an alien with an empty name is an alien all the same", {{"", 7}}, 1, {{"New", 6}}, 0, true},
    {"an alien that a name list calls Empty", {{"Empty", 3}, {"Far", 6}}, 1, {{"New", 6}, {"Far", 6}}, 2, true},
    {"the last slot", storageOf({1, 2, 3, 4, 5}), 5, {{"T1", 1}, {"T2", 2}, {"T3", 3}, {"T4", 4}, {"New", 6}}, 4, true},
    {"a filler is no ejection", {filler, {"Far", 4}, {"Near", 4}}, 1, {{"New", 6}, {"Far", 4}, {"Near", 4}}, 0, false},
    {"growing keeps an unnamed alien in its place", {{"", 7}}, 2, {{"", 7}, {"New", 6}}, 2, false},
    {"growing from nothing ejects nothing", {}, 3, {filler, filler, {"New", 6}}, 0, false},
};

TEST_F(CoreTest, OverwritingASlotReplacesWhatItHeldAndNoticesOnlyAliens)
{
    for (const OverwriteCase& c : overwriteCases) {
        SCOPED_TRACE(c.what);
        app.newGame();
        app.storage = c.storage;
        atStarSystem(app, 3, {{"Keep", 2}, {"New", 6}});
        app.keyPressed('0' + c.slot);

        EXPECT_EQ(app.storage, c.expected);
        EXPECT_EQ(app.playerScore, c.score);
        ASSERT_EQ(app.collectionBay.size(), 2u);   // shrank by one, then the advance added one
        EXPECT_EQ(app.collectionBay.front(), (Alien{"Keep", 2}));
        EXPECT_EQ(app.starSystemIndex, 4);
        std::string notice = "Ejecting item from Storage " + std::to_string(c.slot) + " to make space...";
        EXPECT_EQ(app.ejectNotice, c.ejects ? notice : "");

        app.keyPressed('7');   // any next input ends the notice, even one that does nothing
        EXPECT_EQ(app.ejectNotice, "");
    }
}

TEST_F(CoreTest, AStoreOnTheEndScreenIsLostInTheReset)
{
    advanceTo(1);
    app.keyPressed('1');
    advanceTo(9);
    ASSERT_EQ(app.storage.size(), 1u);
    app.keyPressed('1');   // overwrites slot 1, then the advance starts a new journey
    EXPECT_EQ(app.starSystemIndex, 0);
    EXPECT_TRUE(app.storage.empty());
    EXPECT_TRUE(app.collectionBay.empty());
    EXPECT_EQ(app.playerScore, 0);
    EXPECT_EQ(app.ejectNotice, "");   // the new journey's first frame shows no notice
}

TEST_F(CoreTest, SlotsOutsideOneToFiveStoreNothingButMoveOn)
{
    for (int slot : {0, -1, -1000, 6, 99}) {
        atStarSystem(app, 2, {{"Stay", 3}});
        app.storeAlien(slot);
        EXPECT_TRUE(app.storage.empty()) << slot;
        EXPECT_EQ(app.collectionBay.size(), 2u) << slot;
        EXPECT_EQ(app.starSystemIndex, 3) << slot;
    }
}

TEST_F(CoreTest, DriftIsClampedToZeroToSix)
{
    // Find a seed whose first two drifts are +2 and -2.
    uint32_t seed = 0;
    AdvanceDraws draws{};
    do {
        draws = drawAdvance(++seed);
    } while (draws.drifts[0] != 2 || draws.drifts[1] != -2);

    app.aiScores[0] = 6;
    app.aiScores[1] = 1;
    app.aiScores[2] = 3;
    ofSeedRandom(seed);
    app.nextStarSystem();
    EXPECT_EQ(app.aiScores[0], 6);
    EXPECT_EQ(app.aiScores[1], 0);
    EXPECT_EQ(app.aiScores[2], 3 + draws.drifts[2]);
}

TEST_F(CoreTest, NewGameKeepsTheNameListsAndTheStarSystemName)
{
    app.alienNames[4] = {"Keeper"};
    advanceTo(5);
    app.keyPressed('2');
    std::string name = app.starSystemName;
    app.newGame();
    EXPECT_EQ(app.starSystemIndex, 0);
    EXPECT_TRUE(app.storage.empty());
    EXPECT_TRUE(app.collectionBay.empty());
    EXPECT_EQ(app.starSystemName, name);
    EXPECT_EQ(app.alienNames.size(), 1u);
}

// ---- Keys ----

struct Snapshot {
    int index;
    size_t bay;
    Alien newest;
    std::vector<Alien> storage;
    int scores[4];
    std::string systemName;

    explicit Snapshot(const ofApp& app)
        : index(app.starSystemIndex), bay(app.collectionBay.size()),
          newest(app.collectionBay.empty() ? Alien{} : app.collectionBay.back()), storage(app.storage),
          scores{app.playerScore, app.aiScores[0], app.aiScores[1], app.aiScores[2]},
          systemName(app.starSystemName) {}

    bool operator==(const Snapshot& o) const
    {
        return index == o.index && bay == o.bay && storage == o.storage &&
               std::equal(scores, scores + 4, o.scores) && systemName == o.systemName;
    }
};

// One key pressed at a star system reached with '9' from a new journey.
struct KeyCase {
    int key;
    int startIndex;
    int storedSlot;     // the slot the newest alien went to; 0 for none
    bool advances;
    bool dropsNewest;   // the newest alien left the bay, stored or thrown away
};

const KeyCase keyCases[] = {
    {'1', 2, 1, true, true},
    {'2', 2, 2, true, true},
    {'3', 2, 3, true, true},
    {'4', 2, 4, true, true},
    {'5', 2, 5, true, true},
    {'9', 2, 0, true, false},   // passes the alien by: it stays, unseen, under the new one
    {'0', 2, 0, true, true},    // throws the alien away
    {'0', 0, 0, true, false},   // an empty bay: still moves on
    {'3', 0, 0, true, false},   // nothing to store at the start: only moves on
    // Keys that change nothing, among them what Shift+1, Shift+9 and Shift+0 type.
    {'6', 4, 0, false, false},  {'7', 4, 0, false, false},  {'8', 4, 0, false, false},
    {'!', 4, 0, false, false},  {'(', 4, 0, false, false},  {')', 4, 0, false, false},
    {'a', 4, 0, false, false},  {'q', 4, 0, false, false},  {'N', 4, 0, false, false},
    {27, 4, 0, false, false},   {13, 4, 0, false, false},   {' ', 4, 0, false, false},
    {-1, 4, 0, false, false},   {0, 4, 0, false, false},    {256, 4, 0, false, false},
    {'1' + 256, 4, 0, false, false},   {0x40000052, 4, 0, false, false},
};

TEST_F(CoreTest, EachKeyStoresMovesOnOrDoesNothing)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " at star system " << c.startIndex);
        app.newGame();
        advanceTo(c.startIndex);
        // Something stored once the journey is under way, so a key that wipes it shows.
        if (c.startIndex > 0)
            app.storage = storageOf({3, 4});
        std::vector<Alien> bay = app.collectionBay;
        std::vector<Alien> storage = app.storage;
        Snapshot before(app);
        app.keyPressed(c.key);

        if (!c.advances) {
            EXPECT_TRUE(Snapshot(app) == before);
            continue;
        }
        EXPECT_EQ(app.starSystemIndex, c.startIndex + 1);
        EXPECT_NE(app.starSystemName, before.systemName);
        if (c.dropsNewest)
            bay.pop_back();
        // What was kept stays in order, and one new alien arrived on top.
        ASSERT_EQ(app.collectionBay.size(), bay.size() + 1);
        EXPECT_TRUE(std::equal(bay.begin(), bay.end(), app.collectionBay.begin()));
        if (c.storedSlot > 0) {
            storage.resize(std::max(storage.size(), static_cast<size_t>(c.storedSlot)), filler);
            storage[c.storedSlot - 1] = before.newest;
        }
        EXPECT_EQ(app.storage, storage);
    }
}

TEST_F(CoreTest, MKeysToggleTheMusicAndNothingElse)
{
    testing_support::ScratchDir dir;
    auto file = dir.write("tone.wav", testing_support::sineWav(1.0, 440.0));
    ASSERT_TRUE(app.music.load(file.string()));   // the dummy sound driver always takes it
    app.music.setLoop(true);
    advanceTo(3);
    Snapshot before(app);

    app.keyPressed('m');
    EXPECT_TRUE(app.music.isPlaying());
    app.keyPressed('M');
    EXPECT_FALSE(app.music.isPlaying());
    app.keyPressed('M');
    EXPECT_TRUE(app.music.isPlaying());
    app.keyPressed('m');
    EXPECT_FALSE(app.music.isPlaying());
    EXPECT_TRUE(Snapshot(app) == before);
}

TEST_F(CoreTest, MWithoutMusicIsHarmless)
{
    Snapshot before(app);
    app.keyPressed('m');
    app.keyPressed('M');
    EXPECT_FALSE(app.music.isPlaying());
    EXPECT_TRUE(Snapshot(app) == before);
}

// ---- Mouse ----

// With the small font unloaded the squares' top is 648 and the turn button spans
// x 1440..1920, y 168..648.
struct Click {
    int x, y;
    int storedSlot;    // 0: nothing stored
    bool advances;
};

TEST_F(MouseTest, ClicksOnSlotEdgesMissAndTurnButtonEdgesHit)
{
    const Click clicks[] = {
        {100, 700, 1, true},      // inside slot 1
        {0, 700, 0, false},       // slot 1's left edge
        {480, 700, 0, false},     // edge shared by slots 1 and 2
        {481, 700, 2, true},
        {959, 1000, 2, true},
        {960, 1000, 0, false},
        {100, 648, 0, false},     // top edge of slot 1
        {1500, 648, 0, true},     // slot 4's top edge is the button's bottom row
        {1500, 649, 4, true},
        {1440, 300, 0, true},     // the button's left column
        {1920, 300, 0, true},     // its right column
        {1500, 168, 0, true},     // its top row
        {1439, 300, 0, false},
        {1500, 167, 0, false},
        {1921, 300, 0, false},
        {1000, 300, 0, false},    // the middle of the window before the end screen
    };
    ASSERT_EQ(app.smallFont.getLineHeight(), 0.0f);
    recordFrameTargets(app);
    const Alien newest{"Clicked", 4};
    for (const Click& c : clicks) {
        for (int button : {0, 1, 2}) {
            SCOPED_TRACE(::testing::Message() << "click " << c.x << "," << c.y << " button " << button);
            app.storage.clear();
            atStarSystem(app, 1, {newest});
            app.mousePressed(c.x, c.y, button);
            EXPECT_EQ(app.starSystemIndex, c.advances ? 2 : 1);
            if (c.storedSlot == 0) {
                EXPECT_TRUE(app.storage.empty());
            } else {
                ASSERT_EQ(app.storage.size(), static_cast<size_t>(c.storedSlot));
                EXPECT_EQ(app.storage.back(), newest);
            }
        }
    }
}

TEST_F(MouseTest, APressInSeveralAreasTriggersEachButOnlyTheFirstSlot)
{
    // Squares laid over the turn button, as a narrow window could draw them.
    recordFrameTargets(app);
    app.slotRects = {{1600, 300, 200, 200}, {1650, 350, 200, 200}};
    atStarSystem(app, 2, {{"Both", 3}});
    app.mousePressed(1700, 400, 0);
    EXPECT_EQ(app.storage, (std::vector<Alien>{{"Both", 3}}));
    EXPECT_EQ(app.starSystemIndex, 4);   // the store's advance, then the button's
}

TEST_F(MouseTest, NothingIsReachableBeforeTheFirstFrame)
{
    advanceTo(1);
    ASSERT_TRUE(app.slotRects.empty());
    app.mousePressed(100, 700, 0);
    app.mousePressed(1000, 900, 0);
    app.mousePressed(1500, 300, 0);   // where the turn button will be
    EXPECT_EQ(app.starSystemIndex, 1);
    EXPECT_TRUE(app.storage.empty());
}

TEST_F(MouseTest, AClickClearsTheEjectNoticeBeforeActing)
{
    recordFrameTargets(app);
    atStarSystem(app, 1, {{"First", 1}});
    app.mousePressed(100, 700, 0);
    app.mousePressed(100, 700, 0);
    EXPECT_EQ(app.ejectNotice, "Ejecting item from Storage 1 to make space...");
    app.mousePressed(5, 5, 0);
    EXPECT_EQ(app.ejectNotice, "");
}

class NewGameAreaTest : public MouseTest {
protected:
    void SetUp() override
    {
        MouseTest::SetUp();
        // The font is committed content: without it the test fails rather than skips.
        ASSERT_TRUE(app.bannerFont.load(std::string(TEST_DATA_DIR) + "/Montserrat-Bold.ttf", 36));
        recordFrameTargets(app);
        area = app.bannerFont.getStringBoundingBox("New Game", 960, 590);
        centreX = static_cast<int>(area.x + area.width / 2);
        centreY = static_cast<int>(area.y + area.height / 2);
    }

    ofRectangle area;
    int centreX = 0;
    int centreY = 0;
};

TEST_F(NewGameAreaTest, OnTheEndScreenAPressInTheAreaStartsANewGameKeepingTheName)
{
    ASSERT_GT(area.width, 0);
    advanceTo(9);
    std::string name = app.starSystemName;
    app.mousePressed(centreX, centreY, 2);
    EXPECT_EQ(app.starSystemIndex, 0);
    EXPECT_TRUE(app.collectionBay.empty());
    EXPECT_EQ(app.starSystemName, name);
}

TEST_F(NewGameAreaTest, TheTurnButtonOnTheEndScreenAdvancesIntoANewGame)
{
    advanceTo(9);
    std::string name = app.starSystemName;
    app.mousePressed(1700, 400, 0);
    EXPECT_EQ(app.starSystemIndex, 0);
    EXPECT_NE(app.starSystemName, name);
}

TEST_F(NewGameAreaTest, TheAreaIsDeadBeforeTheEndAndStrictAtItsEdges)
{
    advanceTo(8);
    app.mousePressed(centreX, centreY, 0);
    EXPECT_EQ(app.starSystemIndex, 8);

    advanceTo(9);
    const int edges[][2] = {
        {static_cast<int>(area.x), centreY},
        {centreX, static_cast<int>(area.y)},
        {static_cast<int>(std::ceil(area.x + area.width)), centreY},
        {centreX, static_cast<int>(std::ceil(area.y + area.height))},
    };
    for (const auto& edge : edges) {
        app.mousePressed(edge[0], edge[1], 0);
        EXPECT_EQ(app.starSystemIndex, 9) << edge[0] << "," << edge[1];
    }
}

// ---- Invariants under random play ----

void expectInvariants(const ofApp& app)
{
    ASSERT_LE(app.storage.size(), 5u);
    ASSERT_GE(app.starSystemIndex, 0);
    ASSERT_LE(app.starSystemIndex, 9);
    for (int score : app.aiScores) {
        ASSERT_GE(score, 0);
        ASSERT_LE(score, 6);
    }
    ASSERT_GE(app.playerScore, -8);
    ASSERT_LE(app.playerScore, 8);
    ASSERT_FALSE(app.storageChanged);
    if (app.starSystemIndex == 0) {
        ASSERT_TRUE(app.collectionBay.empty());
        ASSERT_EQ(app.ejectNotice, "");
    } else {
        ASSERT_GE(app.collectionBay.size(), 1u);
        ASSERT_LE(app.collectionBay.size(), static_cast<size_t>(app.starSystemIndex));
    }
    for (const Alien& entry : app.storage) {
        if (entry.type == 0)
            ASSERT_EQ(entry.name, "Empty");
        else
            ASSERT_TRUE(entry.type >= 1 && entry.type <= 9);
    }
    if (!app.storage.empty()) {
        ASSERT_NE(app.storage.back().type, 0);
    }
    // The score shown is always the value of the storage as it stands.
    ASSERT_EQ(app.playerScore, storageScore(app.storage));
}

TEST(CoreProperty, RandomPlayKeepsTheStateInvariants)
{
    ofCanvas canvas(1920, 1080);
    const int keys[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'm', 'M', 'x', 27};
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        ofSeedRandom(seed);
        std::mt19937 input(seed);
        ofApp app;
        app.bannerFont.load(std::string(TEST_DATA_DIR) + "/Montserrat-Bold.ttf", 36);
        // Some types named, one with an unnamed alien; the rest get generated names.
        app.alienNames[2] = {"Zib", ""};
        app.alienNames[5] = {"Quorra"};
        app.alienNames[7] = {};
        for (int event = 0; event < 3000; event++) {
            if (event == 5)
                recordFrameTargets(app);   // the first frame has been drawn
            if (input() % 3 == 0)
                app.mousePressed(int(input() % 1925), int(input() % 1085), int(input() % 3));
            else
                app.keyPressed(keys[input() % std::size(keys)]);
            expectInvariants(app);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

}  // namespace
