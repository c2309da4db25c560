// Pictures in a browser: those it decoded early (image/ofEarlyPictures.js), found by
// their file's bytes, not their path, so a file replaced since is not one; then
// stb_image, as inside SDL_image on the web, without SDL_image's other readers and PNG
// writer in the code every player downloads.
#include "image/ofPictureDecoder.h"

#include <emscripten.h>

#include <vector>

#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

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

// RGBA rows, packed, into the rows asked for. The browser's rows and stb_image's are the
// kit's own RGBA layout, alpha 255 throughout for a JPEG.
bool convertInto(const uint8_t* rgba, const ofPictureHeader& header, Uint32 format, void* rows, int pitch)
{
    return SDL_ConvertPixels(header.width, header.height, SDL_PIXELFORMAT_RGBA32, rgba, header.width * 4, format,
                             rows, pitch) == 0;
}

// Each early picture is handed out once: the texture then holds it, and a picture
// decoded again comes from stb_image.
bool takeEarly(const std::string& bytes, const ofPictureHeader& header, Uint32 format, void* rows, int pitch)
{
    int width = 0, height = 0;
    const int index = findEarlyPicture(bytes.data(), static_cast<int>(bytes.size()), &width, &height);
    if (index < 0 || width != header.width || height != header.height)
        return false;
    const bool straight = format == SDL_PIXELFORMAT_RGBA32 && pitch == width * 4;
    std::vector<uint8_t> packed(straight ? 0 : static_cast<size_t>(width) * 4 * height);
    takeEarlyPicture(index, straight ? static_cast<uint8_t*>(rows) : packed.data());
    return straight || convertInto(packed.data(), header, format, rows, pitch);
}

}  // namespace

bool ofDecodePictureInto(const std::string& bytes, const ofPictureHeader& header, Uint32 format, void* rows, int pitch)
{
    if (SDL_BYTESPERPIXEL(format) != 4)
        return false;
    if (header.format == ofPictureFormat::jpeg && takeEarly(bytes, header, format, rows, pitch))
        return true;
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &w, &h, &channels, 4);
    const bool done = rgba && w == header.width && h == header.height && convertInto(rgba, header, format, rows, pitch);
    stbi_image_free(rgba);
    return done;
}

void ofForgetEarlyPictures()
{
    forgetEarlyPictures();
}
