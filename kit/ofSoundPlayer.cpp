// Sounds: the one mixer device, opened on the first load and closed by
// ofSoundShutdown, and players that each own a decoded chunk and a mixer channel.
// Without a usable device the kit falls back to SDL's silent "dummy" driver.
#include "ofSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "ofFileUtils.h"
#include "ofLog.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 2048;

// The kit's sound state, in one place. The epoch changes at every shutdown, so a
// player can tell that its channel belongs to a device that has been closed.
struct SoundDevice {
    bool open = false;
    uint64_t epoch = 1;
    int channelsHanded = 0;          // channels 0 .. channelsHanded-1 have been given out
    std::vector<int> freeChannels;   // given back by unloaded players
};

SoundDevice& soundDevice()
{
    static SoundDevice device;
    return device;
}

bool openMixer()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkSamples) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void warnIfNoMp3(int initialised)
{
    if (!(initialised & MIX_INIT_MP3))
        ofLogWarning("ofSoundPlayer", std::string("MP3 decoding is unavailable: ") + Mix_GetError());
}

// The driver named in SDL_AUDIODRIVER (or SDL's own choice) first; when that fails,
// the dummy driver, so the game still runs, silently.
bool ensureDeviceOpen()
{
    SoundDevice& device = soundDevice();
    if (device.open)
        return true;
    warnIfNoMp3(Mix_Init(MIX_INIT_MP3));
    if (!openMixer()) {
        ofLogWarning("ofSoundPlayer", std::string("couldn't open the sound device, playing silently: ") + SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openMixer()) {
            ofLogError("ofSoundPlayer", std::string("couldn't open even a silent sound device: ") + SDL_GetError());
            return false;
        }
    }
    device.open = true;
    return true;
}

int takeChannel()
{
    SoundDevice& device = soundDevice();
    if (!device.freeChannels.empty()) {
        int channel = device.freeChannels.back();
        device.freeChannels.pop_back();
        return channel;
    }
    int channel = device.channelsHanded++;
    if (Mix_AllocateChannels(-1) < device.channelsHanded)
        Mix_AllocateChannels(device.channelsHanded);
    return channel;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

struct ofSoundPlayer::Impl {
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    uint64_t epoch = 0;     // device epoch the channel was taken in
    bool loop = false;
};

namespace {

// The channel is only ours, and only worth touching, while its device is still open.
bool ownsLiveChannel(const ofSoundPlayer::Impl& impl)
{
    const SoundDevice& device = soundDevice();
    return impl.chunk && device.open && impl.epoch == device.epoch;
}

}  // namespace

ofSoundPlayer::ofSoundPlayer() : impl_(std::make_unique<Impl>()) {}

ofSoundPlayer::~ofSoundPlayer()
{
    unload();
}

bool ofSoundPlayer::load(const std::string& filename, bool /*stream*/)
{
    unload();
    const std::string resolvedPath = ofToDataPath(filename);
    Mix_Chunk* chunk = nullptr;
    // A directory opens like a file here and would only fail inside the decoder.
    if (ensureDeviceOpen() && isRegularFile(resolvedPath))
        chunk = Mix_LoadWAV(resolvedPath.c_str());
    if (!chunk) {
        ofLogError("ofSoundPlayer", "load(): couldn't load sound from \"" + resolvedPath + "\"");
        return false;
    }
    impl_->chunk = chunk;
    impl_->channel = takeChannel();
    impl_->epoch = soundDevice().epoch;
    return true;
}

// Freeing a chunk touches the mixer's channel table only while the device is open,
// so it is safe after shutdown too; only the halt needs the live device.
void ofSoundPlayer::unload()
{
    if (!impl_->chunk)
        return;
    if (ownsLiveChannel(*impl_)) {
        Mix_HaltChannel(impl_->channel);
        soundDevice().freeChannels.push_back(impl_->channel);
    }
    Mix_FreeChunk(impl_->chunk);
    impl_->chunk = nullptr;
    impl_->channel = -1;
}

bool ofSoundPlayer::isLoaded() const
{
    return impl_->chunk != nullptr;
}

void ofSoundPlayer::setLoop(bool loop)
{
    impl_->loop = loop;
}

void ofSoundPlayer::play()
{
    if (!ownsLiveChannel(*impl_))
        return;
    Mix_HaltChannel(impl_->channel);
    if (Mix_PlayChannel(impl_->channel, impl_->chunk, impl_->loop ? -1 : 0) < 0)
        ofLogWarning("ofSoundPlayer", std::string("play(): ") + Mix_GetError());
}

void ofSoundPlayer::stop()
{
    if (ownsLiveChannel(*impl_))
        Mix_HaltChannel(impl_->channel);
}

double ofSoundPlayer::getDuration() const
{
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!impl_->chunk || !Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0)
        return 0;
    double bytesPerFrame = double(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return double(impl_->chunk->alen) / bytesPerFrame / rate;
}

bool ofSoundPlayer::isPlaying() const
{
    if (!ownsLiveChannel(*impl_))
        return false;
    return Mix_Playing(impl_->channel) != 0 && Mix_GetChunk(impl_->channel) == impl_->chunk;
}

void ofSoundShutdown()
{
    SoundDevice& device = soundDevice();
    if (!device.open)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.open = false;
    device.epoch++;
    device.channelsHanded = 0;
    device.freeChannels.clear();
}
