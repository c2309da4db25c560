// Names from hostile or broken name lists, and the faults that fuzzing and the
// broken-data runs found: each case here once crashed, hung or misbehaved, or
// guards a path the fuzz targets showed to be fragile.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ofApp.h"
#include "ofKitTesting.h"
#include "testSupport.h"

namespace {

using testing_support::ScratchDir;

// Far above what a frame takes even in a sanitizer build on a busy machine; a
// quadratic wrap or an unbounded draw of a megabyte name takes minutes.
constexpr double generousSecondsPerFrame = 10.0;

double secondsFor(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string repeated(const std::string& piece, size_t totalBytes)
{
    std::string text;
    text.reserve(totalBytes + piece.size());
    while (text.size() < totalBytes)
        text += piece;
    return text;
}

struct HostileName {
    const char* what;
    std::string name;
};

const std::vector<HostileName>& hostileNames()
{
    static const std::vector<HostileName> names = {
        {"format specifiers", "%s%n%x%p%99999d%"},
        {"control bytes", std::string("\x01\x07\x1b[31m\t\b\r\x7f", 11) + std::string(1, '\0') + "tail"},
        {"invalid UTF-8", "\xff\xfe\xc3\x28\xe2\x82\xf0\x9f\x98\xed\xa0\x80\xc0\xaf"},
        {"code points beyond the font", "\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x91\xbd"},
        {"a 1 MB single word", std::string(1 << 20, 'W')},
        {"a 1 MB line of short words", repeated("ab ", 1 << 20)},
        {"a 1 MB line of blanks", std::string(1 << 20, ' ')},
    };
    return names;
}

class HostileNames : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        testing_support::useRealData();
        app = std::make_unique<ofApp>();
        app->setup();
    }
    static void TearDownTestSuite() { app.reset(); }
    // Each test starts from a fresh kit; frames read the score pictures from the data folder.
    void SetUp() override { testing_support::useRealData(); }

    // A journey where every alien carries the name: one in the bay, two stored.
    static void arriveWithName(const std::string& name)
    {
        app->newGame();
        app->alienNames.clear();
        for (int type = 1; type <= 9; ++type)
            app->alienNames[type] = {name};
        for (int key : {'9', '1', '5'})
            app->keyPressed(key);
    }

    static double drawOneFrame(int width, int height)
    {
        ofCanvas canvas(width, height);
        return secondsFor([&] {
            canvas.beginFrame();
            app->draw();
            canvas.pixel(0, 0);   // the software renderer draws what was queued
        });
    }

    static std::unique_ptr<ofApp> app;
};

std::unique_ptr<ofApp> HostileNames::app;

TEST_F(HostileNames, AreShownStoredAndWrappedInBoundedTime)
{
    for (const HostileName& hostile : hostileNames()) {
        SCOPED_TRACE(hostile.what);
        arriveWithName(hostile.name);
        ASSERT_EQ(app->collectionBay.back().name, hostile.name);
        ASSERT_EQ(app->storage.size(), 5u);
        EXPECT_EQ(app->storage[0].name, hostile.name);
        // The full window, and one so small that every word wraps on its own.
        for (auto [width, height] : {std::pair{1920, 1080}, std::pair{24, 16}}) {
            double seconds = drawOneFrame(width, height);
            EXPECT_LT(seconds, generousSecondsPerFrame) << width << "x" << height;
        }
        EXPECT_EQ(app->slotRects.size(), 5u);
        EXPECT_EQ(app->storage[4].name, hostile.name);   // drawing changed nothing
    }
}

// Without a font every measure is 0, so a line of many words never closes: wrapping
// must not copy the growing line again for every word.
TEST(WrapWithoutFont, AMegabyteOfWordsWrapsInLinearTime)
{
    ofApp app;
    ofTrueTypeFont unloaded;
    const std::string text = repeated("ab ", 1 << 20);
    std::vector<std::string> lines;
    double seconds = secondsFor([&] { lines = app.wrapText(text, 300, unloaded); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], text);
    EXPECT_LT(seconds, generousSecondsPerFrame);
}

