// A picture decoded early is found by its file's bytes, not by its path: a file that
// was replaced since is not those bytes, and goes to the kit's own decoder.
#include "image/ofEarlyPictures.h"
#include "image/ofImageDecode.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, findEarlyPicture, (const char* bytes, int length, int* width, int* height), {
    var pictures = Module['ofEarlyPictures'] || [];
    var file = HEAPU8.subarray(bytes, bytes + length);
    search: for (var i = 0; i < pictures.length; i++) {
        var picture = pictures[i];
        if (picture.bytes.length !== length)
            continue;
        for (var at = 0; at < length; at++)
            if (picture.bytes[at] !== file[at])
                continue search;
        HEAP32[width >> 2] = picture.width;
        HEAP32[height >> 2] = picture.height;
        return i;
    }
    return -1;
});
EM_JS(void, takeEarlyPicture, (int index, uint8_t* rgba), {
    var pictures = Module['ofEarlyPictures'];
    HEAPU8.set(pictures[index].rgba, rgba);
    pictures.splice(index, 1);
});
EM_JS(void, forgetEarlyPictures, (), { Module['ofEarlyPictures'] = null; });
// clang-format on

}  // namespace

SDL_Surface* ofTakeEarlyPicture(const std::string& fileBytes)
{
    int width = 0;
    int height = 0;
    const int index = findEarlyPicture(fileBytes.data(), static_cast<int>(fileBytes.size()), &width, &height);
    if (index < 0 || !ofPictureSizeIsSane(width, height))
        return nullptr;
    // The browser's rows are R, G, B and an alpha that a JPEG always has at 255: read as
    // R, G, B and a padding byte, they make an opaque picture, which keeps its surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XBGR8888);
    if (!surface || surface->pitch != width * 4) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    takeEarlyPicture(index, static_cast<uint8_t*>(surface->pixels));
    return surface;
}

void ofForgetEarlyPictures()
{
    forgetEarlyPictures();
}

#else

SDL_Surface* ofTakeEarlyPicture(const std::string&)
{
    return nullptr;
}

void ofForgetEarlyPictures() {}

#endif
