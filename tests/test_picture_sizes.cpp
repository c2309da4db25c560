// Pictures that declare more pixels than the kit will show: a few bytes of header can
// ask a decoder for gigabytes before it finds no pixels behind them. Such a picture
// must fail like any broken one, before any decoder allocates for it; a picture within
// the limits must still reach its decoder; and a picture that failed is not decoded
// again until its file changes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "image/ofDeclaredSize.h"
#include "ofImage.h"
#include "ofKitTesting.h"
#include "testSupport.h"

namespace {

using testing_support::LogCapture;
using testing_support::ScratchDir;

// ---- Headers of every format the decoders read, declaring any size -------------------

std::string le(uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

std::string be(uint64_t value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

std::string bmp(int w, int h)
{
    return "BM" + le(54, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(w, 4) + le(-h, 4) + le(1, 2) + le(24, 2) +
           std::string(24, '\0');
}

std::string bmpCoreHeader(int w, int h)
{
    return "BM" + le(26, 4) + le(0, 4) + le(26, 4) + le(12, 4) + le(w, 2) + le(h, 2) + le(1, 2) + le(24, 2);
}

// The image's bitmap header counts the mask rows too: twice the icon's height.
std::string icon(int type, int w, int h)
{
    return le(0, 2) + le(type, 2) + le(1, 2) + std::string(4, '\0') + le(1, 2) + le(32, 2) + le(40, 4) + le(22, 4) +
           le(40, 4) + le(w, 4) + le(2 * h, 4) + le(1, 2) + le(32, 2) + std::string(24, '\0');
}

std::string gifWithScreen(int w, int h)
{
    return "GIF89a" + le(w, 2) + le(h, 2) + "\x00\x00\x00" + "," + le(0, 4) + le(1, 2) + le(1, 2) + std::string(1, '\0') +
           "\x02\x02\x44\x01" + std::string(1, '\0') + ";";
}

// A small screen, an extension block, then the frame.
std::string gifWithFrame(int w, int h)
{
    return "GIF89a" + le(1, 2) + le(1, 2) + std::string("\x80\x00\x00", 3) + std::string(6, '\xff') +
           std::string("!\xf9\x04\x01\x00\x00\x00\x00", 8) + "," + le(0, 4) + le(w, 2) + le(h, 2) +
           std::string(1, '\0') + "\x02\x02\x44\x01" + std::string(1, '\0') + ";";
}

// A comment segment, then a progressive frame header.
std::string jpeg(int w, int h)
{
    return std::string("\xff\xd8\xff\xfe", 4) + be(4, 2) + "hi" + std::string("\xff\xc2", 2) + be(11, 2) + "\x08" +
           be(h, 2) + be(w, 2) + std::string("\x01\x01\x11\x00", 4) + std::string("\xff\xda", 2);
}

std::string pcx(int w, int h)
{
    return std::string("\x0a\x05\x01\x08", 4) + le(0, 2) + le(0, 2) + le(w - 1, 2) + le(h - 1, 2) + std::string(116, '\0');
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    const std::string typed = type + data;
    return be(data.size(), 4) + typed + be(SDL_crc32(0, typed.data(), typed.size()), 4);
}

// A complete file of 8-bit RGB whose compressed rows hold nothing: the reader sets aside
// its pixels before it finds them missing.
std::string png(int w, int h)
{
    const std::string noRows("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", be(w, 4) + be(h, 4) + std::string("\x08\x02\x00\x00\x00", 5)) +
           pngChunk("IDAT", noRows) + pngChunk("IEND", "");
}

std::string pnm(int w, int h)
{
    return "P6\n# made by hand\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
}

std::string qoi(int w, int h)
{
    return "qoif" + be(w, 4) + be(h, 4) + "\x04" + std::string(1, '\0');
}

std::string tga(int w, int h)
{
    return std::string("\x00\x00\x02", 3) + std::string(9, '\0') + le(w, 2) + le(h, 2) + "\x20" + std::string(1, '\0');
}

// One directory of width and height, as LONGs (little-endian) or SHORTs (big-endian).
std::string tiffDirectory(bool little, int w, int h, uint32_t next)
{
    const auto n = [little](uint32_t value, int bytes) { return little ? le(value, bytes) : be(value, bytes); };
    const auto entry = [&](int tag, int value) {
        return little ? n(tag, 2) + n(4, 2) + n(1, 4) + n(value, 4) : n(tag, 2) + n(3, 2) + n(1, 4) + n(value, 2) + n(0, 2);
    };
    return n(2, 2) + entry(256, w) + entry(257, h) + n(next, 4);
}

std::string tiff(int w, int h)
{
    return std::string("II*\0", 4) + le(8, 4) + tiffDirectory(true, w, h, 0);
}

std::string tiffBigEndian(int w, int h)
{
    return std::string("MM\0*", 4) + be(8, 4) + tiffDirectory(false, w, h, 0);
}

// The picture the reader takes is the first; the second directory declares the size.
std::string tiffSecondPage(int w, int h)
{
    return std::string("II*\0", 4) + le(8, 4) + tiffDirectory(true, 1, 1, 38) + tiffDirectory(true, w, h, 0);
}

std::string riff(const std::string& chunks)
{
    return "RIFF" + le(4 + chunks.size(), 4) + "WEBP" + chunks;
}

std::string webpLossy(int w, int h)
{
    return riff("VP8 " + le(10, 4) + std::string("\x00\x00\x00\x9d\x01\x2a", 6) + le(w, 2) + le(h, 2));
}

std::string webpLossless(int w, int h)
{
    return riff("VP8L" + le(5, 4) + "\x2f" + le((w - 1) | (h - 1) << 14, 4) + std::string(1, '\0'));
}

std::string webpCanvas(int w, int h)
{
    return riff("VP8X" + le(10, 4) + le(0, 4) + le(w - 1, 3) + le(h - 1, 3));
}

// A small canvas whose animation frame declares the size.
std::string webpFrame(int w, int h)
{
    const std::string frame = le(0, 6) + le(w - 1, 3) + le(h - 1, 3) + le(100, 3) + std::string(1, '\0');
    return riff("VP8X" + le(10, 4) + le(2, 4) + le(0, 3) + le(0, 3) + "ANMF" + le(frame.size(), 4) + frame);
}

std::string xpm(int w, int h)
{
    return "/* XPM */\nstatic char *picture[] = {\n\"" + std::to_string(w) + " " + std::to_string(h) +
           " 1 1\",\n\"  c #000000\",\n";
}

std::string xv(int w, int h)
{
    return "P7 332\n#XVVERSION:Version 2.28\n#END_OF_COMMENTS\n" + std::to_string(w) + " " + std::to_string(h) +
           " 255\n";
}

struct Format {
    const char* name;
    std::function<std::string(int, int)> header;
    const char* extension;
    int largestSide;   // what the header's fields can hold
};

const std::vector<Format>& formats()
{
    static const std::vector<Format> all = {
        {"BMP", bmp, "bmp", 1 << 30},
        {"BMP, OS/2 header", bmpCoreHeader, "bmp", 65535},
        {"ICO", [](int w, int h) { return icon(1, w, h); }, "ico", 1 << 29},
        {"CUR", [](int w, int h) { return icon(2, w, h); }, "cur", 1 << 29},
        {"GIF screen", gifWithScreen, "gif", 65535},
        {"GIF frame", gifWithFrame, "gif", 65535},
        {"JPEG", jpeg, "jpg", 65535},
        {"PCX", pcx, "pcx", 32767},
        {"PNG", png, "png", 1 << 30},
        {"PNM", pnm, "ppm", 1 << 30},
        {"QOI", qoi, "qoi", 1 << 30},
        {"TGA", tga, "tga", 65535},
        {"TIFF", tiff, "tif", 1 << 30},
        {"TIFF, big-endian", tiffBigEndian, "tif", 65535},
        {"TIFF, second page", tiffSecondPage, "tif", 1 << 30},
        {"WebP lossy", webpLossy, "webp", 16383},
        {"WebP lossless", webpLossless, "webp", 16384},
        {"WebP canvas", webpCanvas, "webp", 1 << 24},
        {"WebP animation frame", webpFrame, "webp", 1 << 24},
        {"XPM", xpm, "xpm", 1 << 30},
        {"XV", xv, "xv", 1 << 30},
    };
    return all;
}

struct SizeCase {
    int w;
    int h;
    bool sane;
};

// Each side's limit and the limit in pixels, both just met and just passed.
const SizeCase sizeCases[] = {
    {16384, 1, true},    {1, 16384, true},    {8192, 8192, true},  {16385, 1, false},
    {1, 16385, false},   {8193, 8192, false}, {16383, 16383, false}, {65535, 65534, false},
};

TEST(DeclaredSizes, EveryFormatIsHeldToTheSameLimits)
{
    for (const Format& format : formats()) {
        for (const SizeCase& size : sizeCases) {
            if (size.w > format.largestSide || size.h > format.largestSide)
                continue;
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(size.w) + "x" + std::to_string(size.h));
            EXPECT_EQ(ofDeclaredSizeIsSane(format.header(size.w, size.h), format.extension), size.sane);
        }
    }
}

// Only the TGA reader goes by the name; other bytes named .tga are read by their signature.
TEST(DeclaredSizes, AFileIsReadAsTheFormatItsReaderWouldTake)
{
    EXPECT_FALSE(ofDeclaredSizeIsSane(tga(20000, 1), "TGA"));
    EXPECT_TRUE(ofDeclaredSizeIsSane(tga(20000, 1), "bin"));   // no signature: no decoder takes it
    EXPECT_FALSE(ofDeclaredSizeIsSane(png(20000, 1), "jpg"));
    EXPECT_TRUE(ofDeclaredSizeIsSane("", "png"));
    EXPECT_TRUE(ofDeclaredSizeIsSane(png(20000, 1).substr(0, 20), "png"));   // cut before the size
}

// A bitmap's reader takes the fields the file's end cuts short as 0 and reads on: sides
// that stand in the file count, whatever follows them (found by fuzzing). An XPM's colour
// keys are weighed against the file however large the numbers that declare them.
TEST(DeclaredSizes, CutHeadersAndHugeCountsAreWeighedAsTheReadersRead)
{
    const std::string core = std::string("BM", 2) + std::string(12, '\0') + le(12, 4);
    EXPECT_FALSE(ofDeclaredSizeIsSane(core + le(25620, 2) + le(65412, 2), "bmp"));
    EXPECT_TRUE(ofDeclaredSizeIsSane(core + le(256, 2) + le(256, 2), "bmp"));
    EXPECT_TRUE(ofDeclaredSizeIsSane(core + le(25620, 1), "bmp"));   // the width cut short reads as 0
    const std::string info = std::string("BM", 2) + std::string(12, '\0') + le(40, 4);
    EXPECT_FALSE(ofDeclaredSizeIsSane(info + le(30000, 4) + le(30000, 4), "bmp"));
    EXPECT_FALSE(ofDeclaredSizeIsSane("/* XPM */\n\"1 1 44044000 9999999999999999999\"", "xpm"));
    EXPECT_TRUE(ofDeclaredSizeIsSane("/* XPM */\n\"1 1 2 1\", \"a c #000000\", \"b c #ffffff\"", "xpm"));
}

// The PNM reader ends a number at whatever byte follows its digits, a letter too.
TEST(DeclaredSizes, APnmNumberEndsAtAnyByte)
{
    EXPECT_FALSE(ofDeclaredSizeIsSane("P38N81888880\n255\n", "ppm"));
    EXPECT_FALSE(ofDeclaredSizeIsSane("P43324P4332422<sF", "pbm"));
    EXPECT_TRUE(ofDeclaredSizeIsSane("P38N818\n255\n", "ppm"));
}

// A PCX reader sets aside a line of planes times bytes per line, a signed field.
TEST(DeclaredSizes, APcxLineOfNegativeBytesIsRefused)
{
    std::string header = pcx(2, 2);
    header[65] = 1;
    for (int bytesPerLine : {2, 0, -1, -29847}) {
        header[66] = static_cast<char>(bytesPerLine & 0xFF);
        header[67] = static_cast<char>((bytesPerLine >> 8) & 0xFF);
        EXPECT_EQ(ofDeclaredSizeIsSane(header, "pcx"), bytesPerLine >= 0) << bytesPerLine;
    }
}

// The directory chain of a TIFF may loop; the walk must end.
TEST(DeclaredSizes, ATiffWhoseDirectoriesLoopIsReadOnce)
{
    const std::string looping = std::string("II*\0", 4) + le(8, 4) + tiffDirectory(true, 1, 1, 8);
    EXPECT_TRUE(ofDeclaredSizeIsSane(looping, "tif"));
}

// ---- Loading them -------------------------------------------------------------------

// The largest single request made to SDL's allocator while it lives: SDL and SDL_image
// allocate a picture's pixels there, the decoders' surfaces above all.
class LargestAllocation {
public:
    LargestAllocation()
    {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest = 0;
        SDL_SetMemoryFunctions(watchMalloc, watchCalloc, watchRealloc, free_);
    }
    ~LargestAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    size_t bytes() const { return largest; }

private:
    static void note(size_t bytes) { largest = std::max<size_t>(largest, bytes); }
    static void* watchMalloc(size_t bytes) { return note(bytes), malloc_(bytes); }
    static void* watchCalloc(size_t count, size_t bytes) { return note(count * bytes), calloc_(count, bytes); }
    static void* watchRealloc(void* block, size_t bytes) { return note(bytes), realloc_(block, bytes); }

    static inline SDL_malloc_func malloc_;
    static inline SDL_calloc_func calloc_;
    static inline SDL_realloc_func realloc_;
    static inline SDL_free_func free_;
    static inline std::atomic<size_t> largest{0};
};

constexpr size_t kSmallAllocation = size_t{1} << 20;

void expectRefusedWithNothingLarge(const std::string& path)
{
    SCOPED_TRACE(path);
    LogCapture log;
    LargestAllocation allocation;
    ofImage picture;
    EXPECT_FALSE(picture.load(path));
    EXPECT_FALSE(picture.isAllocated());
    EXPECT_EQ(picture.getWidth(), 0);
    EXPECT_EQ(log.countContaining("loadImage(): couldn't load image from \"" + path + "\""), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_LT(allocation.bytes(), kSmallAllocation);
}

// A 43-byte GIF whose frame declares 65535x65534 pixels, a PNG and a BMP that declare
// 30000x30000: each once took gigabytes and seconds to fail. And a GIF whose empty frames
// the reader passes by without their data, whose bytes then hold a huge frame (found by
// fuzzing). And a PCX whose line has a negative number of bytes, a PNM whose width ends at
// a letter, which its reader takes as a separator, and a bitmap whose header ends just after
// its sides (all three found by fuzzing).
TEST(HugePictures, FailBeforeAnythingIsDecoded)
{
    for (const char* name : {"gif-frame-declares-65535x65534.gif", "png-declares-30000x30000.png",
                             "bmp-declares-30000x30000.bmp", "gif-empty-frames-hide-65535x65534.gif",
                             "pcx-line-of-negative-bytes.jpg", "pnm-number-ended-by-a-letter.jpg",
                             "bmp-header-cut-after-its-sides.jpg"})
        expectRefusedWithNothingLarge((std::filesystem::path(TEST_SOURCE_DIR) / "regressions" / name).string());
}

// Every format's header just past the limits, loaded as a game loads its pictures.
TEST(HugePictures, FailInEveryFormatTheDecodersRead)
{
    ScratchDir scratch;
    int index = 0;
    for (const Format& format : formats()) {
        const int side = std::min(format.largestSide, 16385);
        const std::string name = "picture" + std::to_string(index++) + "." + format.extension;
        expectRefusedWithNothingLarge(scratch.write(name, format.header(side, side)).string());
    }
}

// A picture just within the limits reaches its decoder, which sets aside its pixels.
TEST(HugePictures, APictureWithinTheLimitsIsDecoded)
{
    ScratchDir scratch;
    const std::string path = scratch.write("wide.png", png(16384, 2)).string();
    LargestAllocation allocation;
    ofImage picture;
    picture.load(path);   // its pixels are missing: whether it loads is the decoder's call
    EXPECT_GE(allocation.bytes(), size_t{16384} * 2 * 3);
}

// A broken picture loaded in every frame costs a stamp, not a decode, until it changes.
TEST(BrokenPictures, AreNotDecodedAgainUntilTheirFileChanges)
{
    ScratchDir scratch;
    const std::string path = scratch.write("score.png", png(256, 256)).string();   // no pixels
    for (int load = 0; load < 3; ++load) {
        LogCapture log;
        LargestAllocation allocation;
        ofImage picture;
        EXPECT_FALSE(picture.load(path));
        EXPECT_EQ(log.countContaining("couldn't load image from"), 1);   // logged every time
        if (load == 0)
            EXPECT_GE(allocation.bytes(), size_t{256} * 256 * 3) << "the first load decodes";
        else
            EXPECT_LT(allocation.bytes(), size_t{256} * 256) << "load " << load << " decoded again";
    }
    std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/score1.jpg", path,
                               std::filesystem::copy_options::overwrite_existing);
    ofImage picture;
    EXPECT_TRUE(picture.load(path));
}

}  // namespace
