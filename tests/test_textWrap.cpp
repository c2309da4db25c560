// The wrapping rule with a measure where every byte is 10 pixels wide, and the
// game's entry point with the real font: its lines must stay those of measuring
// every candidate line whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ofApp.h"
#include "ofKitTesting.h"
#include "frameSupport.h"
#include "goldenSupport.h"
#include "testSupport.h"
#include "textWrap.h"

namespace {

// Counts bytes, blanks and line feeds included, so expected lines can be worked out by hand: a
// limit of 50 admits at most four bytes, since five measure exactly 50 and the limit itself does
// not fit.
float tenPixelsPerByte(const std::string& text)
{
    return 10.0f * static_cast<float>(text.size());
}

// A text ends its words at blanks, and each blank belongs to the word before it. A word joins the
// line while line, word and blank together measure less than maxWidth; otherwise the line closes
// as it stands, even if empty, and the word starts the next one.
struct WrapCase {
    const char* why;
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
};

// For "abcd  x" at 50, "abcd " measures 50 and does not fit, so the still empty line closes and
// "abcd " starts the second. The next blank would make 60, so it opens a third line, and the
// unmeasured "x" joins it: "", "abcd ", " x".
const WrapCase wrapCases[] = {
    {"empty text gives one empty line", "", 50, {""}},
    {"a text without blanks stays whole however wide", "abcdefghijklmnop", 50, {"abcdefghijklmnop"}},
    {"the last word is never measured", "ab cd ef", 50, {"ab ", "cd ef"}},
    {"a first word too wide leaves an empty line first", "abcdefgh ij", 50, {"", "abcdefgh ij"}},
    {"a trailing blank stays on the line", "ab ", 50, {"ab "}},
    {"a candidate exactly as wide as the limit does not fit", "abcd ef", 50, {"", "abcd ef"}},
    {"one pixel more and it fits", "abcd ef", 51, {"abcd ef"}},
    {"a zero limit fits nothing", "a b c", 0, {"", "a ", "b c"}},
    {"a negative limit fits nothing", "a b c", -7, {"", "a ", "b c"}},
    {"a run of blanks that fits is kept", "a  b", 50, {"a  b"}},
    {"a blank that does not fit starts a line of its own", "abcd  x", 50, {"", "abcd ", " x"}},
    {"leading blanks are words of their own", "  ab", 20, {" ", " ab"}},
    {"a line feed is a word byte, not a line end", "ab\ncd ef", 50, {"", "ab\ncd ef"}},
    {"several lines", "aa bb cc dd ee ff", 70, {"aa bb ", "cc dd ", "ee ff"}},
};

TEST(WrapLines, FollowsTheWrappingRule)
{
    for (const auto& c : wrapCases)
        EXPECT_EQ(wrapLines(c.text, c.maxWidth, tenPixelsPerByte), c.lines) << c.why << ": \"" << c.text << "\"";
}

TEST(WrapLines, MeasuresEachWholeCandidateWithItsTrailingBlank)
{
    std::vector<std::string> measured;
    // Keeps a copy of each candidate in the order it was asked for, while still returning real
    // widths so that the wrapping runs its normal course.
    auto recording = [&measured](const std::string& candidate) {
        measured.push_back(candidate);
        return tenPixelsPerByte(candidate);
    };
    // The resulting lines are ignored, as only the measuring calls matter here. "cd " never
    // appears alone among them: a word that starts a new line is taken without a measure of its
    // own, and the next question is already "cd ef ".
    wrapLines("ab cd ef gh", 60, recording);
    // "ab cd " measures 60 and ends the first line; the last word is never measured.
    EXPECT_EQ(measured, (std::vector<std::string>{"ab ", "ab cd ", "cd ef "}));
}

TEST(WrapText, KeepsEveryLineButTheLastNarrowerThanTheLimitInTheFont)
{
    testing_support::useRealData();
    // No setup is run on the app, so each test must load the fonts it uses before wrapping or
    // drawing with them.
    ofApp app;
    ASSERT_TRUE(app.smallFont.load("Montserrat-Bold.ttf", 18));
    const std::string text = "Collection Bay: Zorblax the Magnificent Devourer of Small Moons (7)";
    const int limit = 300;
    auto lines = app.wrapText(text, limit, app.smallFont);
    // With fewer than three lines the loop below would have little to check, since it exempts the
    // last one.
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (size_t k = 0; k < lines.size(); ++k) {
        // The last line is exempt because the final word joins it unmeasured and may push it past
        // the limit. The others stay below 300 only because no single word of this text is that
        // wide: a wider one would still get a line, and that line would be too wide.
        if (k + 1 < lines.size())
            EXPECT_LT(app.smallFont.stringWidth(lines[k]), static_cast<float>(limit)) << lines[k];
        joined += lines[k];
    }
    // Wrapping only cuts the text: no blank is dropped at a break and nothing is added.
    EXPECT_EQ(joined, text);
}

// Texts that stress the measure: bearings at line ends, runs of blanks, accents,
// bytes that are not UTF-8, code points without a glyph, words wider than a line.
const std::vector<std::string>& goldenTexts()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    // The order is fixed, because the recorded cases and the golden frame pick texts by index; a
    // new text belongs at the end. One literal is split before "ade" because a hex escape takes in
    // every hex digit that follows, and those three letters are hex digits.
    static const std::vector<std::string> texts = {
        "",
        " ",
        "Collection Bay: Xal'thuun, Keeper of the Seventeen Silent Moons of Orrindal Prime (6)",
        "Mimblewick the Unending Wanderer of Nine Suns (4)",
        "Supercalifragilisticexpialidocious-Hyperextraordinarily wide (3)",
        "a   b    c     d      e",
        "      leading blanks",
        "trailing blanks      ",
        "Zo\xC3\xAB Br\xC3\xB4nt\xC3\xAB \xC3\x85ngstr\xC3\xB6m fa\xC3\xA7" "ade na\xC3\xAFve \xC3\xA9t\xC3\xA9 (5)",
        "\xFF\xFE ab \xC3\x28 cd \xE2\x82 \xF0\x9F\x98 ef \xED\xA0\x80 \xC0\xAF gh \xE9t\xE9 \x80\x80",
        "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x91\xBD alien \xE2\x82\xAC price",
        "tab\tinside word\nline feed  and more words here",
        testing_support::repeatedText("ab cd ef gh ij kl mn op ", 6),
        testing_support::repeatedText(" ", 120),
    };
    return texts;
}

