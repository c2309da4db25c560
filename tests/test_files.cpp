// The data folder, whole-file reads and the line rule of the name lists: every
// example of the rule as a table, plus the files that tend to break readers; and the
// file stamps by which the picture and font loaders tell a file changed.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ofFileStamp.h"
#include "imageSupport.h"
#include "ofFileUtils.h"
#include "ofImage.h"
#include "ofTrueTypeFont.h"
#include "testSupport.h"

namespace fs = std::filesystem;
using testing_support::ScratchDir;

namespace {

using Lines = std::vector<std::string>;

struct LineCase {
    const char* label;
    std::string bytes;
    Lines lines;
};

const std::vector<LineCase>& lineCases()
{
    static const std::vector<LineCase> cases = {
        {"empty file", "", {}},
        {"LF ends each line", "A\nB\n", {"A", "B"}},
        {"CR LF ends a line", "A\r\nB", {"A", "B"}},
        {"blank line between", "A\n\nB", {"A", "", "B"}},
        {"blank line at end", "A\n\n", {"A", ""}},
        {"only LF", "\n", {""}},
        {"lone CR stays inside", "A\rB", {std::string("A\rB")}},
        {"CR as last byte dropped", "A\r", {"A"}},
        {"spaces kept", " A ", {" A "}},
        {"CR-only line ends make one name", "A\rB\rC\r", {std::string("A\rB\rC")}},
        {"only one CR dropped before LF", "A\r\r\nB", {std::string("A\r"), "B"}},
        {"CR LF alone", "\r\n", {""}},
        {"two LFs", "\n\n", {"", ""}},
        {"LF first", "\nA", {"", "A"}},
        {"byte-order mark kept", "\xEF\xBB\xBF" "A\nB\n", {"\xEF\xBB\xBF" "A", "B"}},
        {"tabs kept", "\tA\t\n", {"\tA\t"}},
        {"NUL kept", std::string("A\0B\n", 4), {std::string("A\0B", 3)}},
        {"bytes beyond ASCII", "\xD0\x96\xE2\x82\xAC\n", {"\xD0\x96\xE2\x82\xAC"}},
    };
    return cases;
}

TEST(LineRule, EveryCaseOfTheTable)
{
    for (const auto& c : lineCases())
        EXPECT_EQ(ofBuffer(c.bytes).getLines(), c.lines) << c.label;
}

TEST(LineRule, CrLfAndLfFilesGiveTheSameNames)
{
    EXPECT_EQ(ofBuffer("one\r\ntwo\r\nthree\r\n").getLines(), ofBuffer("one\ntwo\nthree\n").getLines());
}

// Each test starts and ends with the default data folder.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { ofSetDataPathRoot(""); }
    void TearDown() override { ofSetDataPathRoot(""); }
    ScratchDir scratch;
};

TEST_F(FilesTest, ThousandLineFileKeepsEveryNameInOrder)
{
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "name " + std::to_string(i) + "\r\n";
    ofSetDataPathRoot(scratch.path().string());
    scratch.write("many.txt", bytes);

    Lines lines = ofBufferFromFile("many.txt", true).getLines();
    ASSERT_EQ(lines.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(lines[i], "name " + std::to_string(i));
}

TEST_F(FilesTest, BufferHoldsTheExactBytes)
{
    const std::string bytes("A\r\nB\0C\r\n\xFF\n", 10);
    auto path = scratch.write("exact.bin", bytes);

    ofBuffer buffer = ofBufferFromFile(path.string(), true);
    ASSERT_EQ(buffer.size(), bytes.size());
    EXPECT_EQ(buffer.getText(), bytes);
    EXPECT_EQ(ofBufferFromFile(path.string(), false).getText(), bytes);
}

TEST_F(FilesTest, UnreadableThingsGiveAnEmptyBufferSilently)
{
    testing_support::LogCapture log;
    fs::create_directory(scratch.path() / "folder");
    scratch.write("empty.txt", "");

    EXPECT_EQ(ofBufferFromFile((scratch.path() / "missing.txt").string()).size(), 0u);
    EXPECT_EQ(ofBufferFromFile((scratch.path() / "folder").string()).size(), 0u);
    EXPECT_EQ(ofBufferFromFile((scratch.path() / "empty.txt").string()).size(), 0u);
    EXPECT_TRUE(ofBufferFromFile((scratch.path() / "missing.txt").string()).getLines().empty());
    EXPECT_TRUE(log.lines().empty());
}

// The size of the buffer an ordinary user gets for the file. Permissions do not stop the
// superuser, and CI runs the suite as root: there the read is made by a child process
// that has become the user "nobody" first. Sizes are capped at 100 to fit an exit status;
// 101 and up say the child could not become an ordinary user.
int sizeReadByOrdinaryUser(const fs::path& path)
{
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                _exit(101);
        }
        if (geteuid() == 0 || getuid() == 0)
            _exit(102);
        _exit(static_cast<int>(std::min<size_t>(ofBufferFromFile(path.string()).size(), 100)));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 103;
    return WEXITSTATUS(status);
}

