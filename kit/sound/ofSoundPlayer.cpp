// Sounds: the one mixer device, opened on the first load and closed by
// ofSoundShutdown; players that each own a decoded chunk and a mixer channel, and
// streamed players that share the mixer's one music stream.
// Without a usable device the kit falls back to SDL's silent "dummy" driver. Where
// sound must wait (a web page before the first gesture, a file still downloading) a
// player keeps what it was asked and carries it out once the wait is over.
#include "ofSoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/ofLateFiles.h"
#include "base/ofPath.h"
#include "ofFileUtils.h"
#include "ofLog.h"
#include "sound/ofMixerLibrary.h"
#include "sound/ofSoundDevice.h"

// Never destroyed: sounds released by objects that outlive main still look their
// device up here.
ofSoundDevice& ofSoundKit()
{
    static auto& device = *new ofSoundDevice();
    return device;
}

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 2048;

using SoundDevice = ofSoundDevice;

SoundDevice& soundDevice()
{
    return ofSoundKit();
}

// Moves on at every shutdown, so a player can tell that its channel belongs to a
// device that has been closed; never reset, not even with the kit.
uint64_t& deviceEpoch()
{
    static uint64_t epoch = 1;
    return epoch;
}

// The library's functions, once the device is open (which needs them): every call
// below is made with a device open, a chunk or a stream in hand.
const ofMixerLibrary& mixer()
{
    return *ofMixer();
}

// A page plays through Web Audio (sound/ofMixerWeb.cpp), with no SDL audio under it.
bool openMixer()
{
#ifndef OF_MIXER_WITHOUT_SDL_AUDIO
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
#endif
    if (mixer().OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkSamples) == 0)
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
    if (!ofMixer()) {
        ofLogWarning("ofSoundPlayer", std::string("SDL_mixer cannot be loaded, there is no sound: ") + SDL_GetError());
        return false;
    }
    warnIfNoMp3(mixer().Init(MIX_INIT_MP3));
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
    if (mixer().AllocateChannels(-1) < device.channelsHanded)
        mixer().AllocateChannels(device.channelsHanded);
    return channel;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(ofPathFromUtf8(path), error);
}

}  // namespace

// A player holds either a chunk (with its channel) or a music stream, never both.
struct ofSoundPlayer::Impl {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    int channel = -1;
    uint64_t epoch = 0;     // device epoch the channel was taken in
    bool loop = false;
    std::string deferredPath;   // a load waiting for leave to sound or for its file
    bool deferredStream = false;
    bool wantsToPlay = false;   // play() was the last word while deferred
};

namespace {

// The channel is only ours, and only worth touching, while its device is still open.
bool ownsLiveChannel(const ofSoundPlayer::Impl& impl)
{
    const SoundDevice& device = soundDevice();
    return impl.chunk && device.open && impl.epoch == deviceEpoch();
}

// Shutdown frees every stream, so a player still holding one has a live device.
bool ownsTheStream(const ofSoundPlayer::Impl& impl)
{
    return impl.music && soundDevice().streamOwner == &impl;
}

bool loadChunk(ofSoundPlayer::Impl& impl, const std::string& path)
{
    impl.chunk = mixer().LoadWAV(path.c_str());
    if (!impl.chunk)
        return false;
    impl.channel = takeChannel();
    impl.epoch = deviceEpoch();
    return true;
}

bool loadStream(ofSoundPlayer::Impl& impl, const std::string& path)
{
    impl.music = mixer().LoadMUS(path.c_str());
    if (!impl.music)
        return false;
    soundDevice().streamedPlayers.push_back(&impl);
    return true;
}

void unloadChunk(ofSoundPlayer::Impl& impl)
{
    if (ownsLiveChannel(impl)) {
        mixer().HaltChannel(impl.channel);
        soundDevice().freeChannels.push_back(impl.channel);
    }
    mixer().FreeChunk(impl.chunk);
    impl.chunk = nullptr;
    impl.channel = -1;
}

// Another player's stream keeps playing; only our own is halted.
void unloadStream(ofSoundPlayer::Impl& impl)
{
    SoundDevice& device = soundDevice();
    if (ownsTheStream(impl)) {
        mixer().HaltMusic();
        device.streamOwner = nullptr;
    }
    mixer().FreeMusic(impl.music);
    impl.music = nullptr;
    auto& players = device.streamedPlayers;
    players.erase(std::remove(players.begin(), players.end(), &impl), players.end());
}

void playChunk(ofSoundPlayer::Impl& impl)
{
    if (!ownsLiveChannel(impl))
        return;
    mixer().HaltChannel(impl.channel);
    if (mixer().PlayChannel(impl.channel, impl.chunk, impl.loop ? -1 : 0) < 0)
        ofLogWarning("ofSoundPlayer", std::string("play(): ") + Mix_GetError());
}

// Playing the stream takes it over from whichever player had it, from the beginning.
void playStream(ofSoundPlayer::Impl& impl)
{
    SoundDevice& device = soundDevice();
    mixer().HaltMusic();
    device.streamOwner = nullptr;
    if (mixer().PlayMusic(impl.music, impl.loop ? -1 : 0) < 0) {
        ofLogWarning("ofSoundPlayer", std::string("play(): ") + Mix_GetError());
        return;
    }
    device.streamOwner = &impl;
}

bool loadNow(ofSoundPlayer::Impl& impl, const std::string& resolvedPath, bool stream)
{
    bool loaded = false;
    // A directory opens like a file here and would only fail inside the decoder.
    if (ensureDeviceOpen() && isRegularFile(resolvedPath))
        loaded = stream ? loadStream(impl, resolvedPath) : loadChunk(impl, resolvedPath);
    if (!loaded)
        ofLogError("ofSoundPlayer", "load(): couldn't load sound from \"" + resolvedPath + "\"");
    return loaded;
}

void playNow(ofSoundPlayer::Impl& impl)
{
    if (impl.music)
        playStream(impl);
    else
        playChunk(impl);
}

bool mustWait(const std::string& resolvedPath)
{
    const SoundDevice& device = soundDevice();
    return device.waitingForGesture || device.waitingForFirstFrame || ofIsFileOnItsWay(resolvedPath);
}

bool isDeferred(const ofSoundPlayer::Impl& impl)
{
    return !impl.deferredPath.empty();
}

void defer(ofSoundPlayer::Impl& impl, const std::string& resolvedPath, bool stream)
{
    impl.deferredPath = resolvedPath;
    impl.deferredStream = stream;
    impl.wantsToPlay = false;
    soundDevice().deferredPlayers.push_back(&impl);
}

void forgetDeferred(ofSoundPlayer::Impl& impl)
{
    impl.deferredPath.clear();
    impl.wantsToPlay = false;
    auto& players = soundDevice().deferredPlayers;
    players.erase(std::remove(players.begin(), players.end(), &impl), players.end());
}

// Closing the device ends every stream's decoder with it.
void releaseStreams()
{
    SoundDevice& device = soundDevice();
    mixer().HaltMusic();
    device.streamOwner = nullptr;
    for (ofSoundPlayer::Impl* impl : device.streamedPlayers) {
        mixer().FreeMusic(impl->music);
        impl->music = nullptr;
    }
    device.streamedPlayers.clear();
}

}  // namespace

