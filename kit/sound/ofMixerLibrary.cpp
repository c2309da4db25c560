// SDL_mixer's functions: looked up in the library opened at run time where the build
// asks for it (OF_MIXER_AT_RUN_TIME), else the linked ones.
#include "sound/ofMixerLibrary.h"

#include <SDL.h>

namespace {

#ifdef OF_MIXER_AT_RUN_TIME
// SDL_mixer 2's name on Linux, the same for every 2.x release.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

bool lookUp(ofMixerLibrary& table)
{
    void* library = SDL_LoadObject(kLibraryName);
    if (!library)
        return false;
    bool found = true;
#define OF_MIXER_LOOK_UP(name)                                                                        \
    table.name = reinterpret_cast<decltype(table.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    found = found && table.name;
    OF_MIXER_FUNCTIONS(OF_MIXER_LOOK_UP)
#undef OF_MIXER_LOOK_UP
    // The library stays loaded for the rest of the program either way: a program that
    // found it incomplete will not look again.
    return found;
}
#else
bool lookUp(ofMixerLibrary& table)
{
    // Through lambdas, as some of these are macros in some releases of the library.
#define OF_MIXER_LINKED(name) table.name = [](auto... arguments) { return Mix_##name(arguments...); };
    OF_MIXER_FUNCTIONS(OF_MIXER_LINKED)
#undef OF_MIXER_LINKED
    return true;
}
#endif

}  // namespace

const ofMixerLibrary* ofMixer()
{
    static ofMixerLibrary table{};
    static const bool found = lookUp(table);
    return found ? &table : nullptr;
}
