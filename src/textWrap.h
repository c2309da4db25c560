// Breaking a text into lines that measure less than a width. The rule works on any
// measure of a growing line, so it can be checked with a made-up measure as well
// as with a font's.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using StringWidthMeasure = std::function<float(const std::string&)>;

// Texts are UTF-8: a cut or a break falls only where a character starts, never on one
// of the bytes that follow a character's first.
inline bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The start of the character the byte at `at` belongs to (0 at the latest).
inline size_t characterStartAt(std::string_view text, size_t at)
{
    while (at > 0 && isContinuationByte(text[at]))
        --at;
    return at;
}

// Only the blank separates words; a word is never split and blanks are never
// dropped. Each line but the last measures (with its trailing blank) less than
// maxWidth; the last word is not measured, so the last line may be wider.
// The result always holds at least one line.
//
// The measure follows the current line as it grows: restart() empties it,
// append(piece) adds a word with its blank, width() measures the whole line so
// far. Lines and words are runs of the text itself, so nothing is copied until a
// line is done.
template <typename T>
concept GrowingLineMeasure = requires(T measure, std::string_view piece) {
    measure.restart();
    measure.append(piece);
    { measure.width() } -> std::convertible_to<float>;
};

// With maxLines, wrapping stops once that many lines are done: they are the first
// lines of the whole result, so text that can never be shown is never read.
template <GrowingLineMeasure LineMeasure>
std::vector<std::string> wrapLines(std::string_view text, int maxWidth, LineMeasure& measure,
                                   size_t maxLines = SIZE_MAX)
{
    std::vector<std::string> lines;
    const float limit = static_cast<float>(maxWidth);
    size_t lineStart = 0;
    size_t wordStart = 0;
    measure.restart();
    for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', wordStart)) {
        // The candidate is the current line, the word and its blank, measured whole.
        const std::string_view wordAndBlank = text.substr(wordStart, blank + 1 - wordStart);
        measure.append(wordAndBlank);
        if (!(measure.width() < limit)) {
            // A line that was empty already measures just the word: a huge word
            // is read once, not twice.
            if (lineStart != wordStart) {
                measure.restart();
                measure.append(wordAndBlank);
            }
            lines.emplace_back(text.substr(lineStart, wordStart - lineStart));
            if (lines.size() >= maxLines)
                return lines;
            lineStart = wordStart;
        }
        wordStart = blank + 1;
    }
    lines.emplace_back(text.substr(lineStart));
    return lines;
}

// A growing line for a measure of whole strings: it keeps the line and measures
// it whole every time.
class WholeLineMeasure {
public:
    explicit WholeLineMeasure(StringWidthMeasure stringWidth) : stringWidth_(std::move(stringWidth)) {}
    void restart() { line_.clear(); }
    void append(std::string_view piece) { line_ += piece; }
    float width() const { return stringWidth_(line_); }

private:
    StringWidthMeasure stringWidth_;
    std::string line_;
};

inline std::vector<std::string> wrapLines(std::string_view text, int maxWidth, const StringWidthMeasure& stringWidth)
{
    WholeLineMeasure measure(stringWidth);
    return wrapLines(text, maxWidth, measure);
}

class ofTrueTypeFont;

// The rule measured with a font, reading each line only until it is too wide.
std::vector<std::string> wrapWithFont(std::string_view text, int maxWidth, const ofTrueTypeFont& font,
                                      size_t maxLines = SIZE_MAX);

// ---- Lines that stay inside their room ------------------------------------------------
// The compact frame's rule, over the one above: every word is measured, the last one too,
// and a first word too wide leaves no empty line before it. A line still wider than its
// room, which only a single word makes, breaks after a hyphen inside it where that part
// fits, else keeps the characters that fit with "..." after them and drops the rest of the
// word; breaks fall between whole characters, never inside one. When the lines run out
// before the text does, the last one ends in "...".
//
// Text is drawn at the screen's own size, where hinting makes a line a few percent wider
// than its logical measure: each line is wrapped to a little less than its room.
int wrapWidthFor(int room);

constexpr const char* ellipsis = "...";

struct LineRoom {
    int width = 0;                    // the room of each line...
    size_t maxLines = SIZE_MAX;
    size_t linesAtWidth = SIZE_MAX;   // ...up to this many; the lines after get narrowerWidth
    int narrowerWidth = 0;
};

std::vector<std::string> wrapInside(std::string_view text, const LineRoom& room, const StringWidthMeasure& stringWidth);
std::vector<std::string> wrapInsideWithFont(std::string_view text, const LineRoom& room, const ofTrueTypeFont& font);
