// The game's entry point to text wrapping: the rule of textWrap.h, measured with a
// font as the line grows.
#include "textWrap.h"

#include "ofApp.h"

// The font measures each candidate line exactly as stringWidth() would measure it
// whole (glyph bearings included), at the cost of the new word only.
std::vector<std::string> ofApp::wrapText(std::string text, int maxWidth, ofTrueTypeFont& font)
{
    ofTrueTypeFont::LineMeasure measure(font);
    return wrapLines(text, maxWidth, measure);
}
