// What a sound really sends to the device: SDL's "disk" driver writes the mixed
// output (signed 16-bit little-endian stereo at 44100 Hz) to a file, which must
// still carry the tone after a loop's seam, and must start the sound over when it
// is played again. Its own program, because the driver is chosen when the device
// first opens; each case closes the device, so the next opens on a file of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ofSoundPlayer.h"
#include "soundSupport.h"
#include "testSupport.h"

namespace {

using testing_support::readLeftChannel;
using testing_support::rms;

constexpr int kRate = 44100;

// The lengths, in hundredths of a second, of the stretches that sound.
std::vector<int> soundingStretches(const std::vector<int16_t>& samples)
{
    const size_t window = kRate / 100;
    std::vector<int> stretches;
    bool sounding = false;
    for (size_t from = 0; from + window <= samples.size(); from += window) {
        const bool loud = rms(samples, from, window) > 1000;
        if (loud && !sounding)
            stretches.push_back(0);
        if (loud)
            ++stretches.back();
        sounding = loud;
    }
    return stretches;
}

class SoundDisk : public ::testing::Test {
protected:
    // Sends the device's output to a new file in the scratch folder.
    std::string recordTo(const std::string& name)
    {
        const std::string output = (scratch.path() / name).string();
        testing_support::recordToDisk(output);
        return output;
    }
    testing_support::ScratchDir scratch;
};

TEST_F(SoundDisk, LoopingToneCarriesOnPastItsEnd)
{
    const double toneSeconds = 0.1;
    auto wav = scratch.write("tone.wav", testing_support::sineWav(toneSeconds, 441.0, 0.5));
    {
        const std::string output = recordTo("output.raw");
        {
            ofSoundPlayer player;
            ASSERT_TRUE(player.load(wav.string()));
            player.setLoop(true);
            player.play();
            EXPECT_TRUE(testing_support::recordedAtLeast(output, 0.6));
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
}

// The music switch relies on this: play after stop starts over, so the short tone
// at the head of the sound is heard a second time rather than the silence after it.
TEST_F(SoundDisk, PlayAfterStopStartsFromTheBeginning)
{
    auto wav = scratch.write("head.wav", testing_support::sineWav(0.2, 441.0, 0.5, 1.8));
    {
        const std::string output = recordTo("output.raw");
        {
            ofSoundPlayer player;
            ASSERT_TRUE(player.load(wav.string()));
            // Half a second of the device's output each time, the 0.2 s tone and more.
            player.play();
            EXPECT_TRUE(testing_support::recordedAtLeast(output, 0.5));
            player.stop();
            player.play();
            EXPECT_TRUE(testing_support::recordedAtLeast(output, 1.0));
            ofSoundShutdown();
        }

        const std::vector<int> stretches = soundingStretches(readLeftChannel(output));
        ASSERT_EQ(stretches.size(), 2u);
        for (int hundredths : stretches)
            EXPECT_NEAR(hundredths, 20, 2);
    }
}

}  // namespace
