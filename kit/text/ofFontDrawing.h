// Internal to the kit: a font's text drawn from its atlases into the frame being
// recorded, at the loaded size or, in a window shown scaled, from the glyphs at the
// physical size, each on whole screen pixels.
#pragma once

#include <string_view>

#include "text/ofFontImpl.h"

// The text with the left end of its baseline at (x, y), each glyph rendered into the
// atlas when it is first drawn.
void ofDrawAtLoadedSize(ofTrueTypeFont::Impl& font, std::string_view text, float x, float y);
// The same from the physical glyphs, which must be set at the target's scale; the pen
// still runs on the logical advances, so the text stands where its measures say.
void ofDrawAtPhysicalSize(ofTrueTypeFont::Impl& font, std::string_view text, float x, float y);
