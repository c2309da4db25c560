// Sound that must wait, as on a web page: before the player's first gesture (and, in
// any window, before its first frame) no device opens, and a file still downloading is
// neither loaded nor missing. Players keep what
// they were asked (load, and play or stop as the last word) and carry it out once the
// wait is over, with the same log line as an immediate load when the file is bad.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ofFileUtils.h"
#include "ofKitTesting.h"
#include "ofSoundPlayer.h"
#include "soundSupport.h"
#include "testSupport.h"

using testing_support::LogCapture;
using testing_support::ScratchDir;
using testing_support::sineWav;

namespace {

class DeferredSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override { ofSetDataPathRoot(scratch.path().string()); }
    void TearDown() override { ofSetDataPathRoot(""); }
    std::string resolved(const std::string& name) const { return ofToDataPath(name); }
    ScratchDir scratch;
};

// What the player is asked during a wait, and whether it plays once the wait is over.
struct Asked {
    const char* what;
    std::vector<bool> calls;   // true: play(), false: stop()
    bool playsAfterWait;
};

// The two waits that hold the device shut: the page's gesture and the window's first frame.
struct Wait {
    const char* what;
    void (*begin)();
    void (*end)();
};

TEST_F(DeferredSoundTest, BeforeTheWaitEndsNothingOpensAndTheLastWordCounts)
{
    scratch.write("tone.wav", sineWav(2.0, 440.0));
    const Asked cases[] = {
        {"only loaded", {}, false},
        {"played", {true}, true},
        {"played then stopped (m before the first gesture)", {true, false}, false},
        {"stopped then played", {false, true}, true},
    };
    const Wait waits[] = {{"the gesture", ofSoundWaitForGesture, ofSoundGestureSeen},
                          {"the first frame", ofSoundWaitForFirstFrame, ofSoundFirstFrameShown}};
    for (const Wait& wait : waits) {
        for (const Asked& asked : cases) {
            SCOPED_TRACE(std::string(asked.what) + ", " + wait.what);
            ofResetKit();
            ofSetDataPathRoot(scratch.path().string());
            wait.begin();
            ofSoundPlayer player;
            ASSERT_TRUE(player.load("tone.wav"));
            EXPECT_TRUE(player.isLoaded());
            for (bool play : asked.calls) {
                play ? player.play() : player.stop();
                EXPECT_EQ(player.isPlaying(), play);
            }
            ofSoundResumeDeferred();   // a late file arriving does not end the wait
            EXPECT_FALSE(ofKit().sound.open) << "no device may open before the wait ends";
            EXPECT_EQ(player.getDuration(), 0.0);

            wait.end();
            EXPECT_TRUE(ofKit().sound.open);
            EXPECT_TRUE(player.isLoaded());
            EXPECT_NEAR(player.getDuration(), 2.0, 0.001);
            EXPECT_EQ(player.isPlaying(), asked.playsAfterWait);
        }
    }
}

TEST_F(DeferredSoundTest, AFileOnItsWayLoadsWhenItArrives)
{
    ofExpectLateFile(resolved("late.wav"));
    ofSoundPlayer player;
    ASSERT_TRUE(player.load("late.wav"));
    player.play();
    ofSoundResumeDeferred();   // still on its way: nothing to do yet
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.getDuration(), 0.0);

    scratch.write("late.wav", sineWav(2.0, 440.0));
    ofLateFileSettled(resolved("late.wav"));
    ofSoundResumeDeferred();
    EXPECT_NEAR(player.getDuration(), 2.0, 0.001);
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

// A file that never arrives, or arrives broken, is reported as an immediate load
// would report it, once, and leaves an empty, silent player.
TEST_F(DeferredSoundTest, AFileThatNeverArrivesIsReportedWhenTheWaitEnds)
{
    const std::string line = "load(): couldn't load sound from \"" + resolved("late.mp3") + "\"";
    ofExpectLateFile(resolved("late.mp3"));
    LogCapture log;
    ofSoundPlayer player;
    ASSERT_TRUE(player.load("late.mp3"));
    player.play();
    EXPECT_EQ(log.countContaining(line), 0);

    ofLateFileSettled(resolved("late.mp3"));
    ofSoundResumeDeferred();
    ofSoundResumeDeferred();
    EXPECT_EQ(log.countContaining(line), 1);
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(player.isPlaying());
}

// Players unloaded, destroyed or shut down while they wait are forgotten: the wait's
// end touches none of them (the sanitizer build would see a stale one).
TEST_F(DeferredSoundTest, PlayersThatGoWhileWaitingAreForgotten)
{
    scratch.write("tone.wav", sineWav(0.5, 440.0));
    ofSoundWaitForGesture();
    auto destroyed = std::make_unique<ofSoundPlayer>();
    ofSoundPlayer unloaded, shutDown;
    for (ofSoundPlayer* player : {destroyed.get(), &unloaded, &shutDown}) {
        ASSERT_TRUE(player->load("tone.wav"));
        player->play();
    }
    destroyed.reset();
    unloaded.unload();
    EXPECT_FALSE(unloaded.isLoaded());
    EXPECT_FALSE(unloaded.isPlaying());
    ofSoundShutdown();
    EXPECT_FALSE(shutDown.isLoaded());
    EXPECT_TRUE(ofKit().sound.deferredPlayers.empty());

    ofSoundGestureSeen();
    EXPECT_FALSE(unloaded.isLoaded());
    EXPECT_FALSE(shutDown.isPlaying());
}

}  // namespace
