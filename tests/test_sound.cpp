// Sound players on the silent driver (SDL_AUDIODRIVER=dummy, set by the test
// runner): loading, play/stop/isPlaying, one channel per player, the one music
// stream that streamed players share, failed loads and players that outlive the device.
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

// Decoded whole, then streamed: the two ways a player can hold its sound.
constexpr bool kBothWays[] = {false, true};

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

// Time as the device counts it, not the wall clock: plays the sound `file` (decoded
// whole) to its end twice over on a channel of its own. Once it returns true, the device
// has played at least twice that sound's length since the call, however slowly a busy
// machine let it run; false if it had not within 10 s each time.
bool playsThroughTwice(const std::string& file)
{
    ofSoundPlayer clock;
    if (!clock.load(file))
        return false;
    for (int round = 0; round < 2; ++round) {
        clock.play();
        if (!becomesTrueWithin(std::chrono::seconds(10), [&] { return !clock.isPlaying(); }))
            return false;
    }
    return true;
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
    for (bool stream : kBothWays) {
        SCOPED_TRACE(stream ? "streamed" : "decoded whole");
        ofSoundPlayer player;
        EXPECT_FALSE(player.isLoaded());
        ASSERT_TRUE(player.load("tone.wav", stream));
        EXPECT_TRUE(player.isLoaded());
        EXPECT_NEAR(player.getDuration(), 2.0, 0.001);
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
}

TEST_F(SoundTest, StreamedSoundFinishesUnlessLooping)
{
    scratch.write("blip.wav", sineWav(0.05, 880.0));
    ofSoundPlayer player;
    ASSERT_TRUE(player.load("blip.wav", true));
    player.play();
    EXPECT_TRUE(becomesTrueWithin(std::chrono::seconds(10), [&] { return !player.isPlaying(); }));

    player.setLoop(true);
    player.play();
    EXPECT_TRUE(playsThroughTwice("blip.wav")) << "the device played nothing";
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

// The mixer has one music stream: the streamed player that played last has it, the
// one it took it from has stopped, and only the owner's stop or unload ends it.
// Players decoded whole keep their own channels through all of it.
TEST_F(SoundTest, StreamedPlayersShareOneStream)
{
    scratch.write("tone.wav", sineWav(2.0, 440.0));
    ofSoundPlayer first, second, decoded;
    ASSERT_TRUE(first.load("tone.wav", true));
    ASSERT_TRUE(second.load("tone.wav", true));
    ASSERT_TRUE(decoded.load("tone.wav", false));
    decoded.setLoop(true);
    decoded.play();

    first.play();
    second.play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    first.stop();
    EXPECT_TRUE(second.isPlaying()) << "a player without the stream stopped it";
    first.unload();
    EXPECT_TRUE(second.isPlaying()) << "unloading a player without the stream stopped it";

    ASSERT_TRUE(first.load("tone.wav", true));
    first.play();   // takes it back
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    second.play();
    second.unload();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    EXPECT_TRUE(decoded.isPlaying());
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

    EXPECT_TRUE(becomesTrueWithin(std::chrono::seconds(10), [&] { return !once.isPlaying(); }));
    EXPECT_TRUE(playsThroughTwice("blip.wav")) << "the device played nothing";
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
    for (bool stream : kBothWays) {
        SCOPED_TRACE(stream ? "streamed" : "decoded whole");
        ofSoundPlayer player;
        ASSERT_TRUE(player.load("tone.wav", stream));
        player.play();
        player.unload();
        EXPECT_FALSE(player.isLoaded());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.getDuration(), 0.0);
        player.play();
        EXPECT_FALSE(player.isPlaying());

        ASSERT_TRUE(player.load("tone.wav", stream));
        player.play();
        ASSERT_TRUE(player.isPlaying());
        ASSERT_TRUE(player.load("tone.wav", !stream));   // loading again, either way, stops the old sound
        EXPECT_FALSE(player.isPlaying());
        player.play();
        EXPECT_TRUE(player.isPlaying());
    }
}

// Whatever cannot be decoded leaves the player unloaded, and every call harmless; the
// file is named in one log line, however often it fails.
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
        LogCapture log;
        for (bool stream : kBothWays) {
            SCOPED_TRACE(std::string(name) + (stream ? ", streamed" : ", decoded whole"));
            ofSoundPlayer player;
            EXPECT_FALSE(player.load(name, stream));
            EXPECT_FALSE(player.isLoaded());
            player.setLoop(true);
            player.play();
            EXPECT_FALSE(player.isPlaying());
            EXPECT_EQ(player.getDuration(), 0.0);
            player.stop();
            player.unload();
        }
        EXPECT_EQ(log.lines().size(), 1u) << name;
        EXPECT_EQ(log.countContaining(ofToDataPath(name)), 1) << name;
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
// A streamed player loses its stream with the device; one decoded whole keeps its sound.
TEST_F(SoundTest, PlayersOutliveTheDevice)
{
    scratch.write("tone.wav", sineWav(1.0, 440.0));
    auto player = std::make_unique<ofSoundPlayer>();
    auto streamed = std::make_unique<ofSoundPlayer>();
    ASSERT_TRUE(player->load("tone.wav"));
    ASSERT_TRUE(streamed->load("tone.wav", true));
    player->setLoop(true);
    player->play();
    streamed->play();
    ofSoundShutdown();
    EXPECT_TRUE(player->isLoaded());
    EXPECT_FALSE(streamed->isLoaded());
    for (ofSoundPlayer* each : {player.get(), streamed.get()}) {
        EXPECT_FALSE(each->isPlaying());
        each->play();
        each->stop();
        EXPECT_FALSE(each->isPlaying());
    }
    player.reset();
    streamed.reset();
    ofSoundShutdown();   // twice is fine

    ofSoundPlayer fresh;   // a later load opens the device again
    ASSERT_TRUE(fresh.load("tone.wav"));
    fresh.play();
    EXPECT_TRUE(fresh.isPlaying());
    ofSoundShutdown();
}

// Streamed or decoded whole, the track is equally long to the sample: the loop's
// seam falls at the same place either way.
TEST_F(SoundTest, GameMusicLoads)
{
    const fs::path music = fs::path(TEST_DATA_DIR) / "vorlanthmusic.mp3";
    ASSERT_TRUE(fs::is_regular_file(music)) << music << " is missing";   // committed content
    ofSoundPlayer decoded, streamed;
    ASSERT_TRUE(decoded.load(music.string(), false));
    ASSERT_TRUE(streamed.load(music.string(), true));
    EXPECT_GT(streamed.getDuration(), 60.0);
    EXPECT_NEAR(streamed.getDuration(), decoded.getDuration(), 1.0 / 44100);
    streamed.setLoop(true);
    streamed.play();
    EXPECT_TRUE(streamed.isPlaying());
}

}  // namespace
