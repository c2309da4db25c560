// The kit's narration: the bound every spoken text and every control's name passes
// through, whatever a name list held, and the switch that lets texts reach the voice.
#include <gtest/gtest.h>

#include <string>

#include "base/ofUtf8.h"
#include "ofKitTesting.h"
#include "ofSpeech.h"

namespace {

const std::string ellipsis = "\xE2\x80\xA6";

// True when every byte belongs to a well-formed character.
bool isWellFormedUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = of_utf8::sequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

size_t characters(const std::string& text)
{
    size_t count = 0;
    for (char byte : text)
        count += !of_utf8::isContinuation(static_cast<unsigned char>(byte));
    return count;
}

struct BoundCase {
    const char* what;
    std::string text;
    size_t most;
    std::string expected;
};

class SpeechBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(SpeechBound, KeepsWellFormedCharactersUpToTheBound)
{
    const BoundCase& c = GetParam();
    const std::string bounded = ofSpeechBounded(c.text, c.most);
    EXPECT_EQ(bounded, c.expected);
    EXPECT_TRUE(isWellFormedUtf8(bounded));
    EXPECT_LE(characters(bounded), c.most);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpeechBound,
    ::testing::Values(
        BoundCase{"a short text as it is", "Stored Korr (3) in slot 2.", 500, "Stored Korr (3) in slot 2."},
        BoundCase{"exactly the bound is not cut", "abcde", 5, "abcde"},
        BoundCase{"one over is cut with an ellipsis in the last place", "abcdef", 5, "abcd" + ellipsis},
        BoundCase{"a cut never splits a character", "\xC3\xA9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x91\xBD\xC3\xA9", 4,
                  "\xC3\xA9\xC3\xA9\xE2\x82\xAC" + ellipsis},
        BoundCase{"control characters are dropped", std::string("Ko\x01rr\x1b[31m\x7f\0!", 13), 500, "Korr[31m!"},
        BoundCase{"C1 controls are dropped, letters beside them kept", "a\xC2\x85\xC2\x9F\xC2\xA0z", 500, "a\xC2\xA0z"},
        BoundCase{"line breaks and tabs part words by one space", "one\r\n\ttwo\n", 500, "one two "},
        BoundCase{"a break at the start adds no space", "\n\nname", 500, "name"},
        BoundCase{"bytes of no well-formed character are dropped", "a\xFF" "b\xC0\xAF" "c\xED\xA0\x80" "d\xE2\x82", 500,
                  "abcd"},
        BoundCase{"a text of nothing but broken bytes says nothing", "\x80\x80\xFE", 500, ""}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return "case" + std::to_string(info.index); });

// A megabyte-long name with broken bytes and controls through it, as a broken name list
// can give: what is left is short and readable.
std::string runawayName()
{
    std::string name;
    while (name.size() < (1u << 20))
        name += "Zib\xFF\x07\xE2\x82xit ";
    return name;
}

TEST(SpeechBound, AMegabyteNameComesOutAtTheBound)
{
    const std::string bounded = ofSpeechBounded(runawayName());
    EXPECT_EQ(characters(bounded), ofMostSpokenCharacters);
    EXPECT_TRUE(isWellFormedUtf8(bounded));
    EXPECT_EQ(bounded.substr(0, 12), "Zibxit Zibxi");
    EXPECT_EQ(bounded.substr(bounded.size() - ellipsis.size()), ellipsis);
}

TEST(Speech, EveryTextSpokenIsBoundedAndNothingIsSaidWhileOff)
{
    ofSetNarration(true);
    ofSpeak(runawayName());
    EXPECT_EQ(ofKit().speech.lastSaid, ofSpeechBounded(runawayName()));
    ofSpeak("Game Turn 1 of 8.");
    EXPECT_EQ(ofKit().speech.lastSaid, "Game Turn 1 of 8.");

    ofSetNarration(false);
    EXPECT_FALSE(ofGetNarration());
    ofSpeak("Game Turn 2 of 8.");
    EXPECT_EQ(ofKit().speech.lastSaid, "Game Turn 1 of 8.") << "narration is off";
}

TEST(Speech, AResetForgetsTheSwitchAndWhatWasSaid)
{
    ofSetNarration(true);
    ofSpeak("Music off.");
    ofResetKit();
    EXPECT_TRUE(ofKit().speech.lastSaid.empty());
    EXPECT_FALSE(ofKit().speech.decided) << "the platform is asked again whether narration starts on";
}

// A control's name is bounded by its own, shorter bound; switches and keys travel with it.
TEST(Speech, ControlsAreHandedOverBoundedWithTheirKeysAndSwitches)
{
    ofSetControls({{'2', "Slot 2: " + runawayName()}, {'m', "Music", ofControlSwitch::off}});
    const std::string& shown = ofKit().speech.controlsShown;
    const std::string slotName = ofSpeechBounded("Slot 2: " + runawayName(), ofMostControlNameCharacters);
    EXPECT_EQ(shown, "50\x1f-\x1f" + slotName + "\x1e" + "109\x1f" "0\x1f" "Music\x1e");
    EXPECT_EQ(characters(slotName), ofMostControlNameCharacters);
}

}  // namespace
