// The picture caches must be invisible: loading a file again gives what is on disk
// now, however the file was changed and however soon; a failed load is logged every
// time; copies and resized pictures never affect one another or later loads.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "ofKitTesting.h"
#include "ofFileUtils.h"
#include "ofImage.h"
#include "imageSupport.h"
#include "testSupport.h"

namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::ScratchDir;
using namespace testing_support;

namespace {

// Ways a picture file gets replaced while a program keeps loading it.
enum class Change { InPlaceSameSize, InPlaceOtherSize, RenamedOver, OldTimestampKept };

void change(const fs::path& path, Change how)
{
    const auto before = fs::last_write_time(path);
    const fs::path temporary = path.string() + ".new";
    switch (how) {
    case Change::InPlaceSameSize: writePng(path, 4, 4, kGreen); break;
    case Change::InPlaceOtherSize: writePng(path, 6, 2, kGreen); break;
    case Change::RenamedOver:
        writePng(temporary, 4, 4, kGreen);
        fs::rename(temporary, path);
        break;
    // As copying tools that keep times do. A file's stamp is its size and last write
    // time, so a settled file put back with its old time is told apart by its size; one
    // of the very same size and time too is taken for the file read before.
    case Change::OldTimestampKept: {
        const auto sizeBefore = fs::file_size(path);
        std::vector<uint32_t> stripes(5 * 4, kGreen);
        for (size_t i = 1; i < stripes.size(); i += 2)   // (1, 1) stays green
            stripes[i] = kBlue;
        writePng(path, 5, 4, stripes);
        fs::last_write_time(path, before);
        ASSERT_NE(fs::file_size(path), sizeBefore) << "this case is about a file of another size";
        break;
    }
    }
}

class ImageCacheTest : public ::testing::Test {
protected:
    ScratchDir scratch;
};

// Each change comes right after a load, within the file system's timestamp tick,
// and also after the file has been loaded with an old modification time.
TEST_F(ImageCacheTest, ChangedFileShowsItsNewPixelsOnTheNextLoad)
{
    const Change changes[] = {Change::InPlaceSameSize, Change::InPlaceOtherSize, Change::RenamedOver,
                              Change::OldTimestampKept};
    for (bool agedFirst : {false, true})
        for (Change how : changes) {
            const std::string label = "change " + std::to_string(static_cast<int>(how)) + (agedFirst ? " aged" : "");
            const fs::path path = scratch.path() / "picture.png";
            writePng(path, 4, 4, kRed);
            if (agedFirst)
                fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
            ofImage before;
            ASSERT_TRUE(before.load(path.string())) << label;
            ASSERT_TRUE(before.load(path.string())) << label;   // now certainly cached
            change(path, how);
            ofImage after;
            ASSERT_TRUE(after.load(path.string())) << label;
            EXPECT_EQ(after.getColor(1, 1), kGreen) << label;
            const int width = how == Change::InPlaceOtherSize ? 6 : how == Change::OldTimestampKept ? 5 : 4;
            EXPECT_EQ(after.getWidth(), width) << label;
            EXPECT_EQ(before.getColor(1, 1), kRed) << label << ": a loaded picture keeps its pixels";
            fs::remove(path);
        }
}

// The texture belongs to the pixels: a picture loaded again after its file changed
// draws in its new colour on the same canvas, and the old picture still in its old one.
TEST_F(ImageCacheTest, DrawnPictureFollowsTheFile)
{
    const fs::path path = scratch.path() / "drawn.png";
    writePng(path, 4, 4, kRed);
    ofCanvas canvas(10, 4);
    canvas.beginFrame();
    ofImage old;
    ASSERT_TRUE(old.load(path.string()));
    old.draw(0, 0);
    EXPECT_EQ(canvas.pixel(1, 1), kRed);

    writePng(path, 4, 4, kBlue);
    ofImage fresh;
    ASSERT_TRUE(fresh.load(path.string()));
    fresh.draw(0, 0);
    old.draw(5, 0);
    EXPECT_EQ(canvas.pixel(1, 1), kBlue);
    EXPECT_EQ(canvas.pixel(6, 1), kRed);
}

TEST_F(ImageCacheTest, DeletedFileFailsAndIsLoggedAgainEveryTime)
{
    ofSetDataPathRoot(scratch.path().string());
    writePng(scratch.path() / "score5.png", 4, 4, kRed);
    ofImage picture;
    ASSERT_TRUE(picture.load("score5.png"));
    fs::remove(scratch.path() / "score5.png");
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        ofImage again;
        EXPECT_FALSE(again.load("score5.png")) << "frame " << frame;
        EXPECT_FALSE(again.isAllocated()) << "frame " << frame;
    }
    EXPECT_EQ(log.countContaining("loadImage(): couldn't load image from"), 3);
    EXPECT_EQ(picture.getColor(0, 0), kRed);   // what was loaded before stays

