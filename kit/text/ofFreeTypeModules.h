// Internal to the kit: the FreeType library the font loader opens. Released with
// FT_Done_FreeType either way.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// On the web every module linked in is downloaded by every player, and the kit draws
// TrueType fonts only, so there (OF_FREETYPE_TRUETYPE_ONLY, set by kit/CMakeLists.txt)
// the library gets just the modules those need: the TrueType
// driver with its sfnt tables and bytecode hinter, and the two rasterisers. Without the
// auto-hinter a font that carries no hints of its own is drawn unhinted there (the
// game's font is hinted). Elsewhere it is FreeType's default set, as FT_Init_FreeType
// gives it.
FT_Error ofOpenFreeType(FT_Library* library);
