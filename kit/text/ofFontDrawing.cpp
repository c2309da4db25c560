// Glyphs are passed over by the culling the measures share, rendered when first shown,
// and submitted as copies from their atlas's texture.
#include "text/ofFontDrawing.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "base/ofIntRect.h"
#include "graphics/ofDrawList.h"
#include "text/ofGlyphLayout.h"

namespace {

using Impl = ofTrueTypeFont::Impl;

// Renders the glyphs of the text that may show and are not rendered yet, in the set
// of the same code points as the logical glyphs measured.
void renderShownGlyphs(Impl& font, ofGlyphSet& set, std::string_view text, float x, float y)
{
    ofForEachShownGlyph(font, text, x, y, [&](const ofGlyph& glyph, const ofRectangle&, float) {
        const auto codePoint = static_cast<uint32_t>(&glyph - font.logical.glyphs.data());
        const ofGlyph& shown = ofMeasuredIn(font, set, codePoint);
        if (shown.placed && !shown.rendered)
            ofRenderIntoAtlas(set, codePoint);
    });
}

// A physical pixel rectangle in the logical pixels the renderer scales back. The
// nudge, far below a pixel, keeps rounding in the scaling from landing one pixel short.
ofRectangle physicalToLogical(double left, double top, int width, int height, double scale)
{
    constexpr double nudge = 1.0 / 64;
    return ofRectangle{static_cast<float>((left + nudge) / scale), static_cast<float>((top + nudge) / scale),
                     static_cast<float>((width + nudge) / scale), static_cast<float>((height + nudge) / scale)};
}

}  // namespace

void ofDrawAtLoadedSize(Impl& font, std::string_view text, float x, float y)
{
    renderShownGlyphs(font, font.logical, text, x, y);
    SDL_Texture* texture = ofAtlasTexture(font.logical);
    if (!texture)
        return;
    const ofTextureRef atlas{texture, font.logical.texture->id(), font.logical.texture};
    ofForEachShownGlyph(font, text, x, y, [&](const ofGlyph& glyph, const ofRectangle& place, float) {
        if (!glyph.placed)
            return;
        const ofIntRect source{glyph.atlasX, glyph.atlasY, glyph.width, glyph.height};
        ofSubmitCopy(atlas, &source, place);
    });
}

void ofDrawAtPhysicalSize(Impl& font, std::string_view text, float x, float y)
{
    renderShownGlyphs(font, font.physical, text, x, y);
    SDL_Texture* texture = ofAtlasTexture(font.physical);
    if (!texture)
        return;
    const ofTextureRef atlas{texture, font.physical.texture->id(), font.physical.texture};
    const double scale = font.physicalScale;
    const double baseline = std::round(y * scale);
    ofForEachShownGlyph(font, text, x, y, [&](const ofGlyph& glyph, const ofRectangle&, float pen) {
        const ofGlyph& shown = font.physical.glyphs[static_cast<size_t>(&glyph - font.logical.glyphs.data())];
        if (!shown.placed)
            return;   // measured by renderShownGlyphs, which passed over the same glyphs
        const double left = std::round((x + ofRoundHalfAway(pen)) * scale) + shown.left;
        const ofIntRect source{shown.atlasX, shown.atlasY, shown.width, shown.height};
        ofSubmitCopy(atlas, &source, physicalToLogical(left, baseline - shown.top, shown.width, shown.height, scale));
    });
}
