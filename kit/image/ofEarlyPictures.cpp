// A picture decoded early is found by its file's bytes, not by its path: a file that
// was replaced since is not those bytes, and goes to the kit's own decoder.
#include "image/ofEarlyPictures.h"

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

bool ofTakeEarlyPicture(const std::string& fileBytes, int& width, int& height, std::vector<uint8_t>& rgba)
{
    const int index = findEarlyPicture(fileBytes.data(), static_cast<int>(fileBytes.size()), &width, &height);
    if (index < 0)
        return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    takeEarlyPicture(index, rgba.data());
    return true;
}

void ofForgetEarlyPictures()
{
    forgetEarlyPictures();
}

#else

bool ofTakeEarlyPicture(const std::string&, int&, int&, std::vector<uint8_t>&)
{
    return false;
}

void ofForgetEarlyPictures() {}

#endif