// Storing offsets instead of strings keeps the table short and fixes where each cut falls. Text 3
// at size 18 and width 480 has {0, 33}: bytes 0 to 32 are "Mimblewick the Unending Wanderer " and
// the rest is "of Nine Suns (4)".
struct GoldenCase {
    size_t text;                     // index into goldenTexts()
    int fontSize;
    int maxWidth;
    // Offsets count bytes, not characters: in text 8 the second word starts at 5, because the
    // accented letter before it takes two bytes. The same offset twice means an empty line, as in
    // {0, 0} when the first word does not fit.
    std::vector<size_t> lineStarts;  // byte offset where each line begins
};

// Recorded with the wrapping that built and measured every candidate line as a
// whole string; measuring the growing line must give exactly these lines.
const GoldenCase goldenCases[] = {
    {0, 18, 480, {0}},
    {0, 18, 960, {0}},
    {0, 18, 120, {0}},
    {0, 18, 17, {0}},
    {0, 18, 0, {0}},
    {0, 36, 200, {0}},
    {1, 18, 480, {0}},
    {1, 18, 960, {0}},
    {1, 18, 120, {0}},
    {1, 18, 17, {0}},
    {1, 18, 0, {0, 0}},
    {1, 36, 200, {0}},
    {2, 18, 480, {0, 37, 67}},
    {2, 18, 960, {0, 76}},
    {2, 18, 120, {0, 0, 11, 16, 27, 34, 41, 51, 58, 64, 67, 76}},
    {2, 18, 17, {0, 0, 11, 16, 27, 34, 37, 41, 51, 58, 64, 67, 76}},
    {2, 18, 0, {0, 0, 11, 16, 27, 34, 37, 41, 51, 58, 64, 67, 76}},
    {2, 36, 200, {0, 0, 11, 16, 27, 34, 41, 51, 58, 64, 67, 76}},
    {3, 18, 480, {0, 33}},
    {3, 18, 960, {0}},
    {3, 18, 120, {0, 0, 11, 15, 24, 33, 41}},
    {3, 18, 17, {0, 0, 11, 15, 24, 33, 36, 41}},
    {3, 18, 0, {0, 0, 11, 15, 24, 33, 36, 41}},
    {3, 36, 200, {0, 0, 11, 15, 24, 33, 41}},
    {4, 18, 480, {0, 0, 56}},
    {4, 18, 960, {0}},
    {4, 18, 120, {0, 0, 56}},
    {4, 18, 17, {0, 0, 56}},
    {4, 18, 0, {0, 0, 56}},
    {4, 36, 200, {0, 0, 56}},
    {5, 18, 480, {0}},
    {5, 18, 960, {0}},
    {5, 18, 120, {0, 13}},
    {5, 18, 17, {0, 0, 2, 4, 6, 8, 9, 11, 13, 15, 17, 19, 21}},
    {5, 18, 0, {0, 0, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21}},
    {5, 36, 200, {0, 9, 20}},
    {6, 18, 480, {0}},
    {6, 18, 960, {0}},
    {6, 18, 120, {0, 6}},
    {6, 18, 17, {0, 2, 4, 6}},
    {6, 18, 0, {0, 0, 1, 2, 3, 4, 5, 6}},
    {6, 36, 200, {0, 6}},
    {7, 18, 480, {0}},
    {7, 18, 960, {0}},
    {7, 18, 120, {0, 9, 20}},
    {7, 18, 17, {0, 0, 9, 16, 18, 20}},
    {7, 18, 0, {0, 0, 9, 16, 17, 18, 19, 20}},
    {7, 36, 200, {0, 9, 17}},
    {8, 18, 480, {0, 40}},
    {8, 18, 960, {0}},
    {8, 18, 120, {0, 5, 14, 25, 33, 40}},
    {8, 18, 17, {0, 0, 5, 14, 25, 33, 40}},
    {8, 18, 0, {0, 0, 5, 14, 25, 33, 40}},
    {8, 36, 200, {0, 5, 14, 25, 33, 40}},
    {9, 18, 480, {0}},
    {9, 18, 960, {0}},
    {9, 18, 120, {0, 9, 22, 32}},
    {9, 18, 17, {0, 0, 3, 6, 9, 12, 15, 19, 22, 26, 29, 32}},
    {9, 18, 0, {0, 0, 3, 6, 9, 12, 15, 19, 22, 26, 29, 32}},
    {9, 36, 200, {0, 6, 15, 26, 32}},
    {10, 18, 480, {0}},
    {10, 18, 960, {0}},
    {10, 18, 120, {0}},
    {10, 18, 17, {0, 12, 18}},
    {10, 18, 0, {0, 0, 7, 12, 18}},
    {10, 36, 200, {0}},
    {11, 18, 480, {0, 36}},
    {11, 18, 960, {0}},
    {11, 18, 120, {0, 0, 11, 21, 27, 31, 36}},
    {11, 18, 17, {0, 0, 11, 21, 26, 27, 31, 36}},
    {11, 18, 0, {0, 0, 11, 21, 26, 27, 31, 36}},
    {11, 36, 200, {0, 0, 11, 21, 27, 31, 36}},
    {12, 18, 480, {0, 39, 75, 114}},
    {12, 18, 960, {0, 78}},
    {12, 18, 120, {0, 9, 18, 24, 33, 42, 48, 57, 66, 72, 81, 90, 96, 105, 114, 120, 129, 138}},
    {12, 18, 17, {0, 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60, 63, 66, 69, 72, 75, 78, 81, 84, 87, 90, 93, 96, 99, 102, 105, 108, 111, 114, 117, 120, 123, 126, 129, 132, 135, 138, 141}},
    {12, 18, 0, {0, 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60, 63, 66, 69, 72, 75, 78, 81, 84, 87, 90, 93, 96, 99, 102, 105, 108, 111, 114, 117, 120, 123, 126, 129, 132, 135, 138, 141}},
    {12, 36, 200, {0, 6, 15, 21, 27, 33, 42, 48, 54, 63, 69, 75, 81, 90, 96, 102, 111, 117, 123, 129, 138}},
    {13, 18, 480, {0, 68}},
    {13, 18, 960, {0}},
    {13, 18, 120, {0, 17, 34, 51, 68, 85, 102, 119}},
    {13, 18, 17, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86, 88, 90, 92, 94, 96, 98, 100, 102, 104, 106, 108, 110, 112, 114, 116, 118}},
    {13, 18, 0, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119}},
    {13, 36, 200, {0, 14, 28, 42, 56, 70, 84, 98, 112}},
};

