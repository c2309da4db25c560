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

// Where the four layouts differ: red and blue swapped, alpha first.
struct Layout {
    bool bgr;
    bool alphaFirst;
};

bool decodeJpeg(const std::string& bytes, Layout layout, void* rows, int pitch)
{
    constexpr J_COLOR_SPACE kSpaces[2][2] = {{JCS_EXT_RGBA, JCS_EXT_ARGB}, {JCS_EXT_BGRA, JCS_EXT_ABGR}};
    const volatile J_COLOR_SPACE space = kSpaces[layout.bgr][layout.alphaFirst];   // read after a jump back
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
    info.out_color_space = space;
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

// Every transform to 8-bit channels with alpha, in the layout's byte order. The alpha a
// picture has is swapped; the one added is put where it belongs.
void choosePngLayout(png_structp png, png_infop info, Layout layout)
{
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, layout.alphaFirst ? PNG_FILLER_BEFORE : PNG_FILLER_AFTER);
    if (layout.bgr)
        png_set_bgr(png);
    if (layout.alphaFirst)
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool decodePng(const std::string& bytes, const ofPictureHeader& header, Layout layout, void* rows, int pitch)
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
        choosePngLayout(png, info, layout);
        if (static_cast<int>(png_get_image_width(png, info)) == header.width &&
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
    const Layout layout{format == SDL_PIXELFORMAT_BGRA32 || format == SDL_PIXELFORMAT_ABGR32,
                        format == SDL_PIXELFORMAT_ARGB32 || format == SDL_PIXELFORMAT_ABGR32};
    if (!layout.bgr && !layout.alphaFirst && format != SDL_PIXELFORMAT_RGBA32)
        return false;
    return header.format == ofPictureFormat::jpeg ? decodeJpeg(bytes, layout, rows, pitch)
                                                  : decodePng(bytes, header, layout, rows, pitch);
}
