// Internal to the kit: a font file as FreeType opens it. The file read within the
// content budget, the library and its faces, and the checks a face must pass before
// any glyph of it is measured; knows nothing of glyphs, atlases or drawing.
#pragma once

#include "base/ofInside.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

struct ofFreeTypeCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using ofFreeTypeHandle = std::unique_ptr<FT_LibraryRec_, ofFreeTypeCloser>;
using ofFaceHandle = std::unique_ptr<FT_FaceRec_, ofFreeTypeCloser>;

// A face whose em is a few units while its glyphs are drawn in thousands would make
// every glyph thousands of pixels a side, and the atlases gigabytes: its box, at the
// size, may reach this many ems from the origin either way.
constexpr double kMaxBoxInEms = 4.0;

// The file's bytes, holding their share of the content budget for as long as a font
// keeps them; null when the file is missing or refused (said in the log).
std::shared_ptr<const std::string> ofReadFontFile(const std::string& path);

// Opens the font bytes as a face at a size in 1/64 points; an empty string on
// success, else why not.
std::string ofOpenFace(FT_Library library, const std::string& bytes, FT_F26Dot6 size, int dpi, ofFaceHandle& face);

float ofLineHeightOf(FT_Face face, int size, int dpi);

inline FT_Int32 ofGlyphLoadFlags(bool antialiased)
{
    return antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
}

// Hinting moves a glyph's outline to the pixel grid, and its box with it, a little past
// the face's box.
inline int ofHintingMargin(const FT_Size_Metrics& metrics)
{
    return 2 + metrics.y_ppem / 16;
}

// A length in font units in pixels at the face's size.
inline double ofPixelsOf(FT_Long units, FT_Fixed scale)
{
    return static_cast<double>(FT_MulFix(units, scale)) / 64.0;
}
