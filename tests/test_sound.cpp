// Sound players on the silent driver (SDL_AUDIODRIVER=dummy, set by the test
// runner): loading, play/stop/isPlaying, the one music stream that players share,
// failed loads and players that outlive the device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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

// Time as the device counts it: the wall time the sound took to play through once,
// however slowly a busy machine let the device run, gives the wait for a loop to have
// passed its end three times over.
TEST_F(SoundTest, SoundFinishesUnlessLooping)
{
    scratch.write("blip.wav", sineWav(0.05, 880.0));
    ofSoundPlayer player;
    ASSERT_TRUE(player.load("blip.wav"));
    const auto start = std::chrono::steady_clock::now();
    player.play();
    EXPECT_TRUE(becomesTrueWithin(std::chrono::seconds(10), [&] { return !player.isPlaying(); }));
    const auto once = std::chrono::steady_clock::now() - start;

    player.setLoop(true);
    player.play();
    std::this_thread::sleep_for(3 * once);
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

// The mixer has one music stream: the player that played last has it, the one it took
// it from has stopped, and only the owner's stop or unload ends it.
TEST_F(SoundTest, PlayersShareOneStream)
{
    scratch.write("tone.wav", sineWav(2.0, 440.0));
    ofSoundPlayer first, second;
    ASSERT_TRUE(first.load("tone.wav"));
    ASSERT_TRUE(second.load("tone.wav"));

    first.play();
    second.play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    first.stop();
    EXPECT_TRUE(second.isPlaying()) << "a player without the stream stopped it";
    first.unload();
    EXPECT_TRUE(second.isPlaying()) << "unloading a player without the stream stopped it";

    ASSERT_TRUE(first.load("tone.wav"));
    first.play();   // takes it back
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    second.play();
    second.unload();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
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
    EXPECT_EQ(player.getDuration(), 0.0);
    player.play();
    EXPECT_FALSE(player.isPlaying());

    ASSERT_TRUE(player.load("tone.wav"));
    player.play();
    ASSERT_TRUE(player.isPlaying());
    ASSERT_TRUE(player.load("tone.wav"));   // loading again stops the old sound
    EXPECT_FALSE(player.isPlaying());
    player.play();
    EXPECT_TRUE(player.isPlaying());
}

// Whatever cannot be decoded leaves the player unloaded, and every call harmless; the
// file is named in one log line, however often it fails. Among them a WAV of faint noise
// under an MP3's name, which the MP3 decoder would take, finding frames in it to play as
// noise, and a whole WAV of no samples.
TEST_F(SoundTest, FailedLoadsLeaveAHarmlessPlayer)
{
    std::string garbage(3000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(i * 131 + 7);
    std::vector<int16_t> faint(3 * 44100);
    for (size_t i = 0; i < faint.size(); ++i)
        faint[i] = static_cast<int16_t>(static_cast<int>(static_cast<uint32_t>(i) * 2654435761u >> 29) - 3);
    std::string wav = sineWav(0.5, 440.0);
    scratch.write("garbage.wav", garbage);
    scratch.write("garbage.mp3", garbage);
    scratch.write("empty.wav", "");
    scratch.write("headerOnly.wav", wav.substr(0, 30));
    scratch.write("noSamples.wav", testing_support::monoAsStereoWav({}));
    scratch.write("faintWav.mp3", testing_support::monoAsStereoWav(faint));
    scratch.write("toneWav.mp3", wav);
    fs::create_directory(scratch.path() / "folder.wav");

    for (const char* name : {"missing.wav", "garbage.wav", "garbage.mp3", "empty.wav", "headerOnly.wav",
                             "noSamples.wav", "faintWav.mp3", "toneWav.mp3", "folder.wav"}) {
        LogCapture log;
        for (int attempt = 0; attempt < 2; ++attempt) {
            ofSoundPlayer player;
            EXPECT_FALSE(player.load(name)) << name;
            EXPECT_FALSE(player.isLoaded()) << name;
            player.setLoop(true);
            player.play();
            EXPECT_FALSE(player.isPlaying()) << name;
            EXPECT_EQ(player.getDuration(), 0.0) << name;
            player.stop();
            player.unload();
        }
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[error] ofSoundPlayer: load(): couldn't load sound from \""
                                                        + ofToDataPath(name) + "\""})
            << name;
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

// The run loop closes the device before the application's players are destroyed: a
// player loses its stream with the device, and every call on it stays harmless.
TEST_F(SoundTest, PlayersOutliveTheDevice)
{
    scratch.write("tone.wav", sineWav(1.0, 440.0));
    auto player = std::make_unique<ofSoundPlayer>();
    ASSERT_TRUE(player->load("tone.wav"));
    player->setLoop(true);
    player->play();
    ofSoundShutdown();
    EXPECT_FALSE(player->isLoaded());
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

TEST_F(SoundTest, GameMusicLoads)
{
    const fs::path music = fs::path(TEST_DATA_DIR) / "vorlanthmusic.mp3";
    ASSERT_TRUE(fs::is_regular_file(music)) << music << " is missing";   // committed content
    ofSoundPlayer streamed;
    ASSERT_TRUE(streamed.load(music.string()));
    EXPECT_GT(streamed.getDuration(), 60.0);
    streamed.setLoop(true);
    streamed.play();
    EXPECT_TRUE(streamed.isPlaying());
}

}  // namespace
