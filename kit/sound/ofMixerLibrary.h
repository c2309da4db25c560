// Internal to the kit: the SDL_mixer functions the kit's sound calls, through one table:
// its music stream alone, which is all the kit plays.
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
    Mix_Music* (*LoadMUS)(const char* file);
    void (*FreeMusic)(Mix_Music* music);
    int (*PlayMusic)(Mix_Music* music, int loops);
    int (*HaltMusic)();
    int (*PlayingMusic)();
    double (*MusicDuration)(Mix_Music* music);
};

#define OF_MIXER_FUNCTIONS(X)                                                                                 \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(LoadMUS) X(FreeMusic) X(PlayMusic) X(HaltMusic) X(PlayingMusic) \
    X(MusicDuration)

// The table, the library opened on the first call; null, with SDL_GetError() saying why,
// when it cannot be opened. Every later call gives the same answer.
const ofMixerLibrary* ofMixer();
