// Sound players on the silent driver (SDL_AUDIODRIVER=dummy, set by the test
// runner): loading, play/stop/isPlaying, one channel per player, failed loads and
// players that outlive the device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "ofFileUtils.h"
#include "ofSoundPlayer.h"
#include "soundSupport.h"
#include "testSupport.h"

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::ScratchDir;
using testing_support::sineWav;

namespace {

// The dummy driver consumes sound in real time, so finishing takes wall-clock time.
bool becomesTrueWithin(std::chrono::milliseconds limit, const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Running the program by hand still uses the silent driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override { ofSetDataPathRoot(scratch.path().string()); }
    void TearDown() override { ofSetDataPathRoot(""); }
    ScratchDir scratch;
};

TEST_F(SoundTest, PlayStopAndPlayAgain)
{
    scratch.write("tone.wav", sineWav(2.0, 440.0));
    ofSoundPlayer player;
    EXPECT_FALSE(player.isLoaded());
    ASSERT_TRUE(player.load("tone.wav"));
    EXPECT_TRUE(player.isLoaded());
    EXPECT_FALSE(player.isPlaying());

    player.play();
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    player.play();
    EXPECT_TRUE(player.isPlaying());
    player.play();   // restarting keeps it playing
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(SoundTest, ShortSoundFinishesUnlessLooping)
{
    scratch.write("blip.wav", sineWav(0.05, 880.0));
    ofSoundPlayer once;
    ofSoundPlayer looping;
    ASSERT_TRUE(once.load("blip.wav"));
    ASSERT_TRUE(looping.load("blip.wav", true));
    looping.setLoop(true);
    once.play();
    looping.play();

    EXPECT_TRUE(becomesTrueWithin(std::chrono::seconds(3), [&] { return !once.isPlaying(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(looping.isPlaying());
    looping.stop();
    EXPECT_FALSE(looping.isPlaying());
}

// Each player has a channel of its own: more players than the mixer's first eight
// channels all sound together, and stopping one leaves the others alone.
TEST_F(SoundTest, EveryPlayerHasItsOwnChannel)
{
    scratch.write("tone.wav", sineWav(2.0, 440.0));
    std::vector<std::unique_ptr<ofSoundPlayer>> players;
    for (int i = 0; i < 12; ++i) {
        players.push_back(std::make_unique<ofSoundPlayer>());
        ASSERT_TRUE(players.back()->load("tone.wav"));
        players.back()->play();
    }
    for (const auto& player : players)
        EXPECT_TRUE(player->isPlaying());
    players[3]->stop();
    players[3].reset();
    EXPECT_TRUE(players[2]->isPlaying());
    EXPECT_TRUE(players[4]->isPlaying());

    ofSoundPlayer late;   // may reuse the freed channel; must not steal a busy one
    ASSERT_TRUE(late.load("tone.wav"));
    late.play();
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i])
            EXPECT_TRUE(players[i]->isPlaying()) << "player " << i;
}

TEST_F(SoundTest, UnloadAndReloadReplaceTheSound)
{
    scratch.write("tone.wav", sineWav(2.0, 440.0));
    ofSoundPlayer player;
    ASSERT_TRUE(player.load("tone.wav"));
    player.play();
    player.unload();
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(player.isPlaying());
    player.play();
    EXPECT_FALSE(player.isPlaying());

    ASSERT_TRUE(player.load("tone.wav"));
    player.play();
    ASSERT_TRUE(player.isPlaying());
    ASSERT_TRUE(player.load("tone.wav"));   // loading again stops the old sound
    EXPECT_FALSE(player.isPlaying());
}

// Whatever cannot be decoded leaves the player unloaded, with one log line, and every call harmless.
TEST_F(SoundTest, FailedLoadsLeaveAHarmlessPlayer)
{
    std::string garbage(3000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(i * 131 + 7);
    std::string wav = sineWav(0.5, 440.0);
    scratch.write("garbage.wav", garbage);
    scratch.write("garbage.mp3", garbage);
    scratch.write("empty.wav", "");
    scratch.write("headerOnly.wav", wav.substr(0, 30));
    fs::create_directory(scratch.path() / "folder.wav");

    for (const char* name : {"missing.wav", "garbage.wav", "garbage.mp3", "empty.wav", "headerOnly.wav", "folder.wav"}) {
        ofSoundPlayer player;
        LogCapture log;
        EXPECT_FALSE(player.load(name)) << name;
        EXPECT_FALSE(player.isLoaded()) << name;
        EXPECT_EQ(log.countContaining(ofToDataPath(name)), 1) << name;
        player.setLoop(true);
        player.play();
        EXPECT_FALSE(player.isPlaying()) << name;
        player.stop();
        player.unload();
    }
}

TEST_F(SoundTest, NeverLoadedPlayerIsHarmless)
{
    ofSoundPlayer player;
    player.play();
    player.stop();
    player.unload();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isLoaded());
}

// The run loop closes the device before the application's players are destroyed.
TEST_F(SoundTest, PlayersOutliveTheDevice)
{
    scratch.write("tone.wav", sineWav(1.0, 440.0));
    auto player = std::make_unique<ofSoundPlayer>();
    ASSERT_TRUE(player->load("tone.wav"));
    player->setLoop(true);
    player->play();
    ofSoundShutdown();
    EXPECT_FALSE(player->isPlaying());
    player->play();
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    player.reset();
    ofSoundShutdown();   // twice is fine

    ofSoundPlayer fresh;   // a later load opens the device again
    ASSERT_TRUE(fresh.load("tone.wav"));
    fresh.play();
    EXPECT_TRUE(fresh.isPlaying());
    ofSoundShutdown();
}

// The music is committed content: its absence is a failure, not a reason to skip.
TEST_F(SoundTest, GameMusicLoads)
{
    const fs::path music = fs::path(TEST_DATA_DIR) / "vorlanthmusic.mp3";
    ASSERT_TRUE(fs::is_regular_file(music)) << music << " is missing";
    ofSoundPlayer player;
    ASSERT_TRUE(player.load(music.string()));
    player.setLoop(true);
    player.play();
    EXPECT_TRUE(player.isPlaying());
}

}  // namespace
