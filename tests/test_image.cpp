// Pictures: decoding, the failed-load line, deep copies, resampling, and drawing
// onto an offscreen canvas, including a texture outliving its renderer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frameSupport.h"
#include "ofKitTesting.h"
#include "ofFileUtils.h"
#include "ofImage.h"
#include "image/ofPictureDecoder.h"
#include "imageSupport.h"
#include "testSupport.h"

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::ScratchDir;
using namespace testing_support;

namespace {

constexpr uint32_t kCanvasGrey = backgroundPixel;   // the cleared canvas

fs::path savePng(const ScratchDir& dir, const std::string& name, int w, int h, const std::vector<uint32_t>& colours)
{
    fs::path path = dir.path() / name;
    writePng(path, w, h, colours);
    return path;
}

fs::path saveJpeg(const ScratchDir& dir, const std::string& name, int w, int h, uint32_t colour)
{
    fs::path path = dir.path() / name;
    writeJpeg(path, w, h, colour);
    return path;
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The JPEG with three codes of one bit in its first Huffman table, which no code can
// have: the header still reads, with its sizes, and decoding fails once the table is
// used. The table keeps its number of codes, so it stays a well-formed segment.
std::string withBrokenHuffmanTable(std::string jpeg)
{
    const size_t counts = jpeg.find("\xFF\xC4") + 5;   // the codes of each length, 1 to 16 bits
    for (size_t length = 1; length < 16; ++length)
        if (static_cast<uint8_t>(jpeg.at(counts + length)) >= 3) {
            jpeg[counts + length] = static_cast<char>(jpeg[counts + length] - 3);
            jpeg[counts] = static_cast<char>(jpeg[counts] + 3);
            break;
        }
    return jpeg;
}

// Quadrants of 2x2: red, green / blue, white.
std::vector<uint32_t> quadrants4x4()
{
    std::vector<uint32_t> c(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            c[y * 4 + x] = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
    return c;
}

int channel(uint32_t rgba, int shift)
{
    return static_cast<int>((rgba >> shift) & 0xFF);
}

bool near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {24, 16, 8, 0})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance)
            return false;
    return true;
}

class ImageTest : public ::testing::Test {
protected:
    void TearDown() override { ofSetDataPathRoot(""); }
    ScratchDir scratch;
};

TEST_F(ImageTest, PngLoadsWithItsSizeColoursAndAlpha)
{
    auto path = savePng(scratch, "six.png", 3, 2, {kRed, kGreen, kBlue, kWhite, 0x12345680, 0x00000000});
    ofImage image;
    ASSERT_TRUE(image.load(path.string()));
    EXPECT_TRUE(image.isAllocated());
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(allPixels(image), (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite, 0x12345680, 0x00000000}));
    EXPECT_EQ(image.getColor(3, 0), 0u);
    EXPECT_EQ(image.getColor(-1, 0), 0u);
    EXPECT_EQ(image.getColor(0, 2), 0u);
}

TEST_F(ImageTest, JpegFoundByRelativeNameInTheDataFolder)
{
    saveJpeg(scratch, "score1.jpg", 16, 8, 0xC08040FF);
    ofSetDataPathRoot(scratch.path().string());
    ofImage image;
    ASSERT_TRUE(image.load("score1.jpg"));
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 8);
    EXPECT_TRUE(near(image.getColor(7, 4), 0xC08040FF, 6)) << std::hex << image.getColor(7, 4);
}

// Bytes after the end-of-image marker are not part of the picture and do no harm.
TEST_F(ImageTest, JpegWithTrailingBytesStillLoads)
{
    std::string jpeg = readBytes(saveJpeg(scratch, "whole.jpg", 8, 8, kGreen));
    auto path = scratch.write("tail.jpg", jpeg + std::string(37, '\0') + "junk");
    ofImage image;
    EXPECT_TRUE(image.load(path.string()));
    EXPECT_EQ(image.getWidth(), 8);
}

