// Sound fixtures made at run time: a PCM WAV file holding a sine tone, so the
// sound tests need no binary files in the repository; and what SDL's "disk" driver
// recorded, read back as samples.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace testing_support {

inline void appendLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit stereo at 44100 Hz, the device's own format, so nothing is resampled;
// each sample goes to both channels.
inline std::string monoAsStereoWav(const std::vector<int16_t>& samples)
{
    const uint32_t rate = 44100, channels = 2, bytesPerSample = 2;
    const auto dataBytes = static_cast<uint32_t>(samples.size()) * channels * bytesPerSample;
    std::string wav = "RIFF";
    appendLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    appendLittleEndian(wav, 16, 4);                  // size of the format block
    appendLittleEndian(wav, 1, 2);                   // PCM
    appendLittleEndian(wav, channels, 2);
    appendLittleEndian(wav, rate, 4);
    appendLittleEndian(wav, rate * channels * bytesPerSample, 4);
    appendLittleEndian(wav, channels * bytesPerSample, 2);
    appendLittleEndian(wav, 16, 2);                  // bits per sample
    wav += "data";
    appendLittleEndian(wav, dataBytes, 4);
    for (int16_t sample : samples)
        for (uint32_t c = 0; c < channels; ++c)
            appendLittleEndian(wav, static_cast<uint16_t>(sample), 2);
    return wav;
}

// A sine tone, then `silenceSeconds` of silence.
inline std::string sineWav(double seconds, double frequency, double amplitude = 0.5, double silenceSeconds = 0)
{
    const double rate = 44100, twoPi = 6.283185307179586;
    const auto toneFrames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> samples(toneFrames + static_cast<size_t>(silenceSeconds * rate), 0);
    for (size_t i = 0; i < toneFrames; ++i)
        samples[i] = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(twoPi * frequency * double(i) / rate)));
    return monoAsStereoWav(samples);
}

// The left channel of what SDL's "disk" driver wrote: signed 16-bit little-endian stereo.
inline std::vector<int16_t> readLeftChannel(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> left;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    return left;
}

// Sends everything the next sound device plays to `path` instead of a speaker.
inline void recordToDisk(const std::string& path)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

// Waits until the disk driver's file at `path` holds `seconds` of sound. The driver
// writes only as fast as the device plays, so this is time as the device counts it,
// however slowly a busy machine lets it run; false if it had not within 30 s.
inline bool recordedAtLeast(const std::string& path, double seconds)
{
    const auto wanted = static_cast<std::uintmax_t>(seconds * 44100) * 4;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(path, missing);
        if (!missing && size >= wanted)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The first sample at least `threshold` loud, or samples.size() if none is.
inline size_t firstSound(const std::vector<int16_t>& samples, int threshold)
{
    size_t i = 0;
    while (i < samples.size() && std::abs(samples[i]) < threshold)
        ++i;
    return i;
}

inline double rms(const std::vector<int16_t>& samples, size_t from, size_t count)
{
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(count));
}

}  // namespace testing_support
