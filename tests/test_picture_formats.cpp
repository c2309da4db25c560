// Which bytes are pictures: a complete JPEG or PNG of a sane size, whatever the file is
// called, read by the one header reader every platform shares. Everything else (other
// formats, cut files, JPEG kinds only some decoders read, sizes past the limits, more
// scans than a real JPEG has) fails like any broken picture, before a decoder sees it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "image/ofImageCache.h"
#include "imageSupport.h"
#include "ofFileUtils.h"
#include "ofImage.h"
#include "ofKitTesting.h"
#include "testSupport.h"

namespace {

using testing_support::LogCapture;
using testing_support::ScratchDir;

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

// ---- JPEG structures: segments, frames and scans, with a few bytes of scan data ----------

std::string segment(uint8_t marker, const std::string& body)
{
    return std::string(1, '\xFF') + static_cast<char>(marker) + be(body.size() + 2, 2) + body;
}

struct Jpeg {
    int w = 64;
    int h = 48;
    uint8_t frame = 0xC0;   // baseline
    int scans = 1;
    int components = 3;
    int precision = 8;
};

std::string frameOf(const Jpeg& jpeg)
{
    std::string body = static_cast<char>(jpeg.precision) + be(jpeg.h, 2) + be(jpeg.w, 2) +
                       static_cast<char>(jpeg.components);
    for (int c = 1; c <= jpeg.components; ++c)
        body += std::string{static_cast<char>(c), '\x11', '\x00'};
    return segment(jpeg.frame, body);
}

// A scan of the first component, its data holding a stuffed 0xFF and a restart marker,
// which belong to the data.
std::string scan()
{
    return segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + std::string("\x12\xFF\x00\x34\xFF\xD0\x56", 7);
}

std::string bytesOf(const Jpeg& jpeg)
{
    std::string bytes = std::string("\xFF\xD8", 2) + segment(0xFE, "made by hand") + frameOf(jpeg);
    for (int i = 0; i < jpeg.scans; ++i)
        bytes += scan();
    return bytes + "\xFF\xD9";
}

// ---- PNG: chunks with their checksums -----------------------------------------------------

std::string pngChunk(const std::string& type, const std::string& data)
{
    const std::string typed = type + data;
    return be(data.size(), 4) + typed + be(SDL_crc32(0, typed.data(), typed.size()), 4);
}

std::string png(int w, int h, int colourType = 2, int depth = 8, const std::string& extra = "")
{
    const std::string noRows("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", be(w, 4) + be(h, 4) + static_cast<char>(depth) + static_cast<char>(colourType) +
                                std::string(3, '\0')) +
           extra + pngChunk("IDAT", noRows) + pngChunk("IEND", "");
}

// ---- The table -----------------------------------------------------------------------------

struct HeaderCase {
    const char* what;
    std::string bytes;
    bool accepted;
    int w = 0;
    int h = 0;
    bool opaque = true;
};

Jpeg sized(int w, int h)
{
    Jpeg jpeg;
    jpeg.w = w;
    jpeg.h = h;
    return jpeg;
}

Jpeg with(Jpeg jpeg, uint8_t frame, int scans, int components = 3, int precision = 8)
{
    jpeg.frame = frame;
    jpeg.scans = scans;
    jpeg.components = components;
    jpeg.precision = precision;
    return jpeg;
}

std::vector<HeaderCase> headerCases()
{
    const std::string jpeg = bytesOf(Jpeg{});
    std::string strayByte = jpeg, twoFrames = jpeg, scanFirst = bytesOf(with(Jpeg{}, 0xC0, 1));
    strayByte.insert(strayByte.find("\xFF\xC0"), 1, '\0');
    twoFrames.insert(twoFrames.find("\xFF\xDA"), frameOf(Jpeg{}));
    scanFirst.erase(scanFirst.find("\xFF\xC0"), frameOf(Jpeg{}).size());
    const std::string noEnd = jpeg.substr(0, jpeg.size() - 2);
    const std::string palette = pngChunk("PLTE", std::string(6, '\x7f'));
    const std::string pngFile = png(3, 2);
    return {
        // JPEG: the kinds every decoder reads, at the sizes the kit shows.
        {"baseline JPEG", jpeg, true, 64, 48},
        {"extended JPEG", bytesOf(with(Jpeg{}, 0xC1, 1)), true, 64, 48},
        {"progressive JPEG, 10 scans", bytesOf(with(Jpeg{}, 0xC2, 10)), true, 64, 48},
        {"grey JPEG", bytesOf(with(Jpeg{}, 0xC0, 1, 1)), true, 64, 48},
        {"JPEG with a stray byte before its frame", strayByte, true, 64, 48},
        {"JPEG with bytes after its end", jpeg + std::string(37, '\0') + "junk", true, 64, 48},
        {"JPEG 16384x1", bytesOf(sized(16384, 1)), true, 16384, 1},
        {"JPEG 1x16384", bytesOf(sized(1, 16384)), true, 1, 16384},
        {"JPEG 8192x8192", bytesOf(sized(8192, 8192)), true, 8192, 8192},
        {"JPEG 16385x1", bytesOf(sized(16385, 1)), false},
        {"JPEG 8193x8192", bytesOf(sized(8193, 8192)), false},
        {"JPEG 65535x65535", bytesOf(sized(65535, 65535)), false},
        {"JPEG of height 0 (set by a later marker)", bytesOf(sized(64, 0)), false},
        // JPEG kinds only some decoders read, and broken structures.
        {"arithmetic-coded JPEG", bytesOf(with(Jpeg{}, 0xC9, 1)), false},
        {"progressive arithmetic JPEG", bytesOf(with(Jpeg{}, 0xCA, 3)), false},
        {"lossless JPEG", bytesOf(with(Jpeg{}, 0xC3, 1)), false},
        {"12-bit JPEG", bytesOf(with(Jpeg{}, 0xC1, 1, 3, 12)), false},
        {"CMYK JPEG", bytesOf(with(Jpeg{}, 0xC0, 1, 4)), false},
        {"JPEG cut before its end", noEnd, false},
        {"JPEG cut in its frame", jpeg.substr(0, jpeg.find("\xFF\xC0") + 6), false},
        {"JPEG with two frames", twoFrames, false},
        {"JPEG whose scan comes before any frame", scanFirst, false},
        {"JPEG with no scan", std::string("\xFF\xD8", 2) + frameOf(Jpeg{}) + "\xFF\xD9", false},
        // Scans: as many as a decoder will do, and what they cost at the picture's size.
        {"progressive JPEG, 100 scans", bytesOf(with(Jpeg{}, 0xC2, 100)), true, 64, 48},
        {"progressive JPEG, 101 scans", bytesOf(with(Jpeg{}, 0xC2, 101)), false},
        {"progressive JPEG, 8192x8192, its scan 1000 times", bytesOf(with(sized(8192, 8192), 0xC2, 1000)), false},
        {"progressive JPEG, 4096x4096, 30 scans", bytesOf(with(sized(4096, 4096), 0xC2, 30)), true, 4096, 4096},
        {"progressive JPEG, 8192x8192, 8 scans", bytesOf(with(sized(8192, 8192), 0xC2, 8)), true, 8192, 8192},
        {"progressive JPEG, 8192x8192, 9 scans", bytesOf(with(sized(8192, 8192), 0xC2, 9)), false},
        // PNG: opaque unless it has alpha or a transparent colour.
        {"PNG, RGB", pngFile, true, 3, 2, true},
        {"PNG, RGBA", png(3, 2, 6), true, 3, 2, false},
        {"PNG, grey", png(3, 2, 0, 16), true, 3, 2, true},
        {"PNG, grey with alpha", png(3, 2, 4), true, 3, 2, false},
        {"PNG, paletted", png(3, 2, 3, 4, palette), true, 3, 2, true},
        {"PNG, paletted with a transparent colour", png(3, 2, 3, 8, palette + pngChunk("tRNS", "\x00")), true, 3, 2,
         false},
        {"PNG 16384x1", png(16384, 1), true, 16384, 1},
        {"PNG 16385x1", png(16385, 1), false},
        {"PNG 30000x30000", png(30000, 30000), false},
        {"PNG 4294967295x1", png(-1, 1), false},
        {"PNG of an impossible depth", png(3, 2, 2, 4), false},
        {"PNG of an unknown colour type", png(3, 2, 5), false},
        {"PNG cut before its end", pngFile.substr(0, pngFile.size() - 12), false},
        {"PNG whose first chunk is not its header", std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("tEXt", "a") +
                                                        pngFile.substr(8), false},
        {"PNG whose chunk runs past the end", pngFile.substr(0, 33) + be(1u << 31, 4) + "IDAT", false},
        // One row for every other format's signature: none is a picture here.
        {"BMP", "BM" + le(54, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(2, 4) + le(2, 4) + le(1, 2) + le(24, 2) +
                    std::string(40, '\0'), false},
        {"ICO", le(0, 2) + le(1, 2) + le(1, 2) + std::string(16, '\0'), false},
        {"CUR", le(0, 2) + le(2, 2) + le(1, 2) + std::string(16, '\0'), false},
        {"GIF87a", "GIF87a" + le(2, 2) + le(2, 2) + std::string(8, '\0') + ";", false},
        {"GIF89a", "GIF89a" + le(2, 2) + le(2, 2) + std::string(8, '\0') + ";", false},
        {"PCX", std::string("\x0a\x05\x01\x08", 4) + std::string(124, '\0'), false},
        {"PNM", "P6\n2 2\n255\n" + std::string(12, '\x40'), false},
        {"QOI", "qoif" + be(2, 4) + be(2, 4) + "\x04" + std::string(9, '\0'), false},
        {"TGA", std::string("\x00\x00\x02", 3) + std::string(9, '\0') + le(2, 2) + le(2, 2) + "\x20" +
                    std::string(17, '\0'), false},
        {"TIFF, little-endian", std::string("II*\0", 4) + le(8, 4) + std::string(16, '\0'), false},
        {"TIFF, big-endian", std::string("MM\0*", 4) + be(8, 4) + std::string(16, '\0'), false},
        {"WebP", "RIFF" + le(20, 4) + "WEBPVP8L" + le(5, 4) + "\x2f" + std::string(8, '\0'), false},
        {"XPM", "/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"  c #000000\", \" \"};\n", false},
        {"XV", "P7 332\n#END_OF_COMMENTS\n2 2 255\n" + std::string(4, '\0'), false},
        {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"></svg>", false},
        {"XCF", std::string("gimp xcf v011", 14) + std::string(32, '\0'), false},
        {"LBM", "FORM" + be(40, 4) + "ILBMBMHD" + be(20, 4) + std::string(20, '\0'), false},
        {"AVIF", be(28, 4) + "ftypavif" + std::string(16, '\0'), false},
        {"empty", "", false},
        {"text", "this is not a picture\n", false},
    };
}

TEST(PictureHeaders, OnlyCompleteJpegsAndPngsOfASaneSizeAreAccepted)
{
    for (const HeaderCase& row : headerCases()) {
        SCOPED_TRACE(row.what);
        const std::optional<ofPictureHeader> header = ofReadPictureHeader(row.bytes);
        ASSERT_EQ(header.has_value(), row.accepted);
        if (!header)
            continue;
        EXPECT_EQ(header->width, row.w);
        EXPECT_EQ(header->height, row.h);
        EXPECT_EQ(header->opaque, row.opaque);
    }
}

// Pictures as SDL_image writes them, of every kind a PNG reader expands (colour, colour
// with alpha, a palette) and a JPEG: decoded straight into rows of each layout a renderer
// asks for, they hold exactly what SDL_image reads back, converted to that layout.
std::string writtenBySdlImage(const std::filesystem::path& path, Uint32 surfaceFormat, bool jpeg)
{
    std::vector<uint32_t> colours;
    for (uint32_t i = 0; i < 35; ++i)
        colours.push_back(0x0A1428FFu + 0x1F070300u * i - (i % 3 == 0 ? 0x40 : 0));
    SDL_Surface* rgba = testing_support::makeSurface(7, 5, colours);
    SDL_Surface* written = SDL_ConvertSurfaceFormat(rgba, surfaceFormat, 0);
    if (surfaceFormat == SDL_PIXELFORMAT_INDEX8)   // SDL leaves a new palette black
        for (int i = 0; i < 256; ++i)
            written->format->palette->colors[i] = SDL_Color{Uint8(i), Uint8(255 - i), Uint8(i * 7), 255};
    EXPECT_EQ(jpeg ? IMG_SaveJPG(written, path.string().c_str(), 90) : IMG_SavePNG(written, path.string().c_str()), 0);
    SDL_FreeSurface(written);
    SDL_FreeSurface(rgba);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureDecoder, DecodesEveryKindIntoEveryLayoutAsSdlImageReadsIt)
{
    ScratchDir scratch;
    const struct {
        const char* what;
        Uint32 format;
        bool jpeg;
    } kinds[] = {{"PNG, RGBA", SDL_PIXELFORMAT_RGBA32, false},
                 {"PNG, RGB", SDL_PIXELFORMAT_RGB24, false},
                 {"PNG, paletted", SDL_PIXELFORMAT_INDEX8, false},
                 {"JPEG", SDL_PIXELFORMAT_RGB24, true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const std::filesystem::path path = scratch.path() / "picture";
        const std::string bytes = writtenBySdlImage(path, kind.format, kind.jpeg);
        const std::optional<ofPictureHeader> header = ofReadPictureHeader(bytes);
        ASSERT_TRUE(header);
        SDL_Surface* read = IMG_Load(path.string().c_str());
        ASSERT_NE(read, nullptr);
        SDL_Surface* expectedRgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        for (Uint32 layout : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_BGRA32, SDL_PIXELFORMAT_ARGB32,
                              SDL_PIXELFORMAT_ABGR32}) {
            const int pitch = 7 * 4 + 12;
            std::vector<uint8_t> expected(static_cast<size_t>(pitch) * 5), decoded(expected.size());
            ASSERT_EQ(SDL_ConvertPixels(7, 5, SDL_PIXELFORMAT_RGBA32, expectedRgba->pixels, expectedRgba->pitch, layout,
                                        expected.data(), pitch), 0);
            ASSERT_TRUE(ofDecodePictureInto(bytes, *header, layout, decoded.data(), pitch));
            for (int row = 0; row < 5; ++row)
                EXPECT_TRUE(std::equal(decoded.begin() + row * pitch, decoded.begin() + row * pitch + 28,
                                       expected.begin() + row * pitch))
                    << SDL_GetPixelFormatName(layout) << ", row " << row;
        }
        SDL_FreeSurface(expectedRgba);
        SDL_FreeSurface(read);
    }
}

// Loaded as a game loads its pictures, under a .jpg name: a refused file gives exactly
// the failed-load line, and nothing was decoded or taken from the content budget for it.
TEST(PictureHeaders, ARefusedFileFailsWithOneLineAndNothingDecoded)
{
    ScratchDir scratch;
    int index = 0;
    for (const HeaderCase& row : headerCases()) {
        if (row.accepted)
            continue;
        SCOPED_TRACE(row.what);
        const std::string path = scratch.write("picture" + std::to_string(index++) + ".jpg", row.bytes).string();
        const uint64_t decodes = ofPicturesDecoded();
        LogCapture log;
        ofImage picture;
        EXPECT_FALSE(picture.load(path));
        EXPECT_FALSE(picture.isAllocated());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.lines()[0].ends_with("loadImage(): couldn't load image from \"" + path + "\""));
        EXPECT_EQ(ofPicturesDecoded(), decodes);
        EXPECT_EQ(ofContentBytesInUse(), 0u);
    }
}

// The name does not decide the format: a PNG called .jpg loads as a PNG, alpha and all,
// with and without a renderer to make its texture at once.
TEST(PictureHeaders, APngUnderAJpegNameLoadsAsAPng)
{
    ScratchDir scratch;
    const std::vector<uint32_t> colours = {testing_support::kRed, 0x12345680, testing_support::kBlue, 0};
    testing_support::writePng(scratch.path() / "alpha.jpg", 2, 2, colours);
    for (bool withRenderer : {false, true}) {
        std::optional<ofCanvas> canvas;
        if (withRenderer)
            canvas.emplace(2, 2);
        ofImage picture;
        ASSERT_TRUE(picture.load((scratch.path() / "alpha.jpg").string()));
        EXPECT_EQ(testing_support::allPixels(picture), colours);
    }
}

// The fuzzers' finds in formats the kit no longer reads (a GIF, a PNG and a BMP that
// declare gigapixels, a GIF whose empty frames hide a huge one, a PCX line of negative
// bytes, a PNM width ended by a letter, a bitmap cut after its sides): refused before any
// decoder sees them.
TEST(HugePictures, FailBeforeAnythingIsDecoded)
{
    for (const char* name : {"gif-frame-declares-65535x65534.gif", "png-declares-30000x30000.png",
                             "bmp-declares-30000x30000.bmp", "gif-empty-frames-hide-65535x65534.gif",
                             "pcx-line-of-negative-bytes.jpg", "pnm-number-ended-by-a-letter.jpg",
                             "bmp-header-cut-after-its-sides.jpg"}) {
        const std::string path = (std::filesystem::path(TEST_SOURCE_DIR) / "regressions" / name).string();
        SCOPED_TRACE(path);
        const uint64_t decodes = ofPicturesDecoded();
        LogCapture log;
        ofImage picture;
        EXPECT_FALSE(picture.load(path));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(ofPicturesDecoded(), decodes);
    }
}

// A picture whose header reads but whose rows do not decode, loaded in every frame,
// costs a stamp, not a decode, until its file changes.
TEST(BrokenPictures, AreNotDecodedAgainUntilTheirFileChanges)
{
    ScratchDir scratch;
    const std::string path = scratch.write("score.png", png(256, 256)).string();   // no rows behind its header
    const uint64_t before = ofPicturesDecoded();
    for (int load = 0; load < 3; ++load) {
        LogCapture log;
        ofImage picture;
        EXPECT_FALSE(picture.load(path));
        EXPECT_EQ(log.countContaining("couldn't load image from"), 1);   // logged every time
        EXPECT_EQ(ofPicturesDecoded(), before + 1) << "load " << load;
    }
    std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/score1.jpg", path,
                               std::filesystem::copy_options::overwrite_existing);
    ofImage picture;
    EXPECT_TRUE(picture.load(path));
}

}  // namespace
