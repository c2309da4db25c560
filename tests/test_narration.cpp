// The game told in words: a table of states and the narration each gets, the whole
// frame read aloud, the controls' names, names no list should hold, and every move
// told through the kit as it is made, by keys, clicks and a gamepad.
#include <gtest/gtest.h>

#include <functional>

#include "narration.h"
#include "ofApp.h"
#include "ofKitTesting.h"
#include "testSupport.h"

namespace {

using testing_support::atStarSystem;
using testing_support::filler;
using testing_support::storageOf;

const char* const startScores = "Your score 0; Player 2: 0, Player 3: 0, Player 4: 0.";
const char* const startKeys = "Keys 1 to 5 store the waiting alien, 9 travels on, 0 throws it away, r reads everything.";

void midJourney(ofApp& app)
{
    atStarSystem(app, 4, {{"Old", 2}, {"Blip", 4}});
    app.starSystemName = "Star System 1234.560059";
    app.storage = {{"Quiki'Xit", 6}, filler, {"Korr", 3}};
    app.playerScore = 1;
    app.aiScores[0] = 2;
    app.aiScores[1] = 0;
    app.aiScores[2] = 5;
}

void endScreen(ofApp& app, int player, int a, int b, int c)
{
    midJourney(app);
    app.starSystemIndex = 9;
    app.playerScore = player;
    app.aiScores[0] = a;
    app.aiScores[1] = b;
    app.aiScores[2] = c;
}

struct NarrationCase {
    const char* what;
    std::function<void(ofApp&)> state;
    std::string expected;
};

class MoveNarration : public ::testing::TestWithParam<NarrationCase> {};

TEST_P(MoveNarration, TellsTheMoveAndWhereTheJourneyStands)
{
    ofApp app;
    GetParam().state(app);
    EXPECT_EQ(moveNarration(app), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    States, MoveNarration,
    ::testing::Values(
        NarrationCase{"the game's start", [](ofApp&) {},
                      std::string("Start journey. Collection Bay: Empty. ") + startScores + " " + startKeys},
        NarrationCase{"the first move, from an empty bay",
                      [](ofApp& app) {
                          atStarSystem(app, 1, {{"Zib", 7}});
                          app.starSystemName = "Star System 1000.500000";
                          app.lastMove = {MoveKind::passed, 0, {}, {}};
                      },
                      "Travelled on. Game Turn 1 of 8. Star System 1000.500000. Collection Bay: Zib (7). Your score 0; "
                      "Player 2: 0, Player 3: 0, Player 4: 0."},
        NarrationCase{"a store that ejected an alien, with the notice the frame shows",
                      [](ofApp& app) {
                          midJourney(app);
                          app.lastMove = {MoveKind::stored, 3, {"Korr", 3}, {"Zib", 7}};
                          app.ejectNotice = "Ejecting item from Storage 3 to make space...";
                      },
                      "Stored Korr (3) in slot 3, ejecting Zib. Ejecting item from Storage 3 to make space... Game "
                      "Turn 4 of 8. Star System 1234.560059. Collection Bay: Blip (4). Your score 1; Player 2: 2, "
                      "Player 3: 0, Player 4: 5."},
        NarrationCase{"a store into an empty slot, with a negative score",
                      [](ofApp& app) {
                          midJourney(app);
                          app.playerScore = -4;
                          app.lastMove = {MoveKind::stored, 2, {"Quiki'Xit", 6}, {}};
                      },
                      "Stored Quiki'Xit (6) in slot 2. Game Turn 4 of 8. Star System 1234.560059. Collection Bay: "
                      "Blip (4). Your score -4; Player 2: 2, Player 3: 0, Player 4: 5."},
        NarrationCase{"an alien passed by",
                      [](ofApp& app) {
                          midJourney(app);
                          app.lastMove = {MoveKind::passed, 0, {"Old", 2}, {}};
                      },
                      "Passed Old (2) by. Game Turn 4 of 8. Star System 1234.560059. Collection Bay: Blip (4). Your "
                      "score 1; Player 2: 2, Player 3: 0, Player 4: 5."},
        NarrationCase{"an alien thrown away",
                      [](ofApp& app) {
                          midJourney(app);
                          app.lastMove = {MoveKind::threwAway, 0, {"Gone", 9}, {}};
                      },
                      "Threw Gone (9) away. Game Turn 4 of 8. Star System 1234.560059. Collection Bay: Blip (4). Your "
                      "score 1; Player 2: 2, Player 3: 0, Player 4: 5."},
        NarrationCase{"the end screen names every WINNER, the player first, and hides the bay",
                      [](ofApp& app) {
                          endScreen(app, 5, 2, 5, 1);
                          app.lastMove = {MoveKind::stored, 1, {"Last", 5}, {}};
                      },
                      "Stored Last (5) in slot 1. End Journey. Star System 1234.560059. Your score 5; Player 2: 2, "
                      "Player 3: 5, Player 4: 1. WINNER: Player 1 (you), Player 3. Any move starts a new journey."},
        NarrationCase{"a rival alone wins over a negative score",
                      [](ofApp& app) {
                          endScreen(app, -2, 0, 0, 3);
                          app.lastMove = {MoveKind::passed, 0, {"Last", 5}, {}};
                      },
                      "Passed Last (5) by. End Journey. Star System 1234.560059. Your score -2; Player 2: 0, Player 3: "
                      "0, Player 4: 3. WINNER: Player 4. Any move starts a new journey."},
        NarrationCase{"a new journey, the last journey's star system left unsaid",
                      [](ofApp& app) {
                          endScreen(app, 3, 1, 1, 1);
                          app.newGame();
                      },
                      std::string("New journey. Start journey. Collection Bay: Empty. ") + startScores + " " +
                          startKeys}),
    [](const ::testing::TestParamInfo<NarrationCase>& info) { return "case" + std::to_string(info.index); });

TEST(FrameNarration, ReadsEverySlotWithWhatItHolds)
{
    ofApp app;
    midJourney(app);
    app.ejectNotice = "Ejecting item from Storage 1 to make space...";
    EXPECT_EQ(frameNarration(app),
              "Game Turn 4 of 8. Star System 1234.560059. Ejecting item from Storage 1 to make space... Collection "
              "Bay: Blip (4). Slot 1: Quiki'Xit (6). Slot 2: Empty. Slot 3: Korr (3). Slot 4: Empty. Slot 5: "
              "Empty. Your score 1; Player 2: 2, Player 3: 0, Player 4: 5.");
}

TEST(FrameNarration, OnTheEndScreenReadsTheWinnersInsteadOfTheBay)
{
    ofApp app;
    endScreen(app, 0, 0, 0, 0);
    app.storage = storageOf({0, 0, 0, 0, 8});
    EXPECT_EQ(frameNarration(app),
              "End Journey. Star System 1234.560059. Slot 1: Empty. Slot 2: Empty. Slot 3: Empty. Slot 4: Empty. "
              "Slot 5: T8 (8). Your score 0; Player 2: 0, Player 3: 0, Player 4: 0. WINNER: Player 1 (you), Player "
              "2, Player 3, Player 4. Any move starts a new journey.");
}

std::vector<std::string> names(const std::vector<ofControl>& controls)
{
    std::vector<std::string> result;
    for (const ofControl& control : controls)
        result.push_back(std::string(1, static_cast<char>(control.key)) + " " + control.name);
    return result;
}

TEST(Controls, NameWhatEachSlotHoldsAndWhatTheTurnButtonDoes)
{
    ofApp app;
    midJourney(app);
    const std::vector<ofControl> journey = controlsOf(app, true);
    EXPECT_EQ(names(journey), (std::vector<std::string>{"1 Slot 1: Quiki'Xit (6)", "2 Slot 2: Empty", "3 Slot 3: Korr (3)",
                                                         "4 Slot 4: Empty", "5 Slot 5: Empty", "9 Next Turn",
                                                         "0 Throw away", "m Music", "r Read everything"}));
    EXPECT_EQ(journey[7].state, ofControlSwitch::on);
    EXPECT_EQ(journey[0].state, ofControlSwitch::none);

    app.starSystemIndex = 9;
    const std::vector<ofControl> end = controlsOf(app, false);
    EXPECT_EQ(end[5].name, "New Game");
    EXPECT_EQ(end[7].state, ofControlSwitch::off);
}

// Names a list should never hold still give a short utterance that tells the turn and
// the scores, cut at a character's boundary.
TEST(MoveNarration, ARunawayNameLeavesRoomForTheRestOfTheSentence)
{
    ofApp app;
    midJourney(app);
    // A megabyte of 'é' after one 'a': the name's 48th byte is the middle of a character.
    const std::string huge = "a" + testing_support::repeatedText("\xC3\xA9", 1 << 19);
    app.collectionBay.back().name = huge;
    app.lastMove = {MoveKind::stored, 3, {huge, 3}, {huge, 7}};
    const std::string said = ofSpeechBounded(moveNarration(app));
    const std::string shortened = "a" + testing_support::repeatedText("\xC3\xA9", 23) + "\xE2\x80\xA6";
    EXPECT_EQ(moveNarration(app).find("Stored " + shortened + " (3) in slot 3, ejecting " + shortened + "."), 0u);
    EXPECT_NE(said.find("Game Turn 4 of 8."), std::string::npos) << said;
    EXPECT_NE(said.find("Your score 1; Player 2: 2, Player 3: 0, Player 4: 5."), std::string::npos) << said;
    EXPECT_EQ(names(controlsOf(app, false))[2], "3 Slot 3: Korr (3)");
}

// ---- Every move told as it is made ----

class ToldMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        ofSeedRandom(2024);
        ofSetNarration(true);
    }

