// What a looping sound really sends to the device: SDL's "disk" driver writes the
// mixed output (signed 16-bit little-endian stereo at 44100 Hz) to a file, which
// must still carry the tone after the loop's seam. Its own program, because the
// driver is chosen when the device first opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "ofSoundPlayer.h"
#include "soundSupport.h"
#include "testSupport.h"

namespace {

using testing_support::readLeftChannel;
using testing_support::rms;

constexpr int kRate = 44100;

TEST(SoundDisk, LoopingToneCarriesOnPastItsEnd)
{
    testing_support::ScratchDir scratch;
    const std::string output = (scratch.path() / "mixed.raw").string();
    testing_support::recordToDisk(output);

    const double toneSeconds = 0.1;
    auto wav = scratch.write("tone.wav", testing_support::sineWav(toneSeconds, 441.0, 0.5));
    {
        ofSoundPlayer player;
        ASSERT_TRUE(player.load(wav.string()));
        player.setLoop(true);
        player.play();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_TRUE(player.isPlaying());
        ofSoundShutdown();   // closes the device and so the output file
    }

    std::vector<int16_t> left = readLeftChannel(output);
    const size_t start = testing_support::firstSound(left, 200);
    const auto loopFrames = static_cast<size_t>(toneSeconds * kRate);
    ASSERT_GT(left.size(), start + 3 * loopFrames) << "too little was written";
    // A 0.5 sine has an RMS of about 0.35 of full scale; each window is whole periods.
    const double expected = 0.5 * 32767.0 / std::sqrt(2.0);
    for (size_t loop = 0; loop < 3; ++loop) {
        const double level = rms(left, start + loop * loopFrames + 100, 2000);
        EXPECT_NEAR(level, expected, expected * 0.15) << "loop " << loop;
    }
}

}  // namespace