    writePng(scratch.path() / "score5.png", 4, 4, kGreen);
    ofImage back;
    EXPECT_TRUE(back.load("score5.png"));
    EXPECT_EQ(back.getColor(0, 0), kGreen);
    ofSetDataPathRoot("");
}

// A file that turns into something undecodable fails, even though its last good
// contents were cached.
TEST_F(ImageCacheTest, FileThatBreaksFailsOnTheNextLoad)
{
    const fs::path path = scratch.path() / "breaks.png";
    writePng(path, 4, 4, kRed);
    ofImage picture;
    ASSERT_TRUE(picture.load(path.string()));
    scratch.write("breaks.png", "not a picture any more");
    LogCapture log;
    EXPECT_FALSE(picture.load(path.string()));
    EXPECT_EQ(log.countContaining("couldn't load image"), 1);
}

TEST_F(ImageCacheTest, CopiesStayIndependentAfterResize)
{
    const fs::path path = scratch.path() / "q.png";
    writePng(path, 4, 4, kRed);
    ofImage original;
    ASSERT_TRUE(original.load(path.string()));
    ofImage copy = original;
    copy.resize(2, 3);
    EXPECT_EQ(copy.getWidth(), 2);
    EXPECT_EQ(copy.getHeight(), 3);
    EXPECT_EQ(original.getWidth(), 4);
    EXPECT_EQ(allPixels(original), std::vector<uint32_t>(16, kRed));

    ofImage reloaded;
    ASSERT_TRUE(reloaded.load(path.string()));
    EXPECT_EQ(reloaded.getWidth(), 4) << "a resize must not reach the cached file";
    reloaded.resize(2, 3);
    EXPECT_EQ(allPixels(reloaded), allPixels(copy));
    original.clear();
    EXPECT_EQ(copy.getWidth(), 2);
    EXPECT_EQ(reloaded.getHeight(), 3);
}

// Resizing a resized picture starts from the picture as loaded: shrinking to 1x1 and
// growing back brings the detail back, and a copy resizes from the same pixels.
TEST_F(ImageCacheTest, ResizeStartsFromTheLoadedPicture)
{
    const fs::path path = scratch.path() / "halves.png";
    const uint32_t black = 0x000000FF;   // left half black, right half white
    writePng(path, 4, 2, {black, black, kWhite, kWhite, black, black, kWhite, kWhite});

    ofImage direct;
    ASSERT_TRUE(direct.load(path.string()));
    ofImage roundTrip = direct;
    roundTrip.resize(1, 1);
    ofImage copyOfSmall = roundTrip;
    roundTrip.resize(4, 2);
    EXPECT_EQ(allPixels(roundTrip), allPixels(direct));
    copyOfSmall.resize(4, 2);
    EXPECT_EQ(allPixels(copyOfSmall), allPixels(direct));
    direct.resize(4, 2);   // same size: nothing happens
    EXPECT_EQ(direct.getColor(0, 0), 0x000000FFu);
}

