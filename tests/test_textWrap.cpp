// The wrapping rule with a measure where every byte is 10 pixels wide, and the
// game's entry point with the real font.
#include <gtest/gtest.h>

#include "ofApp.h"
#include "testSupport.h"
#include "textWrap.h"

namespace {

float tenPixelsPerByte(const std::string& text)
{
    return 10.0f * static_cast<float>(text.size());
}

struct WrapCase {
    const char* why;
    std::string text;
    int maxWidth;
    std::vector<std::string> lines;
};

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
    auto recording = [&measured](const std::string& candidate) {
        measured.push_back(candidate);
        return tenPixelsPerByte(candidate);
    };
    wrapLines("ab cd ef gh", 60, recording);
    // "ab cd " measures 60 and ends the first line; the last word is never measured.
    EXPECT_EQ(measured, (std::vector<std::string>{"ab ", "ab cd ", "cd ef "}));
}

TEST(WrapText, KeepsEveryLineButTheLastNarrowerThanTheLimitInTheFont)
{
    testing_support::useRealData();
    ofApp app;
    ASSERT_TRUE(app.smallFont.load("Montserrat-Bold.ttf", 18));
    const std::string text = "Collection Bay: Zorblax the Magnificent Devourer of Small Moons (7)";
    const int limit = 300;
    auto lines = app.wrapText(text, limit, app.smallFont);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (k + 1 < lines.size())
            EXPECT_LT(app.smallFont.stringWidth(lines[k]), static_cast<float>(limit)) << lines[k];
        joined += lines[k];
    }
    EXPECT_EQ(joined, text);
}

}  // namespace
