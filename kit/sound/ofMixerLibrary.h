// Internal to the kit: the SDL_mixer functions the kit's sound calls, through one table.
// On Linux the library is opened on the first use of sound, which a window holds back
// until its first frame is on screen (sound/ofSoundDevice.h): SDL_mixer brings sixteen
// shared libraries that nothing else loads (FluidSynth with GLib, JACK, readline,
// libinstpatch, ...), and mapping and relocating them before main would hold back that
// frame for nothing.
// Where the kit is linked statically (Windows, the web) the table calls the linked library.
#pragma once

#include <SDL_mixer.h>

struct ofMixerLibrary {
    int (*Init)(int flags);
    void (*Quit)();
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
    int (*AllocateChannels)(int channels);
    Mix_Chunk* (*LoadWAV)(const char* file);
    Mix_Music* (*LoadMUS)(const char* file);
    void (*FreeChunk)(Mix_Chunk* chunk);
    void (*FreeMusic)(Mix_Music* music);
    int (*PlayChannel)(int channel, Mix_Chunk* chunk, int loops);
    int (*PlayMusic)(Mix_Music* music, int loops);
    int (*HaltChannel)(int channel);
    int (*HaltMusic)();
    int (*Playing)(int channel);
    int (*PlayingMusic)();
    Mix_Chunk* (*GetChunk)(int channel);
    double (*MusicDuration)(Mix_Music* music);
};

#define OF_MIXER_FUNCTIONS(X)                                                                                      \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(LoadWAV) X(LoadMUS) X(FreeChunk) \
    X(FreeMusic) X(PlayChannel) X(PlayMusic) X(HaltChannel) X(HaltMusic) X(Playing) X(PlayingMusic) X(GetChunk)     \
    X(MusicDuration)

// The table, the library opened on the first call; null, with SDL_GetError() saying why,
// when it cannot be opened. Every later call gives the same answer.
const ofMixerLibrary* ofMixer();