TEST(NameListFiles, AHundredThousandLinesLoadWholeAndInOrder)
{
    ScratchDir data;
    std::string file;
    for (int line = 0; line < 100000; ++line)
        file += "Name " + std::to_string(line) + "\r\n";
    data.write("alien_type_7.txt", file);
    ofSetDataPathRoot(data.path().string());
    ofApp app;
    app.loadAlienNames();
    ofSetDataPathRoot("");

    ASSERT_EQ(app.alienNames.size(), 1u);
    const std::vector<std::string>& names = app.alienNames[7];
    ASSERT_EQ(names.size(), 100000u);
    EXPECT_EQ(names.front(), "Name 0");
    EXPECT_EQ(names.back(), "Name 99999");
}

// Found by fuzzing: bytes with "<svg" inside a JPEG made SDL_image's SVG reader
// leak. A picture that is an SVG document fails to load like any broken file: the kit
// reads JPEG and PNG alone.
TEST(BrokenPictures, AnSvgDocumentFailsCleanly)
{
    const std::string files[] = {std::string(TEST_SOURCE_DIR) + "/regressions/svg-marker-in-jpeg.jpg"};
    testing_support::ScratchDir scratch;
    auto svg = scratch.write("vector.jpg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                           "<rect width=\"8\" height=\"8\" fill=\"red\"/></svg>");
    for (const std::string& path : {files[0], svg.string()}) {
        testing_support::LogCapture log;
        ofImage picture;
        EXPECT_FALSE(picture.load(path)) << path;
        EXPECT_FALSE(picture.isAllocated());
        EXPECT_EQ(log.countContaining("loadImage(): couldn't load image from \"" + path + "\""), 1);
    }
}

// A GIMP document (XCF, version 11: 64-bit offsets) of one 8x8 layer whose first tile
// claims to run some 300 petabytes on to where its second tile starts. SDL_image's
// reader trusts such offsets and sizes and asks for that much memory.
std::string xcfWithAHugeTile()
{
    std::string bytes("gimp xcf v011", 14);           // the signature and its NUL
    const auto be32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(v >> shift & 0xFF);
    };
    const auto offset = [&be32](uint64_t v) {
        be32(static_cast<uint32_t>(v >> 32));
        be32(static_cast<uint32_t>(v));
    };
    be32(8), be32(8), be32(0), be32(150);             // width, height, RGB, precision
    be32(0), be32(0);                                 // no properties
    offset(62), offset(0);                            // one layer, at 62
    offset(0);                                        // no channels
    be32(8), be32(8), be32(0), be32(0);               // the layer: 8x8 RGB, no name
    be32(0), be32(0);                                 // no properties
    offset(102), offset(0);                           // its pixels at 102, no mask
    be32(8), be32(8), be32(4);                        // the pixels: 8x8, 4 bytes each
    offset(130), offset(0);                           // one level, at 130
    be32(8), be32(8);                                 // the level: 8x8
    offset(162), offset(162 + 0x0464d22b06c70a48), offset(0);   // its tiles
    bytes += std::string(64 * 4, '\x7f');
    return bytes;
}

// SDL_image's readers of four formats no game ships trust what the file says: its GIMP
// (XCF) reader the offsets and sizes inside the document, its Amiga (IFF ILBM) reader
// the number of bit planes, which sends it past its buffers when there are more than a
// picture can have (89 in the file, found by fuzzing), its X11 (XPM) reader a colour
// line, whose end it reads through a null pointer when the line is cut short (found by
// fuzzing), and its GIF reader a broken frame, after which it frees memory it never
// allocated (found by fuzzing). Such files fail to load like any broken file: the kit's
// header reader refuses every format but JPEG and PNG before a decoder looks inside.
TEST(BrokenPictures, DocumentsOfUnsafeReadersFailCleanly)
{
    testing_support::ScratchDir scratch;
    const std::string paths[] = {
        scratch.write("layers.jpg", xcfWithAHugeTile()).string(),
        std::string(TEST_SOURCE_DIR) + "/regressions/lbm-89-bit-planes.jpg",
        std::string(TEST_SOURCE_DIR) + "/regressions/xpm-colour-line-cut-short.xpm",
        std::string(TEST_SOURCE_DIR) + "/regressions/gif-frees-memory-it-never-allocated.jpg",
    };
    for (const std::string& path : paths) {
        testing_support::LogCapture log;
        ofImage picture;
        EXPECT_FALSE(picture.load(path)) << path;
        EXPECT_FALSE(picture.isAllocated());
        EXPECT_EQ(log.countContaining("loadImage(): couldn't load image from \"" + path + "\""), 1);
    }
}

}  // namespace