// Turns recorded offsets back into lines, each running up to the next start and the last to the
// end of the text. Starts must not decrease or exceed the text's length, or substr would throw or
// return too much. For " " with {0, 0} it gives "" and then " ".
std::vector<std::string> linesAt(const std::string& text, const std::vector<size_t>& starts)
{
    std::vector<std::string> lines;
    for (size_t k = 0; k < starts.size(); ++k) {
        size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        lines.push_back(text.substr(starts[k], end - starts[k]));
    }
    return lines;
}

TEST(WrapText, GivesTheRecordedLinesForEveryTextWidthAndSize)
{
    testing_support::useRealData();
    ofApp app;
    ASSERT_TRUE(app.smallFont.load("Montserrat-Bold.ttf", 18));
    ASSERT_TRUE(app.largeFont.load("Montserrat-Bold.ttf", 36));
    for (const GoldenCase& c : goldenCases) {
        const std::string& text = goldenTexts()[c.text];
        // Size 18 picks the small font and any other value the large one, which is loaded at 36,
        // so a case with a third size would be measured in the wrong font.
        ofTrueTypeFont& font = c.fontSize == 18 ? app.smallFont : app.largeFont;
        EXPECT_EQ(app.wrapText(text, c.maxWidth, font), linesAt(text, c.lineStarts))
            << "text " << c.text << ", size " << c.fontSize << ", width " << c.maxWidth;
    }
}