TEST_F(FilesTest, FileWithoutReadPermissionGivesAnEmptyBuffer)
{
    // Others may pass through the folder, so only the file's own permissions decide:
    // the same user reads the readable file beside it in full.
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    auto readable = scratch.write("open.txt", "public\n");
    fs::permissions(readable, fs::perms::owner_all | fs::perms::others_read | fs::perms::group_read);
    auto locked = scratch.write("locked.txt", "secret\n");
    fs::permissions(locked, fs::perms::none);

    EXPECT_EQ(sizeReadByOrdinaryUser(readable), 7);
    EXPECT_EQ(sizeReadByOrdinaryUser(locked), 0);
}

TEST_F(FilesTest, RelativeNamesResolveUnderTheDataRoot)
{
    ofSetDataPathRoot(scratch.path().string());
    EXPECT_EQ(ofGetDataPathRoot(), scratch.path().string());
    EXPECT_EQ(ofToDataPath("alien_type_1.txt"), scratch.path().string() + "/alien_type_1.txt");
    EXPECT_EQ(ofToDataPath("sub/x.jpg"), scratch.path().string() + "/sub/x.jpg");

    scratch.write("alien_type_4.txt", "Zorg\nBlip\n");
    EXPECT_EQ(ofBufferFromFile("alien_type_4.txt").getLines(), (Lines{"Zorg", "Blip"}));
}

TEST_F(FilesTest, AbsolutePathsAreUnchanged)
{
    ofSetDataPathRoot(scratch.path().string());
    EXPECT_EQ(ofToDataPath("/usr/share/x.ttf"), "/usr/share/x.ttf");
    EXPECT_EQ(ofToDataPath("/"), "/");
}

TEST_F(FilesTest, EmptyRootRestoresTheDefault)
{
    const std::string defaultRoot = ofGetDataPathRoot();
    ofSetDataPathRoot(scratch.path().string());
    ofSetDataPathRoot("");
    EXPECT_EQ(ofGetDataPathRoot(), defaultRoot);
}

// An installed program has no "data" beside it (nor has this test program) and finds
// its data relative to its own folder; a name that would escape that rule is refused.
TEST_F(FilesTest, InstalledDataIsFoundRelativeToTheExecutable)
{
    const fs::path programDir = fs::path(ofGetDataPathRoot()).parent_path();
    ASSERT_FALSE(fs::is_directory(programDir / "data")) << "the test expects no data beside " << programDir;
    const struct {
        const char* relative;
        std::string expected;
    } cases[] = {
        {"../share/games/collection-bay", (programDir.parent_path() / "share/games/collection-bay").string()},
        {"./assets/", (programDir / "assets/").string()},
        {"", (programDir / "data").string()},
        {"/usr/share/games/collection-bay", (programDir / "data").string()},
    };
    for (const auto& c : cases) {
        ofSetDataPathFromExecutable(c.relative);
        EXPECT_EQ(ofGetDataPathRoot(), c.expected) << c.relative;
        ofSetDataPathRoot(scratch.path().string());   // a root set by hand still wins
        EXPECT_EQ(ofGetDataPathRoot(), scratch.path().string()) << c.relative;
        ofSetDataPathRoot("");
    }
    ofSetDataPathFromExecutable("");
}

// Without its data folder every file fails, each naming a folder that is not there: the
// folder's absence is said once, with every place looked in, and a folder there says nothing.
TEST_F(FilesTest, AMissingDataFolderIsSaidOnceWithWhereItWasLookedFor)
{
    const std::string beside = ofGetDataPathRoot();   // this test program has no "data" beside it
    const std::string gone = (scratch.path() / "gone").string();
    const struct {
        const char* label;
        std::string installed;
        std::string custom;
        std::string line;
    } cases[] = {
        {"installed folder missing too", "../no-such-share/collection-bay", "",
         "[error] ofFileUtils: the data folder is missing: looked for \"" + beside + "\", then \""
             + (fs::path(beside).parent_path().parent_path() / "no-such-share/collection-bay").string() + "\""},
        {"folder set by hand missing", "", gone, "[error] ofFileUtils: the data folder is missing: looked for \"" + gone + "\""},
        {"folder set by hand there", "", scratch.path().string(), ""},
    };
    for (const auto& c : cases) {
        ofSetDataPathFromExecutable(c.installed);
        ofSetDataPathRoot(c.custom);
        testing_support::LogCapture log;
        for (const char* name : {"turn.jpg", "alien_type_1.txt", "Montserrat-Bold.ttf"})
            ofBufferFromFile(name);
        EXPECT_EQ(log.lines(), c.line.empty() ? Lines{} : Lines{c.line}) << c.label;
    }
    ofSetDataPathFromExecutable("");
}