    const std::string& said() const { return ofKit().speech.lastSaid; }

    // The controls as the kit last handed them over, one name a line.
    std::string controlNamed(int key) const
    {
        const std::string& shown = ofKit().speech.controlsShown;
        const std::string start = std::to_string(key) + "\x1f";
        for (size_t at = 0; at < shown.size();) {
            const size_t end = shown.find('\x1e', at);
            const std::string record = shown.substr(at, end - at);
            if (record.rfind(start, 0) == 0)
                return record.substr(record.rfind('\x1f') + 1);
            at = end + 1;
        }
        return "";
    }

    ofApp app;
};

TEST_F(ToldMoves, AJourneyByKeysIsToldMoveByMove)
{
    app.keyPressed('3');   // nothing in the bay yet: the journey starts
    EXPECT_EQ(said(), moveNarration(app));
    EXPECT_EQ(said().find("Travelled on. Game Turn 1 of 8."), 0u) << said();

    for (int turn = 1; turn <= ofApp::journeyLength; turn++) {
        SCOPED_TRACE(turn);
        const Alien waiting = app.waitingAlien();
        const std::string alien = waiting.name + " (" + std::to_string(waiting.type) + ")";
        const int key = turn % 3 == 0 ? '9' : turn % 3 == 1 ? '2' : '0';
        app.keyPressed(key);
        EXPECT_EQ(said(), moveNarration(app));
        const std::string move = key == '2' ? "Stored " + alien + " in slot 2" : key == '9' ? "Passed " + alien + " by."
                                                                                           : "Threw " + alien + " away.";
        EXPECT_EQ(said().find(move), 0u) << said();
        const std::string where = turn < ofApp::journeyLength ? "Game Turn " + std::to_string(turn + 1) + " of 8."
                                                              : "End Journey.";
        EXPECT_NE(said().find(where), std::string::npos) << said();
        EXPECT_EQ(controlNamed('2'), slotNarration(app, 2));
        EXPECT_EQ(controlNamed('9'), turn < ofApp::journeyLength ? "Next Turn" : "New Game");
    }
    EXPECT_NE(said().find("WINNER: "), std::string::npos);
    EXPECT_EQ(controlNamed('2').find("Slot 2: "), 0u);
    EXPECT_NE(controlNamed('2'), "Slot 2: Empty") << "the last store stands in slot 2";

    app.keyPressed('9');
    EXPECT_EQ(said().find("New journey. Start journey."), 0u) << said();
    EXPECT_EQ(controlNamed('2'), "Slot 2: Empty");
}

