// A glyph's metrics from FreeType's glyph slot, the faults a damaged file shows in them,
// and the font's bounds on its ink kept up with each glyph measured.
#include "text/ofGlyphMeasure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "ofLog.h"

namespace {

using Impl = ofTrueTypeFont::Impl;

// FreeType sets a loaded glyph's bitmap box exactly as rendering it would, so a glyph
// is measured without being rendered, and rendered only once it is drawn.
static_assert(FREETYPE_MAJOR > 2 || (FREETYPE_MAJOR == 2 && FREETYPE_MINOR >= 10),
              "glyphs are measured from the bitmap box FreeType sets on loading");

// Letters and digits have ink in every text face: one that comes out blank tells of a
// damaged glyph table, which FreeType reads as glyphs with no outline, without an error.
bool mustHaveInk(uint32_t codePoint)
{
    return (codePoint >= '0' && codePoint <= '9') || (codePoint >= 'A' && codePoint <= 'Z')
           || (codePoint >= 'a' && codePoint <= 'z');
}

// The metrics of one code point; false when the face has no glyph for it or FreeType
// cannot load it, and the character is then left out. `broken` is set for a glyph the
// face has but whose outline is not there: FreeType cannot load it, or it comes out blank
// where it must have ink.
bool measureGlyph(FT_Face face, uint32_t codePoint, bool antialiased, ofGlyph& glyph, bool& broken)
{
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0)
        return false;
    broken = FT_Load_Glyph(face, index, ofGlyphLoadFlags(antialiased)) != 0;
    if (broken)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // A glyph beyond the box the face was let in with is left out, as the box may lie.
    const FT_Pos largest = static_cast<FT_Pos>(2 * kMaxBoxInEms * 64) * face->size->metrics.y_ppem;
    if (slot->metrics.width > largest || slot->metrics.height > largest)
        return false;
    glyph = ofGlyph{};
    glyph.present = true;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.f;
    if (slot->bitmap.width == 0 || slot->bitmap.rows == 0) {
        broken = mustHaveInk(codePoint);
        return true;  // a blank: takes its advance, draws nothing
    }
    glyph.inked = true;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    return true;
}

// A glyph that reaches beyond the bounds set at load widens them, so that passing over
// text stays right even for a face whose box understates its glyphs.
void widenInkReach(const Impl& font, const ofGlyph& glyph)
{
    font.unmeasured--;
    font.negativeAdvance = font.negativeAdvance || glyph.advance < 0;
    if (!glyph.inked)
        return;
    font.inkAbove = std::max(font.inkAbove, glyph.top);
    font.inkBelow = std::max(font.inkBelow, glyph.height - glyph.top);
    font.inkLeft = std::min(font.inkLeft, glyph.left);
}

}  // namespace

ofGlyph& ofMeasuredIn(const Impl& font, ofGlyphSet& set, uint32_t codePoint)
{
    ofGlyph& glyph = set.glyphs[codePoint];
    if (glyph.measured)
        return glyph;
    bool broken = false;
    measureGlyph(set.face.get(), codePoint, set.antialiased, glyph, broken);
    glyph.measured = true;
    if (broken)   // the log says a line once, however many glyphs or sizes meet it
        ofLogError("ofTrueTypeFont", "the glyphs of \"" + font.path + "\" cannot be loaded: its text draws blank");
    if (glyph.inked && !ofPlaceGlyph(set, glyph) && !std::exchange(set.full, true))
        ofLogError("ofTrueTypeFont", "the glyphs of \"" + font.path + "\" at size " + std::to_string(font.size)
                                         + " do not fit one atlas: those that do not fit draw blank");
    return glyph;
}

const ofGlyph& ofMeasuredSlowly(const Impl& font, uint32_t codePoint)
{
    const ofGlyph& glyph = ofMeasuredIn(font, font.logical, codePoint);
    widenInkReach(font, glyph);
    return glyph;
}

bool ofPenOnlyAdvances(const Impl& font)
{
    for (int codePoint = kFirstCodePoint; font.unmeasured > 0 && !font.negativeAdvance; ++codePoint)
        ofMeasuredLogical(font, static_cast<uint32_t>(codePoint));
    return !font.negativeAdvance;
}

void ofBoundInkReach(Impl& font)
{
    const FT_Face face = font.logical.face.get();
    const FT_Size_Metrics& metrics = face->size->metrics;
    const int margin = ofHintingMargin(metrics);
    font.inkAbove = std::max(0, static_cast<int>(std::ceil(ofPixelsOf(face->bbox.yMax, metrics.y_scale))) + margin);
    font.inkBelow = std::max(0, static_cast<int>(std::ceil(-ofPixelsOf(face->bbox.yMin, metrics.y_scale))) + margin);
    font.inkLeft = std::min(0, static_cast<int>(std::floor(ofPixelsOf(face->bbox.xMin, metrics.x_scale))) - margin);
    font.unmeasured = font.lastCodePoint - kFirstCodePoint + 1;
}
