// Loading the game's content: everything from the real data folder, each file
// missing in turn, and the name lists read type by type.
#include <gtest/gtest.h>

#include <filesystem>

#include "ofApp.h"
#include "testSupport.h"

namespace fs = std::filesystem;
using testing_support::ScratchDir;

namespace {

// EachFileMissingInTurn leaves out one of these per round, so a content file not listed here is
// never tested as missing.
const std::vector<std::string> contentFiles = {
    "Montserrat-Bold.ttf", "vorlanthmusic.mp3", "emptySlot1.jpg", "emptySlot2.jpg", "emptySlot3.jpg",
    "emptySlot4.jpg",      "emptySlot5.jpg",    "turn.jpg",       "alien_type_1.txt", "alien_type_2.txt",
    "alien_type_3.txt",    "alien_type_4.txt",  "alien_type_5.txt", "alien_type_6.txt", "alien_type_7.txt",
    "alien_type_8.txt",    "alien_type_9.txt"};

// A copy of the real data folder without one file, made the data root while alive.
class DataWithout {
public:
    // Copies into a scratch folder, so the real data folder is never altered. The root is switched
    // only once the copy is complete, and set-up must run after that.
    explicit DataWithout(const std::string& missing)
    {
        for (const auto& entry : fs::directory_iterator(TEST_DATA_DIR))
            if (entry.path().filename() != missing)
                fs::copy(entry.path(), scratch.path() / entry.path().filename());
        ofSetDataPathRoot(scratch.path().string());
    }
    // This body runs before the scratch member is destroyed, so the data root is back on the real
    // folder by the time the copy is deleted.
    ~DataWithout() { testing_support::useRealData(); }

private:
    ScratchDir scratch;
};

struct Loaded {
    bool music, smallFont, largeFont, bannerFont, turn;
    int slotPictures, nameTypes;
};

// Counts only the pictures that hold pixels, so slotPictures can be lower than the size of
// emptySlotImages.
Loaded whatLoaded(const ofApp& app)
{
    int pictures = 0;
    for (const auto& image : app.emptySlotImages)
        pictures += image.isAllocated();
    // The values are matched to the fields of Loaded by position. Swapping two of the bools would
    // still compile and report the wrong item.
    return {app.music.isLoaded(), app.smallFont.isLoaded(), app.largeFont.isLoaded(), app.bannerFont.isLoaded(),
            app.turnImage.isAllocated(), pictures, static_cast<int>(app.alienNames.size())};
}

}  // namespace

TEST(Setup, LoadsEverythingFromTheRealDataFolder)
{
    testing_support::useRealData();
    ofApp app;
    // Starts from values other than zero, so the zeros checked at the end show that set-up itself
    // resets the journey.
    app.starSystemIndex = 4;
    app.playerScore = 3;
    app.aiScores[1] = 5;
    app.setup();

    Loaded loaded = whatLoaded(app);
    EXPECT_TRUE(loaded.music && loaded.smallFont && loaded.largeFont && loaded.bannerFont && loaded.turn);
    EXPECT_EQ(app.smallFont.getSize(), 18);
    EXPECT_EQ(app.largeFont.getSize(), 36);
    EXPECT_EQ(app.bannerFont.getSize(), 36);
    ASSERT_EQ(app.emptySlotImages.size(), 5u);
    EXPECT_EQ(loaded.slotPictures, 5);
    EXPECT_TRUE(app.music.isPlaying());
    EXPECT_EQ(loaded.nameTypes, 9);
    for (const auto& [type, names] : app.alienNames) {
        EXPECT_GE(names.size(), 20u) << "type " << type;
        EXPECT_LE(names.size(), 40u) << "type " << type;
    }
    EXPECT_EQ(app.starSystemIndex, 0);
    EXPECT_EQ(app.playerScore, 0);
    EXPECT_EQ(app.aiScores[1], 0);
}

