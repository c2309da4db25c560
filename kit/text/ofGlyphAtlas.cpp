// The shelf packing, FreeType's bitmaps copied in as coverage, and the coverage turned
// into the texture's pixels.
#include "text/ofGlyphAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ofLog.h"

namespace {

int roundUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

// A new shelf under the others. The atlas grows by its rows alone, so every glyph
// already in it keeps its place and its coverage. Null when the atlas cannot hold it.
ofGlyphShelf* addShelf(ofGlyphSet& set, int height, int width)
{
    const int y = set.shelves.empty() ? kGlyphPadding : set.atlasHeight;
    const int atlasHeight = y + height + kGlyphPadding;
    if (width + 2 * kGlyphPadding > set.atlasWidth || atlasHeight > kMaxAtlasSide)
        return nullptr;
    set.atlasHeight = atlasHeight;
    set.atlas.resize(static_cast<size_t>(set.atlasWidth) * atlasHeight, 0);
    set.shelves.push_back(ofGlyphShelf{y, height});
    return &set.shelves.back();
}

// The shelf for a glyph: the shortest with room of those at least as tall and less
// than a step taller, so that little of a shelf stands empty above it; else a new one.
ofGlyphShelf* shelfFor(ofGlyphSet& set, const ofGlyph& glyph)
{
    ofGlyphShelf* best = nullptr;
    for (ofGlyphShelf& shelf : set.shelves) {
        const bool fits = shelf.height >= glyph.height && shelf.height - glyph.height < set.shelfStep
                          && shelf.used + glyph.width + kGlyphPadding <= set.atlasWidth;
        if (fits && (!best || shelf.height < best->height))
            best = &shelf;
    }
    return best ? best : addShelf(set, roundUp(glyph.height, set.shelfStep), glyph.width);
}

void chooseAtlasShape(ofGlyphSet& set, int glyphCount)
{
    const FT_Face face = set.face.get();
    const FT_Size_Metrics& metrics = face->size->metrics;
    const double widest = ofPixelsOf(face->bbox.xMax - face->bbox.xMin, metrics.x_scale) + 2 * ofHintingMargin(metrics);
    const double square = std::sqrt(static_cast<double>(glyphCount)) * metrics.y_ppem * 0.7;
    const double width = std::ceil(std::max(widest, square)) + 2 * kGlyphPadding;
    set.atlasWidth = static_cast<int>(std::min<double>(width, kMaxAtlasSide));
    set.shelfStep = std::max(1, metrics.y_ppem / 4);
}

std::vector<uint8_t> coverageOf(const FT_Bitmap& bitmap)
{
    std::vector<uint8_t> coverage(static_cast<size_t>(bitmap.width) * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        uint8_t* target = coverage.data() + static_cast<size_t>(row) * bitmap.width;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
            target[col] = mono ? ((source[col / 8] >> (7 - col % 8)) & 1) * 255 : source[col];
        }
    }
    return coverage;
}

bool hasUsableBitmap(const FT_Bitmap& bitmap)
{
    bool knownMode = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    return bitmap.buffer && bitmap.width > 0 && bitmap.rows > 0 && knownMode;
}

// Coverage 0-255 as white with that alpha in a pixel format of four bytes: the one
// asked for, or ARGB8888 when it has another size.
struct WhiteWithAlpha {
    Uint32 format;
    std::array<uint32_t, 256> pixel;
};

WhiteWithAlpha whiteWithAlphaIn(Uint32 format)
{
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (!layout || layout->BytesPerPixel != 4) {
        SDL_FreeFormat(layout);
        layout = SDL_AllocFormat(format = SDL_PIXELFORMAT_ARGB8888);
    }
    WhiteWithAlpha white{format, {}};
    for (int coverage = 0; coverage < 256; ++coverage)
        white.pixel[coverage] = SDL_MapRGBA(layout, 255, 255, 255, static_cast<Uint8>(coverage));
    SDL_FreeFormat(layout);
    return white;
}

// Writes the atlas pixels of a rectangle as white glyphs, rows pitch bytes apart.
void writeWhite(const ofGlyphSet& font, const WhiteWithAlpha& white, const SDL_Rect& area, void* pixels, int pitch)
{
    for (int row = 0; row < area.h; ++row) {
        auto* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitch);
        const uint8_t* source = font.atlas.data() + static_cast<size_t>(area.y + row) * font.atlasWidth + area.x;
        for (int col = 0; col < area.w; ++col)
            target[col] = white.pixel[source[col]];
    }
}