// The default is "data" beside this test program, whatever the working directory is.
TEST_F(FilesTest, DefaultRootIsBesideTheExecutableNotTheWorkingDirectory)
{
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path());
    const std::string rootElsewhere = ofGetDataPathRoot();
    const std::string resolvedElsewhere = ofToDataPath("turn.jpg");
    fs::current_path(before);

    EXPECT_EQ(rootElsewhere, ofGetDataPathRoot());
    const fs::path root(rootElsewhere);
    EXPECT_TRUE(root.is_absolute()) << root;
    EXPECT_EQ(root.filename(), "data");
    EXPECT_TRUE(fs::exists(root.parent_path() / program_invocation_short_name)) << root;
    EXPECT_EQ(resolvedElsewhere, rootElsewhere + "/turn.jpg");
}

// A data root given relative to the working directory, as a tool or the kit's own
// "data" fallback has it: every loader must resolve a name against it exactly once.
class RelativeRootTest : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        before = fs::current_path();
        fs::current_path(scratch.path());
        fs::create_directory("reldata");
        fs::copy_file(fs::path(TEST_DATA_DIR) / "Montserrat-Bold.ttf", "reldata/font.ttf");
        testing_support::writePng("reldata/dot.png", 1, 1, testing_support::kRed);
        scratch.write("reldata/names.txt", "Zorg\n");
        ofSetDataPathRoot("reldata");
    }
    void TearDown() override
    {
        fs::current_path(before);
        FilesTest::TearDown();
    }
    fs::path before;
};

TEST_F(RelativeRootTest, NamesPicturesAndFontsAllLoadFromIt)
{
    testing_support::LogCapture log;
    EXPECT_EQ(ofToDataPath("dot.png"), "reldata/dot.png");
    EXPECT_EQ(ofBufferFromFile("names.txt").getLines(), Lines{"Zorg"});
    ofImage picture;
    EXPECT_TRUE(picture.load("dot.png"));
    EXPECT_EQ(picture.getColor(0, 0), testing_support::kRed);
    ofTrueTypeFont font;
    EXPECT_TRUE(font.load("font.ttf", 18));
    EXPECT_GT(font.stringWidth("Zorg"), 0.f);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// ---- File stamps ---------------------------------------------------------------

// A rewrite shows in the stamp by its size or its time; only regular files have one,
// and their times are on the clock that ofFileClockNow reads.
TEST(FileStamp, RegularFilesOnlyOnTheClockOfNow)
{
    using namespace std::chrono_literals;
    ScratchDir dir;
    const std::string path = dir.write("a.txt", "four").string();
    const std::optional<ofFileStamp> first = ofFileStampOf(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 4u);
    EXPECT_EQ(ofFileStampOf(path), first);
    const auto age = ofFileClockNow() - first->lastWrite;
    EXPECT_TRUE(age > -5s && age < 5s) << "a file just written is about as old as now";
    EXPECT_FALSE(ofStampIsSettled(*first, ofFileClockNow())) << "a file just written is young";

    dir.write("a.txt", "fives");
    EXPECT_NE(ofFileStampOf(path), first);
    fs::last_write_time(path, first->lastWrite - 1h);
    EXPECT_NE(ofFileStampOf(path), first);

    EXPECT_FALSE(ofFileStampOf((dir.path() / "missing").string()));
    EXPECT_FALSE(ofFileStampOf(dir.path().string())) << "a folder";
}

// Only a read begun well after the file's last write may be trusted from its stamp.
TEST(FileStamp, ReadWellAfterTheLastWriteIsSettled)
{
    using namespace std::chrono_literals;
    struct Case {
        const char* label;
        ofFileTime::duration writtenBeforeRead;
        bool settled;
    };
    const Case cases[] = {
        {"an hour before", 1h, true},
        {"three seconds before", 3s, true},
        {"within the same second", 500ms, false},
        {"at the read", 0s, false},
        {"after it: the file's clock ahead", -1s, false},
    };
    const ofFileTime readAt = ofFileClockNow();
    for (const Case& c : cases)
        EXPECT_EQ(ofStampIsSettled(ofFileStamp{10, readAt - c.writtenBeforeRead}, readAt), c.settled) << c.label;
}

}  // namespace