// What cannot be decoded leaves an empty picture and exactly one line naming the resolved path.
TEST_F(ImageTest, EveryFailedLoadIsEmptyWithOneLine)
{
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    std::string jpeg = readBytes(saveJpeg(scratch, "whole.jpg", 64, 64, kBlue));
    std::string png = readBytes(savePng(scratch, "whole.png", 2, 2, {kRed, kRed, kRed, kRed}));
    fs::create_directory(scratch.path() / "folder.jpg");
    scratch.write("noise.jpg", noise);
    scratch.write("headerOnly.jpg", jpeg.substr(0, 20));
    scratch.write("halfJpeg.jpg", jpeg.substr(0, jpeg.size() / 2));
    scratch.write("noEnd.jpg", jpeg.substr(0, jpeg.size() - 2));
    scratch.write("cut.png", png.substr(0, png.size() / 2));
    scratch.write("empty.png", "");
    scratch.write("fakeHeader.png", png.substr(0, 24));
    scratch.write("badTables.jpg", withBrokenHuffmanTable(jpeg));
    ofSetDataPathRoot(scratch.path().string());

    // With a renderer alive a JPEG's texture is made as it loads, decoded straight into it.
    for (bool withRenderer : {false, true})
    for (const char* name : {"missing.jpg", "folder.jpg", "noise.jpg", "headerOnly.jpg", "halfJpeg.jpg", "noEnd.jpg", "cut.png", "empty.png",
                             "fakeHeader.png", "badTables.jpg"}) {
        std::optional<ofCanvas> canvas;
        if (withRenderer)
            canvas.emplace(4, 4);
        ofImage image;
        ASSERT_TRUE(image.load("whole.png"));
        LogCapture log;
        EXPECT_FALSE(image.load(name)) << name << (withRenderer ? " with a renderer" : "");
        EXPECT_FALSE(image.isAllocated()) << name;
        EXPECT_EQ(image.getWidth(), 0) << name;
        EXPECT_EQ(image.getHeight(), 0) << name;
        ASSERT_EQ(log.lines().size(), 1u) << name;
        const std::string expected = "loadImage(): couldn't load image from \"" + ofToDataPath(name) + "\"";
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find(expected), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(expected)) << line;
    }
}

// A JPEG with a stray byte before its frame header: libjpeg reads it, with a warning,
// where SDL_image's sniffing does not know it for a JPEG. It must load alike with a
// renderer (decoded straight into its texture) and without one, and keep the pixels its
// texture shows when it is read back or resized.
TEST_F(ImageTest, JpegThatOnlyLibjpegReadsLoadsAlikeEverywhere)
{
    std::string jpeg = readBytes(saveJpeg(scratch, "whole.jpg", 16, 8, 0x3080C0FF));
    jpeg.insert(jpeg.find("\xFF\xC0"), 1, '\0');
    auto path = scratch.write("stray.jpg", jpeg);
    for (bool withRenderer : {false, true}) {
        std::optional<ofCanvas> canvas;
        if (withRenderer)
            canvas.emplace(16, 8);
        const char* with = withRenderer ? "with a renderer" : "without one";
        ofImage image;
        ASSERT_TRUE(image.load(path.string())) << with;
        EXPECT_TRUE(near(image.getColor(3, 3), 0x3080C0FF, 6)) << with << std::hex << image.getColor(3, 3);
        if (withRenderer) {
            canvas->beginFrame();
            image.draw(0, 0);
            EXPECT_EQ(canvas->pixel(3, 3), image.getColor(3, 3));
        }
        image.resize(5, 3);
        EXPECT_EQ(image.getWidth(), 5) << with;
        EXPECT_EQ(image.getHeight(), 3) << with;
    }
}

// Damaged JPEGs of every kind: each gives a sane picture or an empty one with its line, never a crash.
TEST_F(ImageTest, DamagedJpegsNeverCrash)
{
    const std::string jpeg = readBytes(saveJpeg(scratch, "whole.jpg", 24, 16, 0x336699FF));
    std::vector<std::string> damaged;
    for (size_t length = 0; length < jpeg.size(); length += 7)
        damaged.push_back(jpeg.substr(0, length));
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        std::string bytes = jpeg;
        for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        damaged.push_back(bytes);
    }
    for (bool withRenderer : {false, true})
    for (size_t i = 0; i < damaged.size(); ++i) {
        auto path = scratch.write("damaged.jpg", damaged[i]);
        std::optional<ofCanvas> canvas;
        if (withRenderer)
            canvas.emplace(4, 4);
        LogCapture log;
        ofImage image;
        const bool loaded = image.load(path.string());
        EXPECT_EQ(loaded, image.isAllocated()) << "case " << i << (withRenderer ? " with a renderer" : "");
        EXPECT_EQ(log.lines().size(), loaded ? 0u : 1u) << "case " << i << (withRenderer ? " with a renderer" : "");
        if (loaded) {
            EXPECT_LE(image.getWidth(), 16384) << "case " << i;
            EXPECT_LE(image.getHeight(), 16384) << "case " << i;
        }
    }
}