// The game's measure against the rule fed with whole-string measures of the same
// font, on long texts with lines closing all the time.
TEST(WrapText, MatchesMeasuringEveryCandidateWhole)
{
    testing_support::useRealData();
    ofApp app;
    ASSERT_TRUE(app.smallFont.load("Montserrat-Bold.ttf", 18));
    // The reference measure: it starts afresh from the whole candidate on each call and carries
    // nothing over from earlier words, so a mistake that builds up in a running width shows as a
    // different line break.
    auto whole = [&app](const std::string& line) { return app.smallFont.stringWidth(line); };
    // The second text cuts UTF-8 sequences at blanks: C3 lacks its continuation byte, and E2 82 is
    // parted from A9. Both measures must treat such fragments alike at every word end. In the
    // third, each blank is a word of its own.
    const std::string texts[] = {
        testing_support::repeatedText("Vo\xC3\xAF" "d  Wy jf ", 400),
        testing_support::repeatedText("\xC3 x\xE2\x82 \xA9y ", 300),
        testing_support::repeatedText(" ", 2000),
    };
    for (const std::string& text : texts)
        for (int width : {1, 37, 480, 960})
            EXPECT_EQ(app.wrapText(text, width, app.smallFont), wrapLines(text, width, whole)) << width;
}

// Wrapping that stops after some lines gives exactly the first lines of the whole.
TEST(WrapText, StoppingEarlyGivesTheFirstLines)
{
    testing_support::useRealData();
    ofApp app;
    ASSERT_TRUE(app.smallFont.load("Montserrat-Bold.ttf", 18));
    for (const std::string& text : goldenTexts())
        for (int width : {0, 37, 120, 480}) {
            // Wrapped without a line count, this is the yardstick for the shortened runs. It holds
            // at least one line even for the empty text, so taking the first one is valid.
            std::vector<std::string> all = app.wrapText(text, width, app.smallFont);
            // Covers stopping at once, after two lines, just past the middle, exactly at the end
            // and beyond it. A count larger than the number of lines must neither add empty lines
            // nor lose any.
            for (size_t count : {size_t{1}, size_t{2}, all.size() / 2 + 1, all.size(), all.size() + 3}) {
                // The cap keeps the end iterator inside the vector when count exceeds the lines
                // there are, as with a count of 2 for a text that gives one line.
                std::vector<std::string> first(all.begin(), all.begin() + std::min(count, all.size()));
                EXPECT_EQ(wrapWithFont(text, width, app.smallFont, count), first) << width << ", " << count;
            }
        }
}

