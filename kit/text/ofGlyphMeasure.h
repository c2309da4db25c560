// Internal to the kit: a font's glyphs measured the first time a measure or a draw
// needs them, each then given its place in its set's atlas, and the bounds on the ink
// of those not measured yet.
#pragma once

#include <cstdint>

#include "text/ofFontImpl.h"

// The glyph of a code point of the set, measured and given its place in the atlas the
// first time it is asked for.
ofGlyph& ofMeasuredIn(const ofTrueTypeFont::Impl& font, ofGlyphSet& set, uint32_t codePoint);
// The same in the logical set, widening the font's bounds on its ink by the glyph.
const ofGlyph& ofMeasuredSlowly(const ofTrueTypeFont::Impl& font, uint32_t codePoint);

// Taken for every glyph of every text measured or drawn: a glyph measured before costs
// one look.
inline const ofGlyph& ofMeasuredLogical(const ofTrueTypeFont::Impl& font, uint32_t codePoint)
{
    const ofGlyph& glyph = font.logical.glyphs[codePoint];
    return glyph.measured ? glyph : ofMeasuredSlowly(font, codePoint);
}

// Whether no glyph of the set moves the pen left; false while some are not measured.
inline bool ofPenOnlyAdvancesKnown(const ofTrueTypeFont::Impl& font)
{
    return font.unmeasured == 0 && !font.negativeAdvance;
}

// Whether no glyph of the set moves the pen left, measuring those not measured yet.
bool ofPenOnlyAdvances(const ofTrueTypeFont::Impl& font);

// Bounds on the ink of every glyph of the face before any is measured: its box at the
// size and a margin for hinting.
void ofBoundInkReach(ofTrueTypeFont::Impl& font);
