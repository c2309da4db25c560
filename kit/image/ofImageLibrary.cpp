// SDL_image's functions: looked up in the library opened at run time where the build
// asks for it (OF_IMAGE_AT_RUN_TIME), else the linked ones.
#include "image/ofImageLibrary.h"

#include <SDL.h>

namespace {

#ifdef OF_IMAGE_AT_RUN_TIME
// SDL_image 2's name on Linux, the same for every 2.x release.
constexpr const char* kImageLibraryName = "libSDL2_image-2.0.so.0";

bool lookUpImageFunctions(ofImageLibrary& table)
{
    void* library = SDL_LoadObject(kImageLibraryName);
    if (!library)
        return false;
    bool found = true;
#define OF_IMAGE_LOOK_UP(name)                                                                    \
    table.name = reinterpret_cast<decltype(table.name)>(SDL_LoadFunction(library, "IMG_" #name)); \
    found = found && table.name;
    OF_IMAGE_DECODING(OF_IMAGE_LOOK_UP)
    OF_IMAGE_LOOK_UP(SavePNG)
#undef OF_IMAGE_LOOK_UP
    // The library stays loaded for the rest of the program either way: a program that
    // found it incomplete will not look again.
    return found;
}
#else
bool lookUpImageFunctions(ofImageLibrary& table)
{
#define OF_IMAGE_LINKED(name) table.name = [](auto... arguments) { return IMG_##name(arguments...); };
    OF_IMAGE_DECODING(OF_IMAGE_LINKED)
#undef OF_IMAGE_LINKED
    return true;
}
#endif

}  // namespace

const ofImageLibrary* ofImageFunctions()
{
    static ofImageLibrary table{};
    static const bool found = lookUpImageFunctions(table);
    return found ? &table : nullptr;
}