// ---- Lines that stay inside their room ----
// With ten pixels a byte, a room of 100 holds lines narrower than 96 (a twenty-fifth
// less, for hinting): candidates of nine bytes at most, words of nine bytes.

struct InsideCase {
    const char* why;
    std::string text;
    LineRoom room;
    std::vector<std::string> lines;
};

LineRoom room(int width, size_t maxLines = SIZE_MAX, size_t linesAtWidth = SIZE_MAX, int narrowerWidth = 0)
{
    return LineRoom{width, maxLines, linesAtWidth, narrowerWidth};
}

const InsideCase insideCases[] = {
    {"the last word is measured too", "abcde fghij", room(100), {"abcde ", "fghij "}},
    {"a first word too wide leaves no empty line, and ends in an ellipsis", "abcdefghijkl", room(100),
     {"abcdef..."}},
    {"the rest of a shortened word is dropped, the words after it go on", "abcdefghijkl mn", room(100),
     {"abcdef...", "mn "}},
    {"a word too wide breaks after a hyphen", "abcd-efghijk", room(100), {"abcd-", "efghijk "}},
    {"after the last hyphen that fits", "ab-cd-efg-hijklm", room(100), {"ab-cd-", "efg-", "hijklm "}},
    {"a hyphen whose part is too wide is no break", "abcdefghij-k", room(100), {"abcdef..."}},
    {"a hyphen at the word's end is no break", "abcdefghijk-", room(100), {"abcdef..."}},
    {"characters are kept whole", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", room(100),
     {"\xC3\xA9\xC3\xA9\xC3\xA9..."}},
    {"at least one character stays", "abcdef", room(20), {"a..."}},
    {"text left when the lines run out ends the last in an ellipsis", "aa bb cc dd ee ff gg hh", room(100, 2),
     {"aa bb cc ", "dd ee..."}},
    {"a text that fits its lines ends as it is", "aa bb cc dd ee ff", room(100, 2), {"aa bb cc ", "dd ee ff "}},
    {"blanks left over are not more text", "aa bb cc dd ee ff    ", room(100, 2), {"aa bb cc ", "dd ee ff "}},
    {"a shortened last line keeps its one ellipsis", "aa abcdefghijkl mn", room(100, 2), {"aa ", "abcdef..."}},
    {"lines after linesAtWidth get the narrower room", "aaaa bbbb cccc", room(100, 3, 1, 60),
     {"aaaa ", "bbbb ", "cccc "}},
    {"the ellipsis fits the narrower room", "aaaa bbbbbb cc", room(100, 2, 1, 60), {"aaaa ", "bb..."}},
    {"no lines at the first width: all at the narrower", "aaaa bbbb", room(100, 2, 0, 60), {"aaaa ", "bbbb "}},
    {"an empty text has no lines", "", room(100), {}},
};

