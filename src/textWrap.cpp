// The game's entry point to text wrapping: the rule of textWrap.h, measured with a
// font as the line grows.
#include "textWrap.h"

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
