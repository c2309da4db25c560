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
    ASSERT_TRUE(first.load(wav.string()));
    ASSERT_TRUE(second.load(wav.string()));
    first.play();
    EXPECT_TRUE(first.isPlaying());
    second.play();
    EXPECT_TRUE(second.isPlaying());
    second.stop();
    EXPECT_FALSE(second.isPlaying());

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("[warning] ofSoundPlayer:"), 1);
    ofSoundShutdown();
}

}  // namespace
