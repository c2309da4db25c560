// Internal to the kit: where the glyphs of a text stand, shared by measuring and
// drawing so that a text is drawn exactly where its measures say, and the culling
// that passes over what lies outside the drawing area without looking at its glyphs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/ofUtf8.h"
#include "graphics/ofRenderContext.h"
#include "ofRectangle.h"
#include "text/ofGlyphMeasure.h"

// Text is read as UTF-8, a byte outside a well-formed sequence as Latin-1.
template <typename Visit>
size_t ofDecodeText(std::string_view text, bool textEndsHere, Visit visit)
{
    return ofDecodeUtf8(text, ofUtf8Broken::AsLatin1, textEndsHere ? ofUtf8End::Final : ofUtf8End::MoreMayFollow,
                        visit);
}

// std::round, halves away from zero, without a call into the maths library: it is
// taken for every glyph of every text measured or drawn.
inline float ofRoundHalfAway(float value)
{
    if (!(std::fabs(value) < 1e18f))
        return std::round(value);  // too large for the integer, or not a number
    auto whole = static_cast<float>(static_cast<int64_t>(value));
    float fraction = value - whole;  // exact: both share the value's whole part
    if (fraction >= 0.5f)
        return whole + 1;
    if (fraction <= -0.5f)
        return whole - 1;
    return whole;
}

// Bitmaps sit at whole pixels from the origin; the pen itself runs in float.
inline float ofBitmapLeft(float pen, const ofGlyph& glyph)
{
    return ofRoundHalfAway(pen) + static_cast<float>(glyph.left);
}

// Code points without a glyph take no room and draw nothing.
inline const ofGlyph* ofGlyphFor(const ofTrueTypeFont::Impl& font, uint32_t codePoint)
{
    if (codePoint < kFirstCodePoint || codePoint > static_cast<uint32_t>(font.lastCodePoint))
        return nullptr;
    const ofGlyph& glyph = ofMeasuredLogical(font, codePoint);
    return glyph.present ? &glyph : nullptr;
}

// Calls visit(glyph, pen) for every glyph of the text, pen at the glyph's origin,
// while visit returns true.
template <typename Visit>
void ofForEachGlyph(const ofTrueTypeFont::Impl& font, std::string_view text, Visit visit)
{
    float pen = 0;
    ofDecodeText(text, true, [&](uint32_t codePoint) {
        const ofGlyph* glyph = ofGlyphFor(font, codePoint);
        if (!glyph)
            return true;
        bool goOn = visit(*glyph, pen);
        pen += glyph->advance;
        return goOn;
    });
}

struct ofExtent {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    bool empty() const { return low > high; }
    float size() const { return empty() ? 0.f : high - low; }
    void add(float from, float to)
    {
        low = std::min(low, from);
        high = std::max(high, to);
    }
};

// The box around the text set with its baseline at the origin; blanks count only
// horizontally, with their advance cell.
ofRectangle ofBoxAtOrigin(const ofTrueTypeFont::Impl& font, std::string_view text);

// Carries a line's reach across on over more of its text, glyph by glyph exactly
// as ofBoxAtOrigin places them, and stops once it spans at least `enough`. Returns
// how many bytes were read; fewer than all when it stopped early.
size_t ofReachAcross(const ofTrueTypeFont::Impl& font, std::string_view text, bool textEndsHere,
                     ofTrueTypeFont::LineMeasure::Reach& reach, float enough);

// ---- Culling -----------------------------------------------------------------

// Glyphs are skipped only when they lie this far outside the drawing area, so that
// the renderer's own rounding of fractional edges can never have shown them.
constexpr float kCullMargin = 2;

struct ofDrawingArea {
    float width;
    float height;
};

// Whether no glyph of a line with its baseline at y, or lower, can reach into the area.
inline bool ofLineBelow(const ofTrueTypeFont::Impl& font, float areaHeight, float y)
{
    return y - static_cast<float>(font.inkAbove) >= areaHeight + kCullMargin;
}

// Whether no glyph of a line with its baseline at y can reach into the area.
inline bool ofLineOutside(const ofTrueTypeFont::Impl& font, const ofDrawingArea& area, float y)
{
    return ofLineBelow(font, area.height, y) || y + static_cast<float>(font.inkBelow) <= -kCullMargin;
}

inline bool ofGlyphOutside(const ofRectangle& target, const ofDrawingArea& area)
{
    return target.x >= area.width + kCullMargin || target.x + target.width <= -kCullMargin
           || target.y >= area.height + kCullMargin || target.y + target.height <= -kCullMargin;
}

// Texts longer than this that run past the right edge are worth measuring the rest of
// the font's glyphs for, once, to pass over what follows; shorter ones are walked to
// their end, measuring only their own glyphs.
constexpr size_t kLongText = 256;

// With a pen that only moves right, no later glyph can come back from past the
// right edge.
inline bool ofRestIsPastRightEdge(const ofTrueTypeFont::Impl& font, const ofDrawingArea& area, float x, float pen,
                                  bool longText)
{
    return x + ofRoundHalfAway(pen) + static_cast<float>(font.inkLeft) >= area.width + kCullMargin
           && (longText ? ofPenOnlyAdvances(font) : ofPenOnlyAdvancesKnown(font));
}

// Calls draw(glyph, target, pen) for every inked glyph of the text at (x, y) that may
// show in the drawing area, with its logical place; passes over what lies wholly outside.
template <typename Draw>
void ofForEachShownGlyph(const ofTrueTypeFont::Impl& font, std::string_view text, float x, float y, Draw draw)
{
    const ofDrawingSize size = ofGetDrawingSize();
    const ofDrawingArea area{static_cast<float>(size.width), static_cast<float>(size.height)};
    if (ofLineOutside(font, area, y))
        return;
    ofForEachGlyph(font, text, [&](const ofGlyph& glyph, float pen) {
        if (ofRestIsPastRightEdge(font, area, x, pen, text.size() > kLongText))
            return false;
        if (!glyph.inked)
            return true;
        const ofRectangle place{x + ofBitmapLeft(pen, glyph), y - static_cast<float>(glyph.top),
                                static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
        if (!ofGlyphOutside(place, area))
            draw(glyph, place, pen);
        return true;
    });
}