TEST_F(ImageTest, CopyHasItsOwnPixels)
{
    ofImage original;
    ASSERT_TRUE(original.load(savePng(scratch, "q.png", 4, 4, quadrants4x4()).string()));
    ofImage copy(original);
    ofImage assigned;
    assigned = original;
    copy.resize(2, 2);
    assigned.clear();

    EXPECT_EQ(original.getWidth(), 4);
    EXPECT_EQ(allPixels(original), quadrants4x4());
    EXPECT_EQ(copy.getWidth(), 2);
    EXPECT_FALSE(assigned.isAllocated());

    ofImage again(original);
    EXPECT_EQ(allPixels(again), quadrants4x4());
}

TEST_F(ImageTest, MovedFromPictureIsEmptyAndStillUsable)
{
    auto path = savePng(scratch, "q.png", 4, 4, quadrants4x4());
    ofImage first;
    ASSERT_TRUE(first.load(path.string()));
    ofImage second(std::move(first));
    EXPECT_EQ(second.getWidth(), 4);
    EXPECT_FALSE(first.isAllocated());   // NOLINT: checking the moved-from state on purpose
    EXPECT_EQ(first.getColor(0, 0), 0u);
    first.resize(2, 2);
    first.draw(0, 0);
    EXPECT_TRUE(first.load(path.string()));
    EXPECT_EQ(first.getWidth(), 4);
}

TEST_F(ImageTest, DegenerateOrSameSizeResizeChangesNothing)
{
    ofImage image;
    ASSERT_TRUE(image.load(savePng(scratch, "q.png", 4, 4, quadrants4x4()).string()));
    const int sizes[][2] = {{4, 4}, {0, 0}, {0, 3}, {3, 0}, {-1, 4}, {4, -5}, {-2, -2}};
    for (const auto& size : sizes) {
        image.resize(size[0], size[1]);
        EXPECT_EQ(image.getWidth(), 4) << size[0] << "x" << size[1];
        EXPECT_EQ(image.getHeight(), 4) << size[0] << "x" << size[1];
        EXPECT_EQ(allPixels(image), quadrants4x4()) << size[0] << "x" << size[1];
    }

    ofImage empty;
    empty.resize(10, 10);
    EXPECT_FALSE(empty.isAllocated());
    EXPECT_EQ(empty.getWidth(), 0);
}

TEST_F(ImageTest, HalvingKeepsEachQuadrantsColour)
{
    ofImage image;
    ASSERT_TRUE(image.load(savePng(scratch, "q.png", 4, 4, quadrants4x4()).string()));
    image.resize(2, 2);
    ASSERT_EQ(image.getWidth(), 2);
    ASSERT_EQ(image.getHeight(), 2);
    EXPECT_TRUE(near(image.getColor(0, 0), kRed, 8)) << std::hex << image.getColor(0, 0);
    EXPECT_TRUE(near(image.getColor(1, 0), kGreen, 8)) << std::hex << image.getColor(1, 0);
    EXPECT_TRUE(near(image.getColor(0, 1), kBlue, 8)) << std::hex << image.getColor(0, 1);
    EXPECT_TRUE(near(image.getColor(1, 1), kWhite, 8)) << std::hex << image.getColor(1, 1);
}

