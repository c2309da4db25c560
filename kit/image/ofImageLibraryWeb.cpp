// The picture decoder in a browser. The browser decodes the data package's JPEGs itself
// before the game starts (image/ofEarlyPictures.js); what is decoded here is anything
// else, and a picture decoded again after its pixels were let go. stb_image reads JPEG
// and PNG, as it does inside SDL_image on the web, and BMP and TGA; SDL_image
// would add its other readers, its SVG rasteriser and its PNG writer to the code every
// player downloads, for pictures a game does not ship. The formats the kit refuses
// (image/ofImageDecode.cpp) are not read here at all, so they fail as refused ones do.
#include "image/ofImageLibrary.h"

#include <cstring>
#include <vector>

#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace {

int neverRead(SDL_RWops*)
{
    return 0;
}

std::vector<unsigned char> allBytes(SDL_RWops* source)
{
    std::vector<unsigned char> bytes;
    const Sint64 size = SDL_RWsize(source);
    if (size <= 0 || size > INT32_MAX)
        return bytes;
    bytes.resize(static_cast<size_t>(size));
    SDL_RWseek(source, 0, RW_SEEK_SET);
    if (SDL_RWread(source, bytes.data(), 1, bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

// Pictures without alpha come as RGB rows, those with it as RGBA, as SDL_image gives them.
SDL_Surface* decode(const std::vector<unsigned char>& bytes)
{
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        SDL_SetError("%s", stbi_failure_reason());
        return nullptr;
    }
    const int wanted = channels == 2 || channels == 4 ? 4 : 3;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, wanted);
    if (!pixels) {
        SDL_SetError("%s", stbi_failure_reason());
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, wanted * 8, wanted == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (surface) {
        const size_t rowBytes = static_cast<size_t>(w) * wanted;
        for (int row = 0; row < h; ++row)
            std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(surface->pitch) * row,
                        pixels + rowBytes * row, rowBytes);
    }
    stbi_image_free(pixels);
    return surface;
}

SDL_Surface* loadTyped(SDL_RWops* source, int freeSource, const char*)
{
    SDL_Surface* surface = nullptr;
    if (source) {
        const std::vector<unsigned char> bytes = allBytes(source);
        surface = bytes.empty() ? nullptr : decode(bytes);
        if (freeSource)
            SDL_RWclose(source);
    }
    return surface;
}

}  // namespace

const ofImageLibrary* ofImageFunctions()
{
    static const ofImageLibrary table{neverRead, neverRead, neverRead, neverRead, loadTyped};
    return &table;
}
