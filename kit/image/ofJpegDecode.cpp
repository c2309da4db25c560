// libjpeg is driven here with SDL_image's own settings (the library's defaults, RGB
// out), so the pixels are the ones SDL_image gives; only the byte order of the output
// is chosen to match the texture, which libjpeg-turbo writes in the same pass.
#include "image/ofJpegDecode.h"

#ifdef OF_STRAIGHT_JPEG

#include <csetjmp>
#include <cstdio>   // jpeglib.h needs FILE

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps
// back to the call that started the work. Only plain C data lives between the two.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

void stayQuiet(j_common_ptr) {}   // warnings on damaged data are SDL_image's silence too

J_COLOR_SPACE layoutOf(Uint32 format)
{
    switch (format) {
    case SDL_PIXELFORMAT_RGBA32: return JCS_EXT_RGBA;
    case SDL_PIXELFORMAT_BGRA32: return JCS_EXT_BGRA;
    case SDL_PIXELFORMAT_ARGB32: return JCS_EXT_ARGB;
    case SDL_PIXELFORMAT_ABGR32: return JCS_EXT_ABGR;
    default: return JCS_UNKNOWN;
    }
}

bool isJpeg(const std::string& bytes)
{
    return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
           && static_cast<unsigned char>(bytes[1]) == 0xD8;
}

// Opens a decompressor on the bytes, reads the header and hands both to work, which
// returns whether it did what it was asked; false as well when libjpeg gave up. A JPEG
// that SDL_image would read as CMYK is not worked on: it goes SDL_image's way.
template <class Work>
bool withHeader(const std::string& bytes, Work&& work)
{
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    error.manager.output_message = stayQuiet;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool done = info.num_components != 4 && work(info);
    jpeg_destroy_decompress(&info);
    return done;
}

}  // namespace

bool ofJpegSize(const std::string& bytes, int& width, int& height)
{
    return isJpeg(bytes) && withHeader(bytes, [&](const jpeg_decompress_struct& info) {
        width = static_cast<int>(info.image_width);
        height = static_cast<int>(info.image_height);
        return true;
    });
}

bool ofDecodeJpegInto(const std::string& bytes, Uint32 format, void* rows, int pitch)
{
    const J_COLOR_SPACE layout = layoutOf(format);
    return layout != JCS_UNKNOWN && isJpeg(bytes) && withHeader(bytes, [&](jpeg_decompress_struct& info) {
        info.out_color_space = layout;
        info.quantize_colors = FALSE;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = static_cast<JSAMPROW>(rows) + static_cast<size_t>(info.output_scanline) * pitch;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    });
}

#else

bool ofJpegSize(const std::string&, int&, int&)
{
    return false;
}

bool ofDecodeJpegInto(const std::string&, Uint32, void*, int)
{
    return false;
}

#endif