// A decoded picture's pixels go once its texture holds them, and come back the same
// for whatever reads them: a texture for a new renderer, its colours, a resize.
TEST_F(ImageCacheTest, DrawnPictureLetsItsPixelsGoAndReadsTheSameAfter)
{
    std::vector<uint32_t> stripes(16, kRed);
    for (size_t i = 1; i < stripes.size(); i += 3)
        stripes[i] = kBlue;
    writePng(scratch.path() / "drawn.png", 4, 4, stripes);
    writePng(scratch.path() / "twin.png", 4, 4, stripes);   // never drawn
    ofImage picture, twin;
    ASSERT_TRUE(picture.load((scratch.path() / "drawn.png").string()));
    ASSERT_TRUE(twin.load((scratch.path() / "twin.png").string()));
    const ofPixelBlockPtr block = ofLoadImageBlock((scratch.path() / "drawn.png").string());
    {
        ofCanvas first(4, 4);
        first.beginFrame();
        picture.draw(0, 0);
        EXPECT_TRUE(block->rgba.empty()) << "the texture holds the pixels";
    }
    ofCanvas second(4, 4);
    second.beginFrame();
    picture.draw(0, 0);
    EXPECT_EQ(second.pixels(), stripes) << "a new renderer's texture from pixels decoded again";
    EXPECT_TRUE(block->rgba.empty());
    EXPECT_EQ(allPixels(picture), stripes);
    picture.resize(3, 3);
    twin.resize(3, 3);
    EXPECT_EQ(allPixels(picture), allPixels(twin));
}