TEST(WrapInside, KeepsLinesInsideTheirRoom)
{
    for (const InsideCase& c : insideCases)
        EXPECT_EQ(wrapInside(c.text, c.room, tenPixelsPerByte), c.lines) << c.why << ": \"" << c.text << "\"";
}

// Whether every lead byte has all its continuation bytes, and none stands alone.
bool wellFormed(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0                  ? 4
                                                                        : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// With the real font, over texts of every kind and rooms from a phone's narrowest slot to
// a header: no line is wider than its room but a single character with its ellipsis,
// and no line ends inside a character.
TEST(WrapInside, NoLineOverflowsItsRoomInTheFont)
{
    testing_support::useRealData();
    ofApp app;
    ASSERT_TRUE(app.smallFont.load("Montserrat-Bold.ttf", 18));
    std::vector<std::string> texts = goldenTexts();
    texts.push_back("Kragghaorrazzdrukdraghul (7)");
    texts.push_back("Drukorrazz Drukdra-Ghul (9)");
    for (const std::string& text : texts)
        for (int width : {40, 90, 140, 320})
            for (size_t maxLines : {size_t{1}, size_t{3}, SIZE_MAX}) {
                std::vector<std::string> lines = wrapInsideWithFont(text, room(width, maxLines), app.smallFont);
                EXPECT_LE(lines.size(), maxLines);
                for (const std::string& line : lines) {
                    const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
                    const bool oneCharacter = trimmed.size() <= 4 + 3 && trimmed.ends_with(ellipsis);
                    if (!oneCharacter)
                        EXPECT_LE(app.smallFont.stringWidth(trimmed), wrapWidthFor(width))
                            << "\"" << line << "\" of \"" << text.substr(0, 40) << "\" in " << width;
                    const size_t textEnd = trimmed.ends_with(ellipsis) ? trimmed.size() - 3 : trimmed.size();
                    if (wellFormed(text))
                        EXPECT_TRUE(wellFormed(trimmed.substr(0, textEnd))) << "a line ends inside a character: \""
                                                                            << line << "\"";
                }
            }
}

// Wrapped lines drawn one below the other until they run off the bottom, and long
// lines across the left, top, right and bottom edges and wholly above the canvas.
// The golden was drawn when every glyph was still handed to the renderer; passing
// over what lies outside must not change one pixel.
TEST(WrapText, WrappedLinesAcrossTheEdgesDrawTheGoldenFrame)
{
    testing_support::useRealData();
    ofApp app;
    ASSERT_TRUE(app.smallFont.load("Montserrat-Bold.ttf", 18));
    ASSERT_TRUE(app.largeFont.load("Montserrat-Bold.ttf", 36));
    const std::vector<std::string>& texts = goldenTexts();
    ofCanvas canvas(400, 120);
    canvas.beginFrame();
    ofTrueTypeFont& font = app.smallFont;
    std::vector<std::string> lines = app.wrapText(texts[2] + " " + texts[8], 300, font);
    // The picture depends on these line breaks, so a changed count stops the test here instead of
    // showing up later as a puzzling pixel difference.
    ASSERT_EQ(lines.size(), 7u);
    for (size_t k = 0; k < lines.size(); ++k)
        font.drawString(lines[k], 10.5f, 30 + font.getLineHeight() * static_cast<float>(k));
    // The fractional positions here and below place glyphs between whole pixels, where a test for
    // lying outside the canvas that rounds too early could drop a glyph whose edge still shows.
    font.drawString(texts[4], -60.25f, 14);
    font.drawString(texts[4], 200.5f, -4);
    // This one lies wholly above the canvas and must leave no mark on it.
    font.drawString(texts[4], 20, -40);
    app.largeFont.drawString(texts[3], -300.75f, 118.5f);
    auto golden = testing_support::compareWithGolden("wrapped_lines_across_edges",
                                                     testing_support::FrameSnapshot(canvas));
    EXPECT_TRUE(golden.matches) << golden.differing << " pixels differ; see " << golden.savedTo;
}

}  // namespace