// Whatever file is missing, set-up finishes and everything else loads; the
// slot pictures stay five, in slot order.
TEST(Setup, EachFileMissingInTurn)
{
    for (const auto& missing : contentFiles) {
        SCOPED_TRACE(missing);
        DataWithout data(missing);
        ofApp app;
        app.setup();
        Loaded loaded = whatLoaded(app);
        // All three fonts come from this one file, so its absence is the only case where they may
        // not all be loaded.
        bool fontMissing = missing == "Montserrat-Bold.ttf";
        EXPECT_EQ(loaded.smallFont && loaded.largeFont && loaded.bannerFont, !fontMissing);
        EXPECT_EQ(loaded.music, missing != "vorlanthmusic.mp3");
        EXPECT_EQ(app.music.isPlaying(), loaded.music);
        EXPECT_EQ(loaded.turn, missing != "turn.jpg");
        // Stops the test here on a wrong size, because the loop below indexes up to element 4.
        ASSERT_EQ(app.emptySlotImages.size(), 5u);
        // With "emptySlot3.jpg" missing, only element 2 may be unallocated; a later picture that
        // moved up into the gap would fail here.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(app.emptySlotImages[i - 1].isAllocated(), missing != "emptySlot" + std::to_string(i) + ".jpg");
        // A match at position 0 means the name starts with the prefix. One missing list leaves 8
        // of the 9 types in the map.
        bool namesMissing = missing.rfind("alien_type_", 0) == 0;
        EXPECT_EQ(loaded.nameTypes, namesMissing ? 8 : 9);
    }
}

TEST(LoadAlienNames, ListsFollowTheirFilesAndOnlyTypesOneToNine)
{
    ScratchDir dir;
    // Gives four names: the \r before \n is dropped, the blank line counts as an empty name,
    // spaces are kept, and the last newline starts no further name.
    dir.write("alien_type_4.txt", "Korr\r\nVell\n\n Ima \n");
    // An empty file and, below, a folder bearing a list's name must both leave their type out of
    // the map.
    dir.write("alien_type_5.txt", "");
    fs::create_directory(dir.path() / "alien_type_6.txt");
    // Types 0 and 10 lie just outside the range, so these readable files must be ignored.
    dir.write("alien_type_0.txt", "Zero\n");
    dir.write("alien_type_10.txt", "Ten\n");
    // One name in all: the byte order mark stays, a \r without \n does not split, and a last line
    // without a newline still counts.
    dir.write("alien_type_7.txt", "\xEF\xBB\xBFSol\rMar");
    ofSetDataPathRoot(dir.path().string());

    ofApp app;
    app.loadAlienNames();
    // The names are in memory by now, so the root can leave the scratch folder before it is
    // deleted.
    testing_support::useRealData();

    std::map<int, std::vector<std::string>> expected = {
        {4, {"Korr", "Vell", "", " Ima "}},
        {7, {"\xEF\xBB\xBFSol\rMar"}},
    };
    // Comparing whole maps also proves that types 0, 5, 6 and 10 got no entry, not even an empty
    // one.
    EXPECT_EQ(app.alienNames, expected);
}

TEST(LoadAlienNames, RealListsAreUtf8NamesWithinTheFontsRange)
{
    testing_support::useRealData();
    ofApp app;
    app.loadAlienNames();
    for (const auto& [type, names] : app.alienNames) {
        for (const auto& name : names) {
            EXPECT_FALSE(name.empty()) << "type " << type;
            for (size_t i = 0; i < name.size(); ++i) {
                // Where char is signed, bytes from 0x80 up are negative and would pass for ASCII
                // without this cast.
                auto byte = static_cast<unsigned char>(name[i]);
                // ASCII, or a two-byte sequence up to U+00FF (lead byte C2 or C3).
                if (byte >= 0x80) {
                    // The length check catches a name cut off after its lead byte.
                    ASSERT_TRUE((byte == 0xC2 || byte == 0xC3) && i + 1 < name.size()) << name;
                    // Steps over the second byte: for C3 A9 the check runs at C3, and the loop
                    // goes on after A9.
                    ++i;
                }
            }
        }
    }
}
