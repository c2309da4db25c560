// Sounds: the one mixer device, opened on the first load and closed by
// ofSoundShutdown, and players that share the mixer's one music stream, each decoding
// its file as it plays.
// Without a usable device the kit falls back to SDL's silent "dummy" driver. Where
// sound must wait (a web page before the first gesture, a file still downloading) a
// player keeps what it was asked and carries it out once the wait is over.
#include "ofSoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <string>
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

// The library's functions, once the device is open (which needs them): every call
// below is made with a device open or a stream in hand.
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
    ofSoundDevice& device = ofSoundKit();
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

// What a sound file's first bytes say it is, of the kinds the kit is given: MP3 (an ID3
// tag, or a frame's sync bits) and WAV (a RIFF file of WAVE). SDL_mixer picks its decoder
// by the file's name, and the MP3 decoder takes other bytes for frames it finds in them:
// a WAV file named .mp3 would play as noise or silence, with no line said.
enum class SoundKind { unknown, mp3, wav };

SoundKind kindOfBytes(const unsigned char* bytes, size_t size)
{
    if (size >= 12 && SDL_memcmp(bytes, "RIFF", 4) == 0 && SDL_memcmp(bytes + 8, "WAVE", 4) == 0)
        return SoundKind::wav;
    if (size >= 3 && SDL_memcmp(bytes, "ID3", 3) == 0)
        return SoundKind::mp3;
    return size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0 ? SoundKind::mp3 : SoundKind::unknown;
}

SoundKind kindOfName(const std::string& path)
{
    const std::string extension = ofUtf8FromPath(ofPathFromUtf8(path).extension());
    if (SDL_strcasecmp(extension.c_str(), ".mp3") == 0)
        return SoundKind::mp3;
    return SDL_strcasecmp(extension.c_str(), ".wav") == 0 ? SoundKind::wav : SoundKind::unknown;
}

// A regular file (a folder opens like one here and would only fail inside the decoder)
// that begins as its name says it is; one of another name is left to the decoder.
bool looksAsNamed(const std::string& path)
{
    if (!ofIsRegularFile(path))
        return false;
    const SoundKind named = kindOfName(path);
    if (named == SoundKind::unknown)
        return true;
    unsigned char head[12] = {};
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    const size_t got = file ? SDL_RWread(file, head, 1, sizeof head) : 0;
    if (file)
        SDL_RWclose(file);
    return kindOfBytes(head, got) == named;
}

}  // namespace

struct ofSoundPlayer::Impl {
    Mix_Music* music = nullptr;
    bool loop = false;
    std::string deferredPath;   // a load waiting for leave to sound or for its file
    bool wantsToPlay = false;   // play() was the last word while deferred
};

