// Internal to the kit: what a loaded font holds behind ofTrueTypeFont: its file's bytes,
// its glyph sets at the loaded and the physical size, and how far the ink of any of its
// glyphs may reach.
#pragma once

#include <memory>
#include <string>

#include "ofTrueTypeFont.h"
#include "text/ofGlyphAtlas.h"

struct ofTrueTypeFont::Impl {
    // The faces render from the file's bytes until the font goes; declared first, so
    // that they are released after the faces. Fonts of one file share them.
    std::shared_ptr<const std::string> fileBytes;
    ofFreeTypeHandle library;
    bool loaded = false;
    int size = 0;
    float lineHeight = 0;
    // Filled in as glyphs are first needed, by const measures too; fonts loaded alike
    // share them.
    mutable ofGlyphSet logical;  // at the size loaded: every measure, and drawing at scale 1
    ofGlyphSet physical;         // at the size times physicalScale; empty at scale 1
    double physicalScale = 1.0;
    // What the physical glyphs are laid out again with when the window's scale changes
    // (full screen, and back), from the file's bytes kept above.
    std::string path;
    int dpi = 0;
    bool antialiased = true;
    int lastCodePoint = 0;
    double failedScale = 0;     // a scale at which they could not be made: not tried again
    // How far any glyph's ink may reach from its origin, so that drawing can pass over
    // text that lies outside the drawing area without looking at its glyphs: bounds
    // from the face's box at the size, widened by every glyph measured beyond them.
    mutable int inkAbove = 0;   // largest bitmap_top
    mutable int inkBelow = 0;   // largest depth of ink under the baseline
    mutable int inkLeft = 0;    // smallest bitmap_left
    mutable int unmeasured = 0;            // code points of the set not measured yet
    mutable bool negativeAdvance = false;  // a glyph measured so far moves the pen left
};
