// The game's own music, streamed as the game plays it, past its end through SDL's
// "disk" driver, which (with no delay) writes the mixed output as fast as it is made:
// the seam where the track starts again must carry on sounding, with no gap and no click.
// Its own program, because the driver is chosen when the device first opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

constexpr size_t kRate = 44100;
constexpr size_t kBytesPerFrame = 4;   // signed 16-bit stereo

// The largest step between neighbouring samples in [from, from + count).
int largestStep(const std::vector<int16_t>& samples, size_t from, size_t count)
{
    int largest = 0;
    for (size_t i = from + 1; i < from + count; ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// Waits until the driver has written `bytes`, or a minute has passed.
void waitForOutput(const std::string& path, size_t bytes)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::error_code error;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::file_size(path, error) >= bytes)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST(MusicLoop, GameMusicCarriesOnAcrossItsSeam)
{
    testing_support::ScratchDir scratch;
    const std::string output = (scratch.path() / "mixed.raw").string();
    testing_support::recordToDisk(output);
    setenv("SDL_DISKAUDIODELAY", "0", 1);   // a minute and more of music, written at once
    testing_support::useRealData();

    size_t trackFrames = 0;
    {
        ofSoundPlayer music;
        ASSERT_TRUE(music.load("vorlanthmusic.mp3"));
        trackFrames = static_cast<size_t>(std::lround(music.getDuration() * kRate));
        ASSERT_GT(trackFrames, 60 * kRate);
        music.setLoop(true);
        // Until play the driver writes silence as fast as it can; count from here.
        std::error_code error;
        size_t silenceBytes = std::filesystem::file_size(output, error);
        music.play();
        waitForOutput(output, silenceBytes + (trackFrames + 3 * kRate) * kBytesPerFrame);
        EXPECT_TRUE(music.isPlaying());
        ofSoundShutdown();
    }

    std::vector<int16_t> left = readLeftChannel(output);
    const size_t start = testing_support::firstSound(left, 1);
    const size_t seam = start + trackFrames;
    ASSERT_GT(left.size(), seam + 2 * kRate) << "too little was written";

    // Every tenth of a second around the seam sounds.
    const size_t window = kRate / 10;
    for (size_t from = seam - kRate; from < seam + kRate; from += window)
        EXPECT_GT(rms(left, from, window), 100.0) << "silent at " << double(from - start) / kRate << " s";
    // No click: the step across the seam is no larger than the steps within the track.
    const int typicalStep = largestStep(left, start + kRate, 10 * kRate);
    EXPECT_LE(largestStep(left, seam - 64, 128), typicalStep);
}

}  // namespace
