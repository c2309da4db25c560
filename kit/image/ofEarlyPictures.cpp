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
    // The browser's rows are R, G, B and an alpha that a JPEG always has at 255: the
    // kit's own RGBA layout, which the texture and the pixels then take as they are.
    // Every byte is written from the browser's, so the rows are not zeroed first; the
    // surface owns them as if SDL had allocated them.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    void* rows = SDL_malloc(rowBytes * static_cast<size_t>(height));
    SDL_Surface* surface = rows ? SDL_CreateRGBSurfaceWithFormatFrom(rows, width, height, 32, static_cast<int>(rowBytes),
                                                                     SDL_PIXELFORMAT_RGBA32)
                                : nullptr;
    if (!surface) {
        SDL_free(rows);
        return nullptr;
    }
    surface->flags &= ~SDL_PREALLOC;   // SDL_FreeSurface frees the rows with SDL_free
    takeEarlyPicture(index, static_cast<uint8_t*>(rows));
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