// A PNG with no alpha channel: 24-bit rows, as a JPEG has.
void writeOpaquePng(const fs::path& path, int w, int h, const std::vector<uint32_t>& colours)
{
    SDL_Surface* rgba = makeSurface(w, h, colours);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
    EXPECT_EQ(IMG_SavePNG(rgb, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(rgba);
}

// Every pixel its own colour, all opaque.
std::vector<uint32_t> distinctColours(int count)
{
    std::vector<uint32_t> colours;
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i)
        colours.push_back(0x010203FFu + 0x1F070300u * i);
    return colours;
}

std::vector<uint32_t> drawnAlone(const ofImage& picture)
{
    ofCanvas canvas(picture.getWidth(), picture.getHeight());
    canvas.beginFrame();
    picture.draw(0, 0);
    return canvas.pixels();
}

// A picture without alpha is known opaque from its header, and shows, reads and resizes
// exactly as the same colours in a picture with alpha, whether its texture or its pixels
// come first. Five pixels wide, so rows of three bytes a pixel are padded, and a decode
// that ignored the pitch would shear them.
TEST_F(ImageCacheTest, OpaquePictureMatchesItsTwinWithAlpha)
{
    const int w = 5, h = 3;
    const std::vector<uint32_t> colours = distinctColours(w * h);
    for (bool drawnFirst : {true, false}) {
        SCOPED_TRACE(drawnFirst ? "drawn first" : "read first");
        const std::string name = drawnFirst ? "drawn" : "read";
        writeOpaquePng(scratch.path() / (name + ".png"), w, h, colours);
        writePng(scratch.path() / (name + "-twin.png"), w, h, colours);
        ofImage picture, twin;
        ASSERT_TRUE(picture.load((scratch.path() / (name + ".png")).string()));
        ASSERT_TRUE(twin.load((scratch.path() / (name + "-twin.png")).string()));
        const ofPixelBlockPtr block = ofLoadImageBlock((scratch.path() / (name + ".png")).string());
        EXPECT_TRUE(block->opaque);
        if (drawnFirst) {
            EXPECT_EQ(drawnAlone(picture), colours);
            EXPECT_TRUE(block->rgba.empty()) << "the texture holds the pixels";
            EXPECT_EQ(allPixels(picture), colours);
        } else {
            EXPECT_EQ(allPixels(picture), colours);
            EXPECT_EQ(drawnAlone(picture), colours);
        }
        picture.resize(3, 2);
        twin.resize(3, 2);
        EXPECT_EQ(allPixels(picture), allPixels(twin));
        EXPECT_EQ(drawnAlone(picture), drawnAlone(twin));
    }
}

// Loaded outside a frame with a renderer, a picture is decoded straight into its
// texture; resized later, it is decoded once more for the copy, and its rows go again.
// Loaded and resized in every frame after that, it is never decoded again.
TEST_F(ImageCacheTest, APictureIsDecodedOnceForItsTextureAndOnceForItsSizes)
{
    const int w = 5, h = 3;
    const std::vector<uint32_t> colours = distinctColours(w * h);
    const std::string path = (scratch.path() / "opaque.png").string();
    writeOpaquePng(path, w, h, colours);
    ofCanvas canvas(w, h);
    const uint64_t before = ofPicturesDecoded();
    ofImage drawn, resized;
    ASSERT_TRUE(drawn.load(path));
    ASSERT_TRUE(resized.load(path));
    const ofPixelBlockPtr block = ofLoadImageBlock(path);
    canvas.beginFrame();
    drawn.draw(0, 0);
    EXPECT_EQ(canvas.pixels(), colours);
    EXPECT_TRUE(block->rgba.empty()) << "decoded straight into the texture";
    resized.resize(3, 2);
    EXPECT_EQ(ofPicturesDecoded(), before + 2) << "once into the texture, once for the resize";
    for (int frame = 0; frame < 3; ++frame) {
        ofImage again;
        ASSERT_TRUE(again.load(path));
        again.resize(3, 2);
        canvas.beginFrame();
        again.draw(0, 0);
    }
    EXPECT_EQ(ofPicturesDecoded(), before + 2) << "an unchanged file decoded again";
    EXPECT_TRUE(block->rgba.empty()) << "a picture shown resized keeps no pixels of its full size";
    EXPECT_EQ(allPixels(drawn), colours);
}

// A file's block keeps its latest two sizes and gives them again, and its copies go
// when it goes: the store's reset and the last picture dropping it free them all.
TEST_F(ImageCacheTest, ResizedCopiesLiveAndDieWithTheirSource)
{
    const fs::path path = scratch.path() / "score.png";
    writePng(path, 64, 64, kRed);
    ofPixelBlockPtr source = ofLoadImageBlock(path.string());
    ASSERT_TRUE(source);
    const std::weak_ptr<const ofPixelBlock> small = ofResizedImageBlock(source, 30, 30);
    const std::weak_ptr<const ofPixelBlock> large = ofResizedImageBlock(source, 50, 50);
    EXPECT_EQ(ofResizedImageBlock(source, 30, 30), small.lock()) << "a size asked for again is not resampled";
    const std::weak_ptr<const ofPixelBlock> third = ofResizedImageBlock(source, 40, 40);
    EXPECT_TRUE(large.expired()) << "the size asked for least lately goes";
    EXPECT_EQ(ofResizedImageBlock(source, 30, 30), small.lock());
    EXPECT_EQ(ofResizedImageBlock(source, 40, 40), third.lock());

    const std::weak_ptr<const ofPixelBlock> sourceHeld = source;
    ofImages() = ofImageStore{};
    EXPECT_FALSE(small.expired()) << "a block still held keeps its copies";
    source.reset();
    EXPECT_TRUE(sourceHeld.expired());
    EXPECT_TRUE(small.expired());
    EXPECT_TRUE(third.expired());

    ofImage reloaded;   // the store works on after its reset
    ASSERT_TRUE(reloaded.load(path.string()));
    reloaded.resize(30, 30);
    EXPECT_EQ(reloaded.getColor(10, 10), kRed);
}

// A long session of resizing the window: the game resizes its slot pictures in place
// and resizes freshly loaded copies of its score pictures, thirty sizes in a row.
// No size that is gone may stay alive behind the pictures that moved on from it.
TEST_F(ImageCacheTest, SizesLongGoneHoldNoMemory)
{
    const fs::path slotFile = scratch.path() / "slot.png", scoreFile = scratch.path() / "score.png";
    writePng(slotFile, 64, 64, kRed);
    writePng(scoreFile, 64, 64, kBlue);
    ofPixelBlockPtr slot = ofLoadImageBlock(slotFile.string());
    ASSERT_TRUE(slot);
    std::vector<std::weak_ptr<const ofPixelBlock>> slotSizesGone, scoreSizes;
    for (int i = 1; i <= 30; ++i) {
        slot = ofResizedImageBlock(slot, 40 + i, 40 + i);   // in place, from the size before
        slotSizesGone.push_back(slot);
        scoreSizes.push_back(ofResizedImageBlock(ofLoadImageBlock(scoreFile.string()), 40 + i, 30 + i));
    }
    slotSizesGone.pop_back();   // the size the slot shows now
    slotSizesGone.erase(slotSizesGone.begin());   // its file's block keeps the first, its latest size
    EXPECT_EQ(slot->width, 70);
    EXPECT_EQ(std::count_if(slotSizesGone.begin(), slotSizesGone.end(), [](auto& gone) { return !gone.expired(); }), 0);
    EXPECT_EQ(std::count_if(scoreSizes.begin(), scoreSizes.end(), [](auto& kept) { return !kept.expired(); }), 2)
        << "the file's block keeps its two latest sizes";
}

}  // namespace