ofSoundPlayer::ofSoundPlayer() : impl_(std::make_unique<Impl>()) {}

ofSoundPlayer::~ofSoundPlayer()
{
    unload();
}

bool ofSoundPlayer::load(const std::string& filename, bool stream)
{
    unload();
    const std::string resolvedPath = ofToDataPath(filename);
    if (mustWait(resolvedPath)) {
        defer(*impl_, resolvedPath, stream);
        return true;
    }
    return loadNow(*impl_, resolvedPath, stream);
}

// Freeing a chunk touches the mixer's channel table only while the device is open,
// so it is safe after shutdown too; only the halt needs the live device.
void ofSoundPlayer::unload()
{
    if (isDeferred(*impl_))
        forgetDeferred(*impl_);
    if (impl_->chunk)
        unloadChunk(*impl_);
    if (impl_->music)
        unloadStream(*impl_);
}

bool ofSoundPlayer::isLoaded() const
{
    return impl_->chunk != nullptr || impl_->music != nullptr || isDeferred(*impl_);
}

void ofSoundPlayer::setLoop(bool loop)
{
    impl_->loop = loop;
}

void ofSoundPlayer::play()
{
    if (isDeferred(*impl_))
        impl_->wantsToPlay = true;
    else
        playNow(*impl_);
}

void ofSoundPlayer::stop()
{
    impl_->wantsToPlay = false;
    if (ownsLiveChannel(*impl_))
        mixer().HaltChannel(impl_->channel);
    if (ownsTheStream(*impl_)) {
        mixer().HaltMusic();
        soundDevice().streamOwner = nullptr;
    }
}

double ofSoundPlayer::getDuration() const
{
    if (impl_->music)
        return std::max(0.0, mixer().MusicDuration(impl_->music));
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!impl_->chunk || !mixer().QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0)
        return 0;
    double bytesPerFrame = double(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return double(impl_->chunk->alen) / bytesPerFrame / rate;
}

// A deferred player counts as playing once asked to, so a toggle works before it sounds.
bool ofSoundPlayer::isPlaying() const
{
    if (isDeferred(*impl_))
        return impl_->wantsToPlay;
    if (ownsTheStream(*impl_))
        return mixer().PlayingMusic() != 0;
    if (!ownsLiveChannel(*impl_))
        return false;
    return mixer().Playing(impl_->channel) != 0 && mixer().GetChunk(impl_->channel) == impl_->chunk;
}

void ofSoundWaitForGesture()
{
    soundDevice().waitingForGesture = true;
}

void ofSoundGestureSeen()
{
    soundDevice().waitingForGesture = false;
    ofSoundResumeDeferred();
}

void ofSoundWaitForFirstFrame()
{
    soundDevice().waitingForFirstFrame = true;
}

void ofSoundFirstFrameShown()
{
    if (!soundDevice().waitingForFirstFrame)
        return;
    soundDevice().waitingForFirstFrame = false;
    ofSoundResumeDeferred();
}

void ofSoundResumeDeferred()
{
    SoundDevice& device = soundDevice();
    if (device.waitingForGesture || device.waitingForFirstFrame || device.deferredPlayers.empty())
        return;
    const std::vector<ofSoundPlayer::Impl*> waiting = device.deferredPlayers;   // loading changes the list
    for (ofSoundPlayer::Impl* impl : waiting) {
        if (ofIsFileOnItsWay(impl->deferredPath))
            continue;
        const std::string path = impl->deferredPath;
        const bool play = impl->wantsToPlay;
        forgetDeferred(*impl);
        if (loadNow(*impl, path, impl->deferredStream) && play)
            playNow(*impl);
    }
}

// Deferred players lose their wait: they are unloaded, as streamed ones are.
void ofSoundShutdown()
{
    SoundDevice& device = soundDevice();
    for (ofSoundPlayer::Impl* impl : std::vector<ofSoundPlayer::Impl*>(device.deferredPlayers))
        forgetDeferred(*impl);
    if (!device.open)
        return;
    releaseStreams();
    mixer().HaltChannel(-1);
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.open = false;
    ++deviceEpoch();
    device.channelsHanded = 0;
    device.freeChannels.clear();
}
