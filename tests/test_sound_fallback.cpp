// A machine whose sound driver cannot open: the kit says so once and carries on
// with the silent driver. Its own program, because the driver is chosen when the
// device first opens.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ofSoundPlayer.h"
#include "soundSupport.h"
#include "testSupport.h"

namespace {

TEST(SoundFallback, UnusableDriverFallsBackToSilence)
{
    testing_support::ScratchDir scratch;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto wav = scratch.write("tone.wav", testing_support::sineWav(1.0, 440.0));

    testing_support::LogCapture log;
    ofSoundPlayer first;
    ofSoundPlayer second;
    ofSoundPlayer streamed;
    ASSERT_TRUE(first.load(wav.string()));
    ASSERT_TRUE(second.load(wav.string()));
    ASSERT_TRUE(streamed.load(wav.string(), true));
    first.play();
    streamed.play();
    EXPECT_TRUE(first.isPlaying());
    EXPECT_TRUE(streamed.isPlaying());
    first.stop();
    streamed.stop();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_FALSE(streamed.isPlaying());

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("[warning] ofSoundPlayer:"), 1);
    ofSoundShutdown();
}

}  // namespace
