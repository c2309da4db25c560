// The game's entry point to text wrapping: the rule of textWrap.h, measured with a
// font as the line grows, and the compact frame's lines that stay inside their room.
#include "textWrap.h"

#include <algorithm>

#include "ofApp.h"

// The font measures each candidate line exactly as stringWidth() would measure it
// whole (glyph bearings included), at the cost of the new word only. The rule asks
// only whether a line is narrower than the limit, so the font stops reading a line
// once it reaches it.
std::vector<std::string> wrapWithFont(std::string_view text, int maxWidth, const ofTrueTypeFont& font,
                                      size_t maxLines)
{
    ofTrueTypeFont::LineMeasure measure(font, static_cast<float>(maxWidth));
    return wrapLines(text, maxWidth, measure, maxLines);
}

std::vector<std::string> ofApp::wrapText(const std::string& text, int maxWidth, const ofTrueTypeFont& font) const
{
    return wrapWithFont(text, maxWidth, font);
}

// ---- Lines that stay inside their room ------------------------------------------------

int wrapWidthFor(int room)
{
    return room * 24 / 25;
}

namespace {

// The byte after the character that starts at `at`.
size_t nextCharacterStart(std::string_view text, size_t at)
{
    ++at;
    while (at < text.size() && isContinuationByte(text[at]))
        ++at;
    return at;
}

// The measures the rule takes: a whole piece's width, and a growing line for wrapping.
// A font's grows a line at the cost of its new word only; any other measure measures
// the line whole each time.
struct FunctionMeasures {
    const StringWidthMeasure& stringWidth;
    float width(std::string_view piece) const { return stringWidth(std::string(piece)); }
    WholeLineMeasure line(float) const { return WholeLineMeasure(stringWidth); }
};

struct FontMeasures {
    const ofTrueTypeFont& font;
    float width(std::string_view piece) const
    {
        ofTrueTypeFont::LineMeasure measure(font);
        measure.append(piece);
        return measure.width();
    }
    ofTrueTypeFont::LineMeasure line(float limit) const { return ofTrueTypeFont::LineMeasure(font, limit); }
};

// The characters of a word that fit with the ellipsis after them; at least the first.
template <typename Measures>
std::string shortened(std::string_view word, float limit, const Measures& measures)
{
    size_t keep = nextCharacterStart(word, 0);
    for (size_t next = keep; next < word.size(); next = nextCharacterStart(word, next)) {
        size_t after = nextCharacterStart(word, next);
        if (measures.width(std::string(word.substr(0, after)) + ellipsis) > limit)
            break;
        keep = after;
    }
    return std::string(word.substr(0, keep)) + ellipsis;
}

// Where a word too wide breaks after a hyphen: the last hyphen whose part fits, before
// the word's end; npos where none does. Parts only grow, so the search stops at the
// first that is too wide.
template <typename Measures>
size_t hyphenBreak(std::string_view word, float limit, const Measures& measures)
{
    size_t cut = std::string_view::npos;
    for (size_t hyphen = word.find('-'); hyphen != std::string_view::npos && hyphen + 1 < word.size();
         hyphen = word.find('-', hyphen + 1)) {
        if (measures.width(word.substr(0, hyphen + 1)) > limit)
            break;
        cut = hyphen + 1;
    }
    return cut;
}

// Appends one wrapped line, which starts at `at` in the text, as lines inside the limit;
// returns where the text after them starts. A line too wide is a single word with its
// blanks.
template <typename Measures>
size_t appendInside(std::vector<std::string>& lines, std::string_view line, size_t at, float limit, size_t maxLines,
                    const Measures& measures)
{
    const size_t end = line.find_last_not_of(' ');
    if (end == std::string_view::npos || measures.width(line.substr(0, end + 1)) <= limit) {
        lines.emplace_back(line);
        return at + line.size();
    }
    std::string_view word = line.substr(0, end + 1);
    for (size_t from = 0;;) {
        std::string_view rest = word.substr(from);
        if (from > 0 && measures.width(rest) <= limit) {
            lines.emplace_back(line.substr(from));   // the last part keeps the word's blanks
            return at + line.size();
        }
        size_t cut = hyphenBreak(rest, limit, measures);
        if (cut == std::string_view::npos) {
            lines.push_back(shortened(rest, limit, measures));
            return at + line.size();   // the rest of the word is dropped
        }
        lines.emplace_back(rest.substr(0, cut));
        from += cut;
        if (lines.size() >= maxLines)
            return at + from;
    }
}

// The text from `start` wrapped to one room until lines holds maxLines; returns where
// the text after the last line starts.
template <typename Measures>
size_t wrapPass(std::string_view text, size_t start, int room, size_t maxLines, const Measures& measures,
                std::vector<std::string>& lines)
{
    if (lines.size() >= maxLines || start >= text.size())
        return start;
    // A trailing blank makes the last word one that is measured like the others.
    std::string measured(text.substr(start));
    measured += ' ';
    const size_t wanted = maxLines - lines.size();
    const float limit = static_cast<float>(wrapWidthFor(room));
    auto measure = measures.line(limit);
    std::vector<std::string> wrapped =
        wrapLines(measured, wrapWidthFor(room), measure, wanted == SIZE_MAX ? SIZE_MAX : wanted + 1);
    if (wrapped.size() > 1 && wrapped.front().empty())
        wrapped.erase(wrapped.begin());
    if (wrapped.size() > 1 && wrapped.back().empty())
        wrapped.pop_back();
    size_t at = start;
    for (const std::string& line : wrapped) {
        if (lines.size() >= maxLines)
            break;
        at = appendInside(lines, line, at, limit, maxLines, measures);
    }
    return std::min(at, text.size());
}

// The last line shortened, where it must, until the ellipsis fits after it.
template <typename Measures>
void endWithEllipsis(std::string& line, float limit, const Measures& measures)
{
    if (line.size() >= 3 && line.compare(line.size() - 3, 3, ellipsis) == 0)
        return;
    auto trimBlanks = [&line] { line.erase(line.find_last_not_of(' ') + 1); };
    trimBlanks();
    while (!line.empty() && measures.width(line + ellipsis) > limit) {
        line.erase(characterStartAt(line, line.size() - 1));
    }
    trimBlanks();
    line += ellipsis;
}

template <typename Measures>
std::vector<std::string> wrapInsideWith(std::string_view text, const LineRoom& room, const Measures& measures)
{
    std::vector<std::string> lines;
    size_t at = wrapPass(text, 0, room.width, std::min(room.maxLines, room.linesAtWidth), measures, lines);
    if (room.linesAtWidth < room.maxLines)
        at = wrapPass(text, at, room.narrowerWidth, room.maxLines, measures, lines);
    const bool textLeft = text.find_first_not_of(' ', at) != std::string_view::npos;
    if (!lines.empty() && lines.size() >= room.maxLines && textLeft) {
        const int lastRoom = lines.size() > room.linesAtWidth ? room.narrowerWidth : room.width;
        endWithEllipsis(lines.back(), static_cast<float>(wrapWidthFor(lastRoom)), measures);
    }
    return lines;
}

}  // namespace

std::vector<std::string> wrapInside(std::string_view text, const LineRoom& room, const StringWidthMeasure& stringWidth)
{
    return wrapInsideWith(text, room, FunctionMeasures{stringWidth});
}

std::vector<std::string> wrapInsideWithFont(std::string_view text, const LineRoom& room, const ofTrueTypeFont& font)
{
    return wrapInsideWith(text, room, FontMeasures{font});
}
