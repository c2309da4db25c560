// Pictures on Linux: libjpeg and libpng, driven straight into the rows the pixels end up
// in (a texture's own memory on the software renderer), in the byte order asked for,
// which libjpeg-turbo and libpng write in the same pass. No surface of fresh memory is
// filled only to be copied and dropped, and no SDL_image: its other readers would only
// be mapped and relocated before main to hold the first frame back.
#include "image/ofPictureDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>   // jpeglib.h needs FILE
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// ---- JPEG: libjpeg with its defaults (the pixels SDL_image gives), RGB out -----------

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

void stayQuiet(j_common_ptr) {}   // warnings on damaged data: the picture still loads

J_COLOR_SPACE jpegLayoutOf(Uint32 format)
{
    switch (format) {
    case SDL_PIXELFORMAT_RGBA32: return JCS_EXT_RGBA;
    case SDL_PIXELFORMAT_BGRA32: return JCS_EXT_BGRA;
    case SDL_PIXELFORMAT_ARGB32: return JCS_EXT_ARGB;
    case SDL_PIXELFORMAT_ABGR32: return JCS_EXT_ABGR;
    default: return JCS_UNKNOWN;
    }
}

bool decodeJpeg(const std::string& bytes, Uint32 format, void* rows, int pitch)
{
    const volatile J_COLOR_SPACE layout = jpegLayoutOf(format);   // read again after libjpeg jumps back
    if (layout == JCS_UNKNOWN)
        return false;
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
    info.out_color_space = layout;
    info.quantize_colors = FALSE;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(rows) + static_cast<size_t>(info.output_scanline) * pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// ---- PNG: libpng expanded to 8-bit RGBA, reordered as asked -----------------------------

struct PngSource {
    const std::string& bytes;
    size_t pos;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->pos)
        png_error(png, "cut short");
    std::copy_n(source->bytes.data() + source->pos, count, out);
    source->pos += count;
}

void warnNothing(png_structp, png_const_charp) {}

// Every transform to 8-bit channels with alpha, in the format's byte order.
bool choosePngLayout(png_structp png, png_infop info, Uint32 format)
{
    const bool bgr = format == SDL_PIXELFORMAT_BGRA32 || format == SDL_PIXELFORMAT_ABGR32;
    const bool alphaFirst = format == SDL_PIXELFORMAT_ARGB32 || format == SDL_PIXELFORMAT_ABGR32;
    if (!bgr && !alphaFirst && format != SDL_PIXELFORMAT_RGBA32)
        return false;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // The alpha a picture has is swapped; the one added is put where it belongs.
    png_set_add_alpha(png, 0xFF, alphaFirst ? PNG_FILLER_BEFORE : PNG_FILLER_AFTER);
    if (bgr)
        png_set_bgr(png);
    if (alphaFirst)
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool decodePng(const std::string& bytes, const ofPictureHeader& header, Uint32 format, void* rows, int pitch)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnNothing);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Checksums are not checked, as the other platforms' readers do not check them.
    PngSource source{bytes, 0};
    std::vector<png_bytep> rowPointers(static_cast<size_t>(header.height));
    volatile bool done = false;   // read again after libpng jumps back
    if (!setjmp(png_jmpbuf(png))) {
        png_set_read_fn(png, &source, readPngBytes);
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_read_info(png, info);
        if (choosePngLayout(png, info, format) && static_cast<int>(png_get_image_width(png, info)) == header.width &&
            static_cast<int>(png_get_image_height(png, info)) == header.height) {
            for (int y = 0; y < header.height; ++y)
                rowPointers[y] = static_cast<png_bytep>(rows) + static_cast<size_t>(y) * pitch;
            png_read_image(png, rowPointers.data());
            done = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return done;
}

}  // namespace

bool ofDecodePictureInto(const std::string& bytes, const ofPictureHeader& header, Uint32 format, void* rows, int pitch)
{
    return header.format == ofPictureFormat::jpeg ? decodeJpeg(bytes, format, rows, pitch)
                                                  : decodePng(bytes, header, format, rows, pitch);
}
