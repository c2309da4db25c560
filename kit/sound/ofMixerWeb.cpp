// The mixer's functions in a browser, over Web Audio: the browser decodes a sound file
// with its own decoder (decodeAudioData, MP3 included) on its own threads, and plays it
// from an AudioBufferSourceNode, looping where asked. SDL_mixer with its MP3 decoder,
// and SDL's audio with it, would be code that every player downloads to do what the
// browser already does. The kit's sound player (sound/ofSoundPlayer.cpp) calls these as
// it calls SDL_mixer on the desktop, through the same table.
//
// Decoding takes a moment and reports back later: a sound asked to play before it is
// decoded starts once it is, and a file the browser cannot decode writes, when it
// fails, the one line a file SDL_mixer cannot load writes on the desktop.
#include <emscripten.h>

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "ofLog.h"
#include "sound/ofMixerLibrary.h"

namespace {

// The file each handle was loaded from, to name it when the browser cannot decode it.
std::map<int, std::string> soundFiles;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ofWebSoundFailed(int handle)
{
    const auto file = soundFiles.find(handle);
    if (file != soundFiles.end())
        ofLogError("ofSoundPlayer", "load(): couldn't load sound from \"" + file->second + "\"");
}

namespace {

// clang-format off
// Module.ofAudio holds the context, the sounds by handle (1, 2, ...) and the music that
// plays, if any: the only thing the game ever plays.
//
// A hidden page (another tab, a minimised window, a phone's home screen) is silent: its
// context is suspended, everything in it held where it stands, and resumed once the page
// shows again, after the first step since then has handled the keys that came while it
// was hidden (the steps wait for animation frames, which a hidden page does not get), so
// music switched off meanwhile never sounds. Nothing resumes it while hidden, not even
// a key (autoResumeAudioContext would).
EM_JS(int, webAudioOpen, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    var audio = { context: new Context(), sounds: {}, next: 1, music: null };
    var resume = audio.context.resume.bind(audio.context);
    audio.context.resume = function () { return document.hidden ? Promise.resolve() : resume(); };
    autoResumeAudioContext(audio.context);   // resumed at the next key or touch if the browser holds it
    audio.followPage = function () {
        if (document.hidden)
            audio.context.suspend();
        else
            requestAnimationFrame(function () {
                if (Module['ofAudio'] === audio)
                    audio.context.resume();
            });
    };
    document.addEventListener('visibilitychange', audio.followPage);
    if (document.hidden)
        audio.context.suspend();
    Module['ofAudio'] = audio;
    return 1;
});
EM_JS(void, webAudioClose, (), {
    var audio = Module['ofAudio'];
    if (audio.music && audio.music.source)   // none while its sound is decoded
        audio.music.source.stop();
    document.removeEventListener('visibilitychange', audio.followPage);
    audio.context.close();
    Module['ofAudio'] = null;
});
// A handle at once; the sound's samples once the browser has decoded the file's bytes.
// A file that decodes to no samples at all fails as one the browser cannot decode, as
// SDL_mixer refuses it on the desktop.
EM_JS(int, webAudioLoad, (const char* pathUtf8), {
    var audio = Module['ofAudio'];
    var path = UTF8ToString(pathUtf8);
    var bytes;
    try {
        bytes = FS.readFile(path);
    } catch (error) {
        return 0;
    }
    var handle = audio.next++;
    var sound = { buffer: null, failed: false };
    audio.sounds[handle] = sound;
    var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    new Promise(function (resolve, reject) {
        var promise = audio.context.decodeAudioData(copy, resolve, reject);
        if (promise && promise.catch)
            promise.catch(reject);
    }).then(function (buffer) {
        if (buffer.length === 0)
            throw new Error('no samples');
        sound.buffer = buffer;
        if (sound.startWhenDecoded)
            sound.startWhenDecoded();
    }).catch(function () {
        if (sound.failed || audio.sounds[handle] !== sound)
            return;
        sound.failed = true;
        sound.startWhenDecoded = null;
        _ofWebSoundFailed(handle);
    });
    return handle;
});
EM_JS(void, webAudioFree, (int handle), {
    var audio = Module['ofAudio'];
    if (audio.music && audio.music.handle === handle) {
        if (audio.music.source)
            audio.music.source.stop();
        audio.music = null;
    }
    if (audio.sounds[handle])
        audio.sounds[handle].startWhenDecoded = null;
    delete audio.sounds[handle];
});
EM_JS(void, webAudioHalt, (), {
    var audio = Module['ofAudio'];
    var playing = audio.music;
    if (!playing)
        return;
    audio.music = null;
    if (playing.source)
        playing.source.stop();
    else
        audio.sounds[playing.handle].startWhenDecoded = null;
});
EM_JS(int, webAudioPlay, (int handle, int loop), {
    var audio = Module['ofAudio'];
    var sound = audio.sounds[handle];
    if (!sound || sound.failed)
        return 0;
    var playing = { handle: handle, source: null };
    audio.music = playing;
    function start() {
        sound.startWhenDecoded = null;
        var source = audio.context.createBufferSource();
        source.buffer = sound.buffer;
        source.loop = loop !== 0;
        source.connect(audio.context.destination);
        source.onended = function () {
            if (audio.music === playing)
                audio.music = null;
        };
        playing.source = source;
        source.start();
    }
    if (sound.buffer)
        start();
    else
        sound.startWhenDecoded = start;
    return 1;
});
EM_JS(int, webAudioPlaying, (), {
    return Module['ofAudio'].music ? 1 : 0;
});
EM_JS(double, webAudioDuration, (int handle), {
    var sound = Module['ofAudio'].sounds[handle];
    return sound && sound.buffer ? sound.buffer.duration : 0;
});
EM_JS(int, webAudioCanPlayMp3, (), {
    return typeof Audio === 'function' && new Audio().canPlayType('audio/mpeg').length > 0 ? 1 : 0;
});
// clang-format on

bool deviceOpen = false;

// The mixer's handles are pointers; here they stand for the browser's sound numbers.
int handleOf(Mix_Music* music)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(music));
}