// Every resize starts from the picture as loaded: sized down and back up, then down again,
// the picture is the one a single resize gives, not a copy of a copy of a copy.
TEST_F(ImageTest, ResizingBackAndForthResamplesFromTheLoadedPicture)
{
    std::vector<uint32_t> stripes(64 * 64);
    for (size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = (i % 64) % 4 < 2 ? kWhite : 0x000000FF;
    const std::string path = savePng(scratch, "stripes.png", 64, 64, stripes).string();
    ofImage once;
    ASSERT_TRUE(once.load(path));
    once.resize(40, 40);
    ofImage turned;
    ASSERT_TRUE(turned.load(path));
    for (int round = 0; round < 3; ++round) {
        turned.resize(40, 40);
        turned.resize(27, 27);
    }
    turned.resize(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(turned.getColor(x, y), once.getColor(x, y)) << x << "," << y;
    turned.resize(64, 64);
    EXPECT_EQ(turned.getColor(0, 0), kWhite) << "back at its own size, the picture is the loaded one";
    EXPECT_EQ(turned.getColor(2, 0), 0x000000FFu);
}

// Linear resampling blends neighbours: stretching black to white gives a rising ramp.
TEST_F(ImageTest, StretchingBlendsBetweenNeighbours)
{
    ofImage image;
    ASSERT_TRUE(image.load(savePng(scratch, "bw.png", 2, 1, {0x000000FF, kWhite}).string()));
    image.resize(8, 3);
    ASSERT_EQ(image.getWidth(), 8);
    ASSERT_EQ(image.getHeight(), 3);
    int previous = -1;
    for (int x = 0; x < 8; ++x) {
        const int red = channel(image.getColor(x, 1), 24);
        EXPECT_GE(red, previous) << "x=" << x;
        previous = red;
    }
    EXPECT_LT(channel(image.getColor(0, 1), 24), 40);
    EXPECT_GT(channel(image.getColor(7, 1), 24), 215);
    const int middle = channel(image.getColor(4, 1), 24);
    EXPECT_GT(middle, 60);
    EXPECT_LT(middle, 200);
}

TEST_F(ImageTest, DrawsAtItsOwnSizeInItsOwnColours)
{
    ofImage image;
    ASSERT_TRUE(image.load(savePng(scratch, "q.png", 4, 4, quadrants4x4()).string()));
    ofCanvas canvas(12, 12);
    canvas.beginFrame();
    image.draw(3, 5);

    EXPECT_EQ(canvas.pixel(3, 5), kRed);
    EXPECT_EQ(canvas.pixel(6, 5), kGreen);
    EXPECT_EQ(canvas.pixel(3, 8), kBlue);
    EXPECT_EQ(canvas.pixel(6, 8), kWhite);
    EXPECT_EQ(canvas.pixel(2, 5), kCanvasGrey);
    EXPECT_EQ(canvas.pixel(7, 8), kCanvasGrey);
    EXPECT_EQ(canvas.pixel(6, 9), kCanvasGrey);
}

TEST_F(ImageTest, TransparentPixelsBlendOverTheBackground)
{
    ofImage image;
    ASSERT_TRUE(image.load(savePng(scratch, "a.png", 2, 1, {0xFFFFFF00, 0xFFFFFF80}).string()));
    ofCanvas canvas(4, 4);
    canvas.beginFrame();
    image.draw(0, 0);
    EXPECT_EQ(canvas.pixel(0, 0), kCanvasGrey);
    const int halfway = channel(canvas.pixel(1, 0), 24);
    EXPECT_GT(halfway, 140);
    EXPECT_LT(halfway, 170);
}

// The texture follows the pixels after a resize and is remade for a new renderer.
TEST_F(ImageTest, TextureFollowsResizeAndNewRenderers)
{
    ofImage image;
    ASSERT_TRUE(image.load(savePng(scratch, "r.png", 2, 2, {kRed, kRed, kRed, kRed}).string()));
    {
        ofCanvas canvas(8, 8);
        canvas.beginFrame();
        image.draw(0, 0);
        EXPECT_EQ(canvas.pixel(2, 2), kCanvasGrey);
        image.resize(4, 4);
        canvas.beginFrame();
        image.draw(0, 0);
        EXPECT_EQ(canvas.pixel(3, 3), kRed);
    }
    ofCanvas second(8, 8);
    second.beginFrame();
    image.draw(1, 1);
    EXPECT_EQ(second.pixel(1, 1), kRed);
    EXPECT_EQ(second.pixel(4, 4), kRed);
    EXPECT_EQ(second.pixel(5, 5), kCanvasGrey);
}

// The outer canvas's texture is given up while the inner one draws and made again
// after; under the sanitizers a texture destroyed twice or used after its renderer
// would show here.
TEST_F(ImageTest, DrawsOnNestedCanvasesAndAfterTheInnerEnds)
{
    ofImage image;
    ASSERT_TRUE(image.load(savePng(scratch, "r.png", 2, 2, {kRed, kRed, kRed, kRed}).string()));
    ofCanvas outer(6, 6);
    outer.beginFrame();
    image.draw(0, 0);
    {
        ofCanvas inner(6, 6);
        inner.beginFrame();
        image.draw(2, 2);
        EXPECT_EQ(inner.pixel(2, 2), kRed);
        EXPECT_EQ(inner.pixel(0, 0), kCanvasGrey);
    }
    image.draw(4, 4);
    EXPECT_EQ(outer.pixel(0, 0), kRed);
    EXPECT_EQ(outer.pixel(4, 4), kRed);
    EXPECT_EQ(outer.pixel(2, 2), kCanvasGrey);
}

TEST_F(ImageTest, NothingToDrawOnOrNothingToDrawIsHarmless)
{
    ofImage image;
    ASSERT_TRUE(image.load(savePng(scratch, "r.png", 2, 2, {kRed, kRed, kRed, kRed}).string()));
    image.draw(0, 0);   // no renderer at all

    ofCanvas canvas(4, 4);
    canvas.beginFrame();
    LogCapture log;
    ofImage empty;
    empty.draw(0, 0);
    EXPECT_EQ(canvas.pixel(0, 0), kCanvasGrey);
    EXPECT_TRUE(log.lines().empty());
}

// The game's own pictures pass the same checks as the fixtures above.
TEST(GamePictures, EveryPictureInTheDataFolderLoads)
{
    const std::string root = testing_support::useRealData();
    for (const char* name : {"emptySlot1.jpg", "emptySlot2.jpg", "emptySlot3.jpg", "emptySlot4.jpg", "emptySlot5.jpg",
                             "score1.jpg", "score2.jpg", "score3.jpg", "score4.jpg", "score5.jpg", "turn.jpg"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(root) / name)) << name << " is missing from the data folder";
        ofImage image;
        EXPECT_TRUE(image.load(name)) << name;
        EXPECT_GT(image.getWidth(), 0) << name;
    }
    ofSetDataPathRoot("");
}

// A picture decoded straight into a texture's rows has exactly the pixels SDL_image
// gives, in every layout the renderers ask for; and a JPEG loaded while a renderer lives
// draws exactly the pixels read back from it.
TEST(GamePictures, DecodedStraightAsSdlImageDecodesThem)
{
    const std::string root = testing_support::useRealData();
    for (const char* name : {"emptySlot3.jpg", "score2.jpg", "turn.jpg", "icon.png"}) {
        const std::string bytes = readBytes(fs::path(root) / name);
        const std::optional<ofPictureHeader> header = ofReadPictureHeader(bytes);
        ASSERT_TRUE(header) << name;
        const int w = header->width, h = header->height;
        SDL_Surface* decoded = IMG_Load((fs::path(root) / name).string().c_str());
        ASSERT_NE(decoded, nullptr) << name;
        EXPECT_EQ(w, decoded->w);
        EXPECT_EQ(h, decoded->h);
        for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_BGRA32, SDL_PIXELFORMAT_ARGB32,
                              SDL_PIXELFORMAT_ABGR32}) {
            const int pitch = w * 4 + 8;   // rows with room after them, as textures may have
            std::vector<uint8_t> expected(static_cast<size_t>(pitch) * h), straight(expected.size());
            ASSERT_EQ(SDL_ConvertPixels(w, h, decoded->format->format, decoded->pixels, decoded->pitch, format,
                                        expected.data(), pitch), 0);
            ASSERT_TRUE(ofDecodePictureInto(bytes, *header, format, straight.data(), pitch)) << name;
            for (int row = 0; row < h; ++row)
                ASSERT_TRUE(std::equal(straight.begin() + row * pitch, straight.begin() + row * pitch + w * 4,
                                       expected.begin() + row * pitch))
                    << name << " in " << SDL_GetPixelFormatName(format) << ", row " << row;
        }
        SDL_FreeSurface(decoded);
        if (header->format != ofPictureFormat::jpeg)
            continue;   // drawn over the background, transparent pixels are not their own

        ofCanvas canvas(w, h);
        ofImage picture;
        ASSERT_TRUE(picture.load(name));
        canvas.beginFrame();
        picture.draw(0, 0);
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 5)
                ASSERT_EQ(canvas.pixel(x, y), picture.getColor(x, y)) << name << " at " << x << "," << y;
    }
    ofSetDataPathRoot("");
}

}  // namespace
