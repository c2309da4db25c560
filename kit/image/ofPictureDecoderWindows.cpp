// Pictures on Windows: SDL_image's own JPEG and PNG readers, linked into the program,
// never its loader that sniffs for any format. Their surface is converted into the rows.
#include "image/ofPictureDecoder.h"

#include <SDL_image.h>

namespace {

// A paletted surface (grey pictures come so) is converted whole first: SDL converts
// pixels straight only from formats without a palette.
bool copyInto(SDL_Surface* decoded, Uint32 format, void* rows, int pitch)
{
    SDL_Surface* converted = nullptr;
    if (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && !(converted = SDL_ConvertSurfaceFormat(decoded, format, 0)))
        return false;
    const SDL_Surface* from = converted ? converted : decoded;
    const bool done =
        SDL_ConvertPixels(from->w, from->h, from->format->format, from->pixels, from->pitch, format, rows, pitch) == 0;
    SDL_FreeSurface(converted);
    return done;
}

}  // namespace

bool ofDecodePictureInto(const std::string& bytes, const ofPictureHeader& header, Uint32 format, void* rows, int pitch)
{
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source)
        return false;
    SDL_Surface* decoded = header.format == ofPictureFormat::jpeg ? IMG_LoadJPG_RW(source) : IMG_LoadPNG_RW(source);
    SDL_RWclose(source);
    const bool done = decoded && decoded->w == header.width && decoded->h == header.height &&
                      SDL_BYTESPERPIXEL(format) == 4 && copyInto(decoded, format, rows, pitch);
    SDL_FreeSurface(decoded);
    return done;
}
