// The measures of a text from its glyphs' stored metrics alone: its box, and the reach
// of a line that grows a piece at a time.
#include "text/ofGlyphLayout.h"

namespace {

// Where the glyph reaches across, pen at its origin: a blank by its advance cell,
// an inked glyph by its bitmap.
inline void addAcross(ofExtent& across, const ofGlyph& glyph, float pen)
{
    if (!glyph.inked) {
        across.add(pen, pen + glyph.advance);
        return;
    }
    float left = ofBitmapLeft(pen, glyph);
    across.add(left, left + static_cast<float>(glyph.width));
}

}  // namespace

ofRectangle ofBoxAtOrigin(const ofTrueTypeFont::Impl& font, std::string_view text)
{
    ofExtent across;
    ofExtent down;
    ofForEachGlyph(font, text, [&](const ofGlyph& glyph, float pen) {
        addAcross(across, glyph, pen);
        if (glyph.inked)
            down.add(static_cast<float>(-glyph.top), static_cast<float>(glyph.height - glyph.top));
        return true;
    });
    float x = across.empty() ? 0.f : across.low;
    float y = down.empty() ? 0.f : down.low;
    return ofRectangle(x, y, across.size(), down.size());
}

size_t ofReachAcross(const ofTrueTypeFont::Impl& font, std::string_view text, bool textEndsHere,
                     ofTrueTypeFont::LineMeasure::Reach& reach, float enough)
{
    ofExtent across{reach.low, reach.high};
    float pen = reach.pen;
    bool full = false;
    size_t read = ofDecodeText(text, textEndsHere, [&](uint32_t codePoint) {
        if (const ofGlyph* glyph = ofGlyphFor(font, codePoint)) {
            addAcross(across, *glyph, pen);
            pen += glyph->advance;
            full = across.size() >= enough;
        }
        return !full;
    });
    reach = {pen, across.low, across.high};
    return full ? 0 : read;
}
