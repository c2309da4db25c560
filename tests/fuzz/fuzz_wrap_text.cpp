// Fuzzes text wrapping with the real font: any bytes as text, any width (zero and
// negative included), at both sizes the game uses and with a font that failed to
// load. The lines must give back the text exactly, only a line that holds a
// single word may measure the width or more, the lines must be those of the rule
// fed with whole-string measures, and wrapping stopped early must give the first ones.
// The compact frame's lines that stay inside their room: at most the lines asked for,
// each inside the room but one character with its ellipsis, the same whether the
// font grows the line or measures it whole.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzSupport.h"
#include "ofApp.h"
#include "ofKitTesting.h"
#include "textWrap.h"

namespace {

struct Fonts {
    ofTrueTypeFont small;
    ofTrueTypeFont large;
    ofTrueTypeFont unloaded;
};

Fonts& fonts()
{
    static Fonts loaded = [] {
        Fonts f;
        f.small.load(fuzz_support::realDataDir() + "/Montserrat-Bold.ttf", 18, true, true, false, 0.3f, 0);
        f.large.load(fuzz_support::realDataDir() + "/Montserrat-Bold.ttf", 36, true, true, false, 0.3f, 0);
        return f;
    }();
    return loaded;
}

ofTrueTypeFont& fontFor(uint8_t choice)
{
    switch (choice % 3) {
    case 0: return fonts().small;
    case 1: return fonts().large;
    default: return fonts().unloaded;
    }
}

// Blanks end words and stay on the line they end; so one blank, at the very end,
// means one word.
bool holdsOneWord(const std::string& line)
{
    size_t blank = line.find(' ');
    return blank == std::string::npos || blank == line.size() - 1;
}

void checkLines(const std::string& text, int width, const ofTrueTypeFont& font, const std::vector<std::string>& lines)
{
    FUZZ_CHECK(!lines.empty());
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        if (i + 1 == lines.size())
            break;
        // Every line but the last was closed by a blank.
        FUZZ_CHECK(lines[i].empty() || lines[i].back() == ' ');
        if (!holdsOneWord(lines[i]))
            FUZZ_CHECK(font.stringWidth(lines[i]) < static_cast<float>(width));
    }
    FUZZ_CHECK(joined == text);
}

// Measuring every candidate whole costs a line's length per word: kept to short texts.
constexpr size_t kLongestTextMeasuredWhole = 2048;

void checkAgainstWholeMeasures(const std::string& text, int width, const ofTrueTypeFont& font,
                               const std::vector<std::string>& lines)
{
    if (text.size() <= kLongestTextMeasuredWhole) {
        auto whole = [&font](const std::string& line) { return font.stringWidth(line); };
        FUZZ_CHECK(wrapLines(text, width, whole) == lines);
    }
    const size_t firstCount = lines.size() / 2 + 1;
    const std::vector<std::string> first(lines.begin(), lines.begin() + firstCount);
    FUZZ_CHECK(wrapWithFont(text, width, font, firstCount) == first);
}

// Starts a character: not a continuation byte.
bool startsCharacter(unsigned char byte)
{
    return (byte & 0xC0) != 0x80;
}

void checkInside(const std::string& text, int room, size_t maxLines, const ofTrueTypeFont& font)
{
    const LineRoom lineRoom{room, maxLines};
    const std::vector<std::string> lines = wrapInsideWithFont(text, lineRoom, font);
    FUZZ_CHECK(lines.size() <= maxLines);
    const float limit = static_cast<float>(wrapWidthFor(room));
    for (const std::string& line : lines) {
        const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
        if (!trimmed.ends_with(ellipsis)) {
            FUZZ_CHECK(font.stringWidth(trimmed) <= limit);
            continue;
        }
        // What stands before an ellipsis is whole characters, and more than one only where they fit.
        const std::string kept = trimmed.substr(0, trimmed.size() - 3);
        size_t characters = 0;
        for (unsigned char byte : kept)
            characters += startsCharacter(byte) ? 1 : 0;
        if (characters > 1)
            FUZZ_CHECK(font.stringWidth(trimmed) <= limit);
    }
    if (text.size() <= kLongestTextMeasuredWhole) {
        auto whole = [&font](const std::string& piece) { return font.stringWidth(piece); };
        FUZZ_CHECK(wrapInside(text, lineRoom, whole) == lines);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ofKeepKitOnOneThread();
    FUZZ_CHECK(fonts().small.isLoaded() && fonts().large.isLoaded());
    return 0;
}

// Byte 0: the width in steps of 8 pixels, signed (-1024 to 1016; a letter gives a
// few hundred pixels). Byte 1: the font. The rest: the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int width = static_cast<int8_t>(data[0]) * 8;
    ofTrueTypeFont& font = fontFor(data[1]);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    ofApp app;
    const std::vector<std::string> lines = app.wrapText(text, width, font);
    checkLines(text, width, font, lines);
    checkAgainstWholeMeasures(text, width, font, lines);
    const size_t maxLines = data[1] < 192 ? 1 + data[1] / 3 % 8 : SIZE_MAX;
    checkInside(text, width < 0 ? -width : width, maxLines, font);
    return 0;
}