namespace {

// Shutdown frees every stream, so a player still holding one has a live device.
bool ownsTheStream(const ofSoundPlayer::Impl& impl)
{
    return impl.music && ofSoundKit().streamOwner == &impl;
}

bool loadStream(ofSoundPlayer::Impl& impl, const std::string& path)
{
    impl.music = mixer().LoadMUS(path.c_str());
    if (!impl.music)
        return false;
    ofSoundKit().streamedPlayers.push_back(&impl);
    return true;
}

// Another player's stream keeps playing; only our own is halted.
void unloadStream(ofSoundPlayer::Impl& impl)
{
    ofSoundDevice& device = ofSoundKit();
    if (ownsTheStream(impl)) {
        mixer().HaltMusic();
        device.streamOwner = nullptr;
    }
    mixer().FreeMusic(impl.music);
    impl.music = nullptr;
    auto& players = device.streamedPlayers;
    players.erase(std::remove(players.begin(), players.end(), &impl), players.end());
}

// Playing the stream takes it over from whichever player had it, from the beginning.
void playNow(ofSoundPlayer::Impl& impl)
{
    if (!impl.music)
        return;
    ofSoundDevice& device = ofSoundKit();
    mixer().HaltMusic();
    device.streamOwner = nullptr;
    if (mixer().PlayMusic(impl.music, impl.loop ? -1 : 0) < 0) {
        ofLogWarning("ofSoundPlayer", std::string("play(): ") + Mix_GetError());
        return;
    }
    device.streamOwner = &impl;
}

bool loadNow(ofSoundPlayer::Impl& impl, const std::string& resolvedPath)
{
    const bool loaded = ensureDeviceOpen() && looksAsNamed(resolvedPath) && loadStream(impl, resolvedPath);
    if (!loaded)
        ofLogError("ofSoundPlayer", "load(): couldn't load sound from \"" + resolvedPath + "\"");
    return loaded;
}

bool mustWait(const std::string& resolvedPath)
{
    const ofSoundDevice& device = ofSoundKit();
    return device.waitingForGesture || device.waitingForFirstFrame || ofIsFileOnItsWay(resolvedPath);
}

bool isDeferred(const ofSoundPlayer::Impl& impl)
{
    return !impl.deferredPath.empty();
}

void defer(ofSoundPlayer::Impl& impl, const std::string& resolvedPath)
{
    impl.deferredPath = resolvedPath;
    impl.wantsToPlay = false;
    ofSoundKit().deferredPlayers.push_back(&impl);
}

void forgetDeferred(ofSoundPlayer::Impl& impl)
{
    impl.deferredPath.clear();
    impl.wantsToPlay = false;
    auto& players = ofSoundKit().deferredPlayers;
    players.erase(std::remove(players.begin(), players.end(), &impl), players.end());
}

// Closing the device ends every stream's decoder with it.
void releaseStreams()
{
    ofSoundDevice& device = ofSoundKit();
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

bool ofSoundPlayer::load(const std::string& filename)
{
    unload();
    const std::string resolvedPath = ofToDataPath(filename);
    if (mustWait(resolvedPath)) {
        defer(*impl_, resolvedPath);
        return true;
    }
    return loadNow(*impl_, resolvedPath);
}

void ofSoundPlayer::unload()
{
    if (isDeferred(*impl_))
        forgetDeferred(*impl_);
    if (impl_->music)
        unloadStream(*impl_);
}

bool ofSoundPlayer::isLoaded() const
{
    return impl_->music != nullptr || isDeferred(*impl_);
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
    if (ownsTheStream(*impl_)) {
        mixer().HaltMusic();
        ofSoundKit().streamOwner = nullptr;
    }
}

double ofSoundPlayer::getDuration() const
{
    return impl_->music ? std::max(0.0, mixer().MusicDuration(impl_->music)) : 0;
}

// A deferred player counts as playing once asked to, so a toggle works before it sounds.
bool ofSoundPlayer::isPlaying() const
{
    if (isDeferred(*impl_))
        return impl_->wantsToPlay;
    return ownsTheStream(*impl_) && mixer().PlayingMusic() != 0;
}

void ofSoundWaitForGesture()
{
    ofSoundKit().waitingForGesture = true;
}

void ofSoundGestureSeen()
{
    ofSoundKit().waitingForGesture = false;
    ofSoundResumeDeferred();
}

void ofSoundWaitForFirstFrame()
{
    ofSoundKit().waitingForFirstFrame = true;
}

void ofSoundFirstFrameShown()
{
    if (!ofSoundKit().waitingForFirstFrame)
        return;
    ofSoundKit().waitingForFirstFrame = false;
    ofSoundResumeDeferred();
}

void ofSoundResumeDeferred()
{
    ofSoundDevice& device = ofSoundKit();
    if (device.waitingForGesture || device.waitingForFirstFrame || device.deferredPlayers.empty())
        return;
    const std::vector<ofSoundPlayer::Impl*> waiting = device.deferredPlayers;   // loading changes the list
    for (ofSoundPlayer::Impl* impl : waiting) {
        if (ofIsFileOnItsWay(impl->deferredPath))
            continue;
        const std::string path = impl->deferredPath;
        const bool play = impl->wantsToPlay;
        forgetDeferred(*impl);
        if (loadNow(*impl, path) && play)
            playNow(*impl);
    }
}

// Deferred players lose their wait: they are unloaded, as streamed ones are.
void ofSoundShutdown()
{
    ofSoundDevice& device = ofSoundKit();
    for (ofSoundPlayer::Impl* impl : std::vector<ofSoundPlayer::Impl*>(device.deferredPlayers))
        forgetDeferred(*impl);
    if (!device.open)
        return;
    releaseStreams();
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.open = false;
}
