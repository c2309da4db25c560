// What content may cost: every picture, font and name list draws on one memory budget,
// files are read up to a cap fitting their kind, and what would go past either is
// refused with a line naming the file while the game plays on. And score pictures,
// read in every frame, cost what they show: each is decoded once while its file stays.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/ofContentBudget.h"
#include "image/ofImageCache.h"
#include "imageSupport.h"
#include "ofApp.h"
#include "ofKitTesting.h"
#include "testSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::ScratchDir;

constexpr size_t kMegabyte = size_t{1} << 20;

TEST(ContentBudget, SharesTakeWhatIsLeftAndGiveItBack)
{
    const size_t before = ofContentBytesInUse();
    {
        ofContentShare most, more;
        ASSERT_TRUE(most.resize(kContentBudgetBytes - before - kMegabyte));
        EXPECT_FALSE(more.resize(2 * kMegabyte)) << "past the budget";
        EXPECT_EQ(more.bytes(), 0u);
        EXPECT_TRUE(more.resize(kMegabyte)) << "exactly what is left";
        EXPECT_EQ(ofContentBytesInUse(), kContentBudgetBytes);
        ASSERT_TRUE(most.resize(kMegabyte));
        EXPECT_TRUE(more.resize(2 * kMegabyte));
        ofContentShare moved = std::move(more);
        EXPECT_EQ(moved.bytes(), 2 * kMegabyte);
        EXPECT_EQ(ofContentBytesInUse(), before + 3 * kMegabyte);
    }
    EXPECT_EQ(ofContentBytesInUse(), before);
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// ---- Hostile content -----------------------------------------------------------------------

// A file of a gigabyte that takes no disk: all of it a hole.
void makeGigabyte(const fs::path& path)
{
    fs::remove_all(path);
    writeBytes(path, "");
    fs::resize_file(path, size_t{1} << 30);
}

// The font with its em made 16 units: its glyphs, drawn in units of a 1000-unit em, then
// reach a hundred ems.
void shrinkTheEm(const fs::path& font)
{
    std::string bytes = readBytes(font);
    const auto u32 = [&](size_t at) {
        return uint32_t{uint8_t(bytes[at])} << 24 | uint32_t{uint8_t(bytes[at + 1])} << 16 |
               uint32_t{uint8_t(bytes[at + 2])} << 8 | uint8_t(bytes[at + 3]);
    };
    const int tables = uint8_t(bytes[4]) << 8 | uint8_t(bytes[5]);
    for (int i = 0; i < tables; ++i)
        if (bytes.compare(12 + 16 * i, 4, "head") == 0) {
            const size_t head = u32(12 + 16 * i + 8);
            bytes[head + 18] = 0;
            bytes[head + 19] = 16;
        }
    writeBytes(font, bytes);
}

// A 15 kB baseline JPEG that declares 16384x4096, its scan data noise: decoders pad
// what they cannot read, so it would decode to a quarter of a gigabyte of grey.
std::string jpegDeclaring(int w, int h, int scans, size_t dataBytes)
{
    const auto segment = [](int marker, const std::string& body) {
        const size_t length = body.size() + 2;
        return std::string{'\xFF', char(marker), char(length >> 8), char(length & 0xFF)} + body;
    };
    std::string bytes = std::string("\xFF\xD8", 2) +
                        segment(0xC2, std::string{8, char(h >> 8), char(h & 0xFF), char(w >> 8), char(w & 0xFF), 1,
                                                  1, 0x11, 0});
    std::mt19937 random(3);
    for (int i = 0; i < scans; ++i) {
        bytes += segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
        for (size_t b = 0; b < dataBytes; ++b)
            bytes += char(random() % 255);   // never 0xFF: no marker inside the data
    }
    return bytes + "\xFF\xD9";
}

struct Hostile {
    const char* what;
    std::vector<const char*> files;
    std::function<void(const fs::path&)> make;
    const char* why;   // in the line that names each file
};

std::vector<Hostile> hostileContent()
{
    const auto declaring = [](int w, int h, int scans, size_t data) {
        return [=](const fs::path& path) { writeBytes(path, jpegDeclaring(w, h, scans, data)); };
    };
    return {
        {"a name list of a gigabyte", {"alien_type_3.txt"}, makeGigabyte, "is larger than the 4 MB"},
        {"a font of a gigabyte", {"Montserrat-Bold.ttf"}, makeGigabyte, "is larger than the 32 MB"},
        {"a font whose em is 16 units", {"Montserrat-Bold.ttf"}, shrinkTheEm, "units per em 16"},
        {"a slot picture of a gigabyte", {"emptySlot2.jpg"}, makeGigabyte, "is larger than the 32 MB"},
        {"six pictures that each declare 16384x4096",
         {"emptySlot1.jpg", "emptySlot2.jpg", "emptySlot3.jpg", "emptySlot4.jpg", "emptySlot5.jpg", "turn.jpg"},
         declaring(16384, 4096, 1, 15000), "for content: not decoded"},
        {"five score pictures that each declare 16384x4096",
         {"score1.jpg", "score2.jpg", "score3.jpg", "score4.jpg", "score5.jpg"}, declaring(16384, 4096, 1, 15000),
         "for content: not decoded"},
        {"a progressive 8192x8192 whose scan is repeated 1000 times", {"emptySlot3.jpg"},
         declaring(8192, 8192, 1000, 200), "couldn't load image from"},
    };
}

long peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Each case on a copy of the game's data: the game starts, draws, takes a turn and draws
// again; each hostile file is named in the log with why it was refused, and the rest of
// the content is there. Never more than the budget is held, and the process's peak
// stays far from the gigabytes these files once took.
TEST(HostileContent, IsRefusedWithALineNamingItAndTheGamePlaysOn)
{
    for (const Hostile& hostile : hostileContent()) {
        SCOPED_TRACE(hostile.what);
        ofResetKit();
        ScratchDir data;
        fs::copy(TEST_DATA_DIR, data.path(), fs::copy_options::recursive);
        for (const char* file : hostile.files)
            hostile.make(data.path() / file);
        ofSetDataPathRoot(data.path().string());
        LogCapture log;
        {
            ofApp app;
            app.setup();
            ofCanvas canvas(1920, 1080);
            canvas.beginFrame();
            app.draw();
            const int before = app.starSystemIndex;
            app.keyPressed('1');
            canvas.beginFrame();
            app.draw();
            EXPECT_EQ(app.starSystemIndex, before + 1);
            EXPECT_LE(ofContentBytesInUse(), kContentBudgetBytes);
            for (const char* file : hostile.files) {
                const std::string named = "\"" + (data.path() / file).string() + "\"";
                bool said = false;
                for (const std::string& line : log.lines())
                    said = said || (line.find(named) != std::string::npos && line.find(hostile.why) != std::string::npos);
                EXPECT_TRUE(said) << file << " is not named with \"" << hostile.why << "\"";
            }
            const bool fontRefused = hostile.files[0] == std::string("Montserrat-Bold.ttf");
            EXPECT_EQ(app.smallFont.isLoaded(), !fontRefused);
            EXPECT_EQ(app.alienNames.size(), hostile.files[0] == std::string("alien_type_3.txt") ? 8u : 9u);
        }
        ofSetDataPathRoot("");
    }
    EXPECT_LT(peakResidentMegabytes(), 600) << "a refused file was read or decoded after all";
}

// ---- Score pictures, read in every frame -----------------------------------------------------

// A photo's worth of detail: every pixel its own colour, so the JPEG is a megabyte or more.
void writePhoto(const fs::path& path, int side, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> colours(static_cast<size_t>(side) * side);
    for (uint32_t& colour : colours)
        colour = (random() & 0xFFFFFF00u) | 0xFF;
    SDL_Surface* surface = testing_support::makeSurface(side, side, colours);
    ASSERT_EQ(IMG_SaveJPG(surface, path.string().c_str(), 90), 0);
    SDL_FreeSurface(surface);
}

// Five 1200x1200 photos outgrew the store when each was kept decoded at its full size,
// and every frame decoded all five again. Each is decoded once, a changed file again at
// once, and what stays of them is their drawn size and their bytes.
TEST(ScorePictures, FivePhotosReadInEveryFrameAreDecodedOnce)
{
    ScratchDir data;
    fs::copy(TEST_DATA_DIR, data.path(), fs::copy_options::recursive);
    for (int i = 1; i <= 5; ++i)
        writePhoto(data.path() / ("score" + std::to_string(i) + ".jpg"), 1200, i);
    ofSetDataPathRoot(data.path().string());
    ofApp app;
    app.setup();
    ofCanvas canvas(1920, 1080);
    const size_t heldBefore = ofContentBytesInUse();
    // Recorded and drawn as the run loop does it.
    ofDrawList list;
    const auto drawFrames = [&](int count) {
        const uint64_t before = ofPicturesDecoded();
        for (int frame = 0; frame < count; ++frame) {
            ofBeginRecording(list);
            app.draw();
            ofEndRecording();
            ofDrawListOn(list, ofGetRenderContext().target.renderer);
        }
        return ofPicturesDecoded() - before;
    };
    EXPECT_EQ(drawFrames(1), 5u);
    EXPECT_EQ(drawFrames(6), 0u) << "an unchanged photo decoded again";
    const size_t fullSize = size_t{1200} * 1200 * 4;
    EXPECT_LT(ofContentBytesInUse() - heldBefore, 5 * fullSize / 2) << "the photos are kept at their full size";
    writePhoto(data.path() / "score2.jpg", 1000, 99);
    EXPECT_EQ(drawFrames(1), 1u) << "the changed photo is decoded at once";
    EXPECT_EQ(drawFrames(3), 0u);
    ofSetDataPathRoot("");
}

}  // namespace
