// Internal to the kit: the fonts loaded now, by file and settings, so that fonts
// loaded alike share one set of glyphs. Plain data reached through ofFonts();
// assigning a default-constructed store forgets every font, as a reset.
#pragma once

#include <compare>
#include <map>
#include <memory>
#include <string>

#include "base/ofFileStamp.h"
#include "ofTrueTypeFont.h"

// What makes two loads give the same glyphs: the file as it is on disk now (its
// stamp, so a file replaced on disk is read anew) and the settings.
struct ofFontKey {
    std::string path;
    ofFileStamp stamp;
    int size = 0;
    int dpi = 0;
    double scale = 1.0;
    bool antialiased = true;
    bool fullCharacterSet = true;
    auto operator<=>(const ofFontKey&) const = default;
};

struct ofFontStore {
    // Weak: a font that nobody holds any more holds no memory here either, and its
    // entry goes at the next load.
    std::map<ofFontKey, std::weak_ptr<ofTrueTypeFont::Impl>> fonts;
};

ofFontStore& ofFonts();