TEST_F(ToldMoves, ReadingTheFrameAndTheMusicAreToldAndOtherKeysSayNothing)
{
    app.keyPressed('9');
    app.keyPressed('1');
    app.keyPressed(ofApp::readAllKey);
    EXPECT_EQ(said(), frameNarration(app));
    app.keyPressed('R');
    EXPECT_EQ(said(), frameNarration(app));

    app.keyPressed(ofApp::musicKey);   // no music loaded: it never plays
    EXPECT_EQ(said(), "Music off.");
    EXPECT_NE(ofKit().speech.controlsShown.find("109\x1f" "0\x1f" "Music\x1e"), std::string::npos);

    for (int key : {int('7'), int('x'), 27}) {
        app.keyPressed(key);
        EXPECT_EQ(said(), "Music off.") << "key " << key;
    }
}

TEST_F(ToldMoves, ClicksAndAGamepadAreToldAsKeysAre)
{
    ofCanvas canvas{1920, 1080};
    app.keyPressed('9');
    const Alien waiting = app.waitingAlien();
    app.slotRects = {{0, 648, 480, 480}, {480, 648, 480, 480}};
    app.mousePressed(600, 800, 0);
    EXPECT_EQ(said().find("Stored " + waiting.name + " (" + std::to_string(waiting.type) + ") in slot 2."), 0u) << said();
    app.mousePressed(1700, 400, 0);   // the turn button
    EXPECT_EQ(said().find("Passed "), 0u) << said();
    const std::string before = said();
    app.mousePressed(5, 5, 0);   // nothing there
    EXPECT_EQ(said(), before);

    app.gamepadPressed(OF_GAMEPAD_RIGHT);
    EXPECT_EQ(said(), slotNarration(app, 2));
    for (int i = 0; i < ofApp::storageSlotCount; i++)
        app.gamepadPressed(OF_GAMEPAD_RIGHT);
    EXPECT_EQ(said(), "Next Turn");
    app.gamepadPressed(OF_GAMEPAD_X);
    EXPECT_EQ(said().find("Threw "), 0u) << said();
}

TEST_F(ToldMoves, NothingReachesTheVoiceWhileNarrationIsOff)
{
    ofSetNarration(false);
    app.keyPressed('9');
    app.keyPressed(ofApp::readAllKey);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(controlNamed('9'), "Next Turn") << "the controls are named all the same";
}

}  // namespace
