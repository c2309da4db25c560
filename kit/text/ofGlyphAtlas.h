// Internal to the kit: the glyphs of a font at one size and the 8-bit coverage atlas
// they are cut from, packed a shelf at a time, rendered into on first draw, and its
// texture, made again taller when the atlas outgrows it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/ofTextureSlot.h"
#include "text/ofFontFace.h"

struct SDL_Texture;

constexpr int kFirstCodePoint = 32;
constexpr int kLastCodePoint = 255;
// Larger atlases are not accepted as textures by every renderer; a glyph that would
// take the atlas past this draws blank, logged once for the atlas.
constexpr int kMaxAtlasSide = 8192;
constexpr int kGlyphPadding = 1;  // keeps neighbours out of each other's edges

struct ofGlyph {
    bool measured = false;  // looked up in the face: the fields below hold
    bool present = false;
    bool inked = false;  // false for blanks: they take room but draw nothing
    bool rendered = false;  // its coverage is in the atlas (or FreeType could not render it)
    bool placed = false;    // has its place in the atlas: false for an inked glyph that did not fit
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
    int left = 0;  // bitmap_left: from the pen to the bitmap's left edge
    int top = 0;   // bitmap_top: from the baseline up to the bitmap's top edge
    float advance = 0;
};

// A row of the atlas: glyphs no taller than it, side by side from the left.
struct ofGlyphShelf {
    int y = 0;
    int height = 0;
    int used = kGlyphPadding;  // the x where the next glyph goes
};

// The glyphs at one size: their metrics, the face that renders them and the atlas
// they are cut from. The atlas keeps the width chosen at load and grows downwards.
struct ofGlyphSet {
    std::array<ofGlyph, kLastCodePoint + 1> glyphs{};
    ofFaceHandle face;         // set at this size
    bool antialiased = true;
    int atlasWidth = 0;
    int atlasHeight = 0;
    int shelfStep = 1;         // shelf heights are multiples of it, so that glyphs share them
    bool full = false;         // a glyph did not fit: logged once
    std::vector<ofGlyphShelf> shelves;
    std::vector<uint8_t> atlas;
    std::vector<uint32_t> unsent;   // code points rendered since the texture was made
    // The texture's height: made as tall as the atlas is wide, about what all the set's
    // glyphs take, so that glyphs first drawn later in a frame than the texture was made
    // land in it, and a still game draws its frames from the same texture.
    int textureHeight = 0;
    // The GPU copy of the atlas, for one renderer at a time; shared with the frame being
    // recorded, so a font dropped before the frame is drawn leaves its glyphs drawable.
    std::shared_ptr<ofTextureSlot> texture = std::make_shared<ofTextureSlot>();
};

// Readies a set whose face is open for the code points up to lastCodePoint: the atlas
// is wide enough for the widest glyph the face's box allows, and roughly square were
// all of them measured; its height is only what the glyphs measured so far take.
void ofPrepareGlyphSet(ofGlyphSet& set, int lastCodePoint, bool antialiased);
// Gives a measured, inked glyph its place in the atlas; false when the atlas cannot
// hold it, and the glyph then draws blank.
bool ofPlaceGlyph(ofGlyphSet& set, ofGlyph& glyph);
// Renders a placed glyph into its place in the atlas, once. One that FreeType cannot
// render after all, or renders to another box than it measured, stays blank.
void ofRenderIntoAtlas(ofGlyphSet& set, uint32_t codePoint);
// The atlas texture for the current renderer, made on first use and made again after
// the renderer has been replaced or the atlas has grown past it, with every glyph
// rendered so far. Null when it cannot be made (logged once per renderer).
SDL_Texture* ofAtlasTexture(ofGlyphSet& set);