int init(int flags)
{
    return webAudioCanPlayMp3() ? (flags & MIX_INIT_MP3) : 0;
}

void quit() {}

int openAudio(int, Uint16, int, int)
{
    if (deviceOpen)
        return 0;
    if (!webAudioOpen())
        return SDL_SetError("this browser has no Web Audio");
    deviceOpen = true;
    return 0;
}

void closeAudio()
{
    if (deviceOpen)
        webAudioClose();
    deviceOpen = false;
    soundFiles.clear();
}

Mix_Music* loadMus(const char* file)
{
    const int handle = webAudioLoad(file);
    if (handle)
        soundFiles[handle] = file;
    return reinterpret_cast<Mix_Music*>(static_cast<intptr_t>(handle));
}

void freeMusic(Mix_Music* music)
{
    if (!music || !deviceOpen)
        return;
    webAudioFree(handleOf(music));
    soundFiles.erase(handleOf(music));
}

int playMusic(Mix_Music* music, int loops)
{
    webAudioHalt();
    if (!webAudioPlay(handleOf(music), loops != 0))
        return SDL_SetError("the music could not be decoded");
    return 0;
}

int haltMusic()
{
    if (deviceOpen)
        webAudioHalt();
    return 0;
}

// Music asked to play counts as playing while the browser still decodes it.
int playingMusic()
{
    return deviceOpen && webAudioPlaying() != 0;
}

double musicDuration(Mix_Music* music)
{
    return deviceOpen ? webAudioDuration(handleOf(music)) : 0;
}

}  // namespace

const ofMixerLibrary* ofMixer()
{
    static const ofMixerLibrary table{init,      quit,      openAudio,    closeAudio,  loadMus,
                                      freeMusic, playMusic, haltMusic,    playingMusic, musicDuration};
    return &table;
}