// White glyphs whose alpha is the coverage, in the renderer's texture format (on the
// software renderer the target's own layout, which blends many times faster), each
// pixel looked up by its coverage and written straight into the texture. Rows below
// the atlas wait, clear, for the glyphs still to come.
SDL_Texture* createAtlasTexture(const ofGlyphSet& font, SDL_Renderer* renderer, Uint32 format, int height)
{
    const WhiteWithAlpha white = whiteWithAlphaIn(format);
    const SDL_Rect whole{0, 0, font.atlasWidth, font.atlasHeight};
    SDL_Texture* texture = ofMakeFilledTexture(renderer, white.format, font.atlasWidth, height,
                                               [&](void* pixels, int pitch) {
        writeWhite(font, white, whole, pixels, pitch);
        for (int row = font.atlasHeight; row < height; ++row) {
            auto* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitch);
            std::fill(target, target + font.atlasWidth, white.pixel[0]);
        }
        return true;
    });
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Glyphs rendered after the texture was made go into their own places in it; no
// other pixel of it changes, so what was drawn from it before stays as it was.
void sendUnsent(const ofGlyphSet& font, SDL_Texture* texture)
{
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    const WhiteWithAlpha white = whiteWithAlphaIn(format);
    std::vector<uint32_t> pixels;
    for (uint32_t codePoint : font.unsent) {
        const ofGlyph& glyph = font.glyphs[codePoint];
        const SDL_Rect area{glyph.atlasX, glyph.atlasY, glyph.width, glyph.height};
        pixels.resize(static_cast<size_t>(area.w) * area.h);
        writeWhite(font, white, area, pixels.data(), area.w * 4);
        SDL_UpdateTexture(texture, &area, pixels.data(), area.w * 4);
    }
}

}  // namespace

void ofPrepareGlyphSet(ofGlyphSet& set, int lastCodePoint, bool antialiased)
{
    set.antialiased = antialiased;
    chooseAtlasShape(set, lastCodePoint - kFirstCodePoint + 1);
}

bool ofPlaceGlyph(ofGlyphSet& set, ofGlyph& glyph)
{
    ofGlyphShelf* shelf = shelfFor(set, glyph);
    if (!shelf)
        return false;
    glyph.atlasX = shelf->used;
    glyph.atlasY = shelf->y;
    glyph.placed = true;
    shelf->used += glyph.width + kGlyphPadding;
    return true;
}

void ofRenderIntoAtlas(ofGlyphSet& font, uint32_t codePoint)
{
    ofGlyph& glyph = font.glyphs[codePoint];
    glyph.rendered = true;
    FT_Face face = font.face.get();
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, index, ofGlyphLoadFlags(font.antialiased)) != 0
        || FT_Render_Glyph(face->glyph, font.antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (!hasUsableBitmap(bitmap) || static_cast<int>(bitmap.width) != glyph.width
        || static_cast<int>(bitmap.rows) != glyph.height)
        return;
    const std::vector<uint8_t> coverage = coverageOf(bitmap);
    for (int row = 0; row < glyph.height; ++row) {
        auto source = coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width;
        size_t target = static_cast<size_t>(glyph.atlasY + row) * font.atlasWidth + glyph.atlasX;
        std::copy(source, source + glyph.width, font.atlas.begin() + static_cast<ptrdiff_t>(target));
    }
    font.unsent.push_back(codePoint);
}

SDL_Texture* ofAtlasTexture(ofGlyphSet& font)
{
    if (font.atlas.empty())
        return nullptr;
    if (font.textureHeight != 0 && font.atlasHeight > font.textureHeight) {
        font.texture = std::make_shared<ofTextureSlot>();   // frames drawn from the old one keep it
        font.textureHeight = 0;
    }
    bool made = false;
    SDL_Texture* texture = font.texture->get([&font, &made](SDL_Renderer* renderer, uint32_t format) {
        made = true;
        const int height = std::max(font.atlasHeight, font.atlasWidth);
        SDL_Texture* texture = createAtlasTexture(font, renderer, format, height);
        font.textureHeight = texture ? height : 0;   // a failure is not tried again for this renderer
        if (!texture) {
            ofLogError("ofTrueTypeFont", std::string("drawString(): couldn't make the glyph texture: ") + SDL_GetError());
            return texture;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);   // one atlas pixel, one screen pixel
        return texture;
    });
    // Most frames render no new glyph: the pixel format's table is made only when one did.
    if (texture && !made && !font.unsent.empty())
        sendUnsent(font, texture);
    font.unsent.clear();
    return texture;
}
