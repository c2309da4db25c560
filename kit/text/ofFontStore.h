// Internal to the kit: the fonts loaded now, by file and settings, so that fonts
// loaded alike share one set of glyphs and a file's bytes. Plain data reached through
// ofFonts(); assigning a default-constructed store forgets every font, as a reset.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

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
    bool operator==(const ofFontKey&) const = default;
    // Spelled out: the web's C++ library cannot yet default a three-way comparison of strings.
    bool operator<(const ofFontKey& other) const
    {
        return std::tie(path, stamp, size, dpi, scale, antialiased, fullCharacterSet)
               < std::tie(other.path, other.stamp, other.size, other.dpi, other.scale, other.antialiased,
                          other.fullCharacterSet);
    }
};

struct ofFontStore {
    // Weak: a font that nobody holds any more holds no memory here either, and its
    // entry goes at the next load.
    std::map<ofFontKey, std::weak_ptr<ofTrueTypeFont::Impl>> fonts;
};

ofFontStore& ofFonts();

// The key of a load; none when the file's glyphs must not be shared: missing, or
// written too lately for its stamp to tell a rewrite apart.
std::optional<ofFontKey> ofFontKeyOf(const std::string& path, int size, int dpi, double scale, bool antialiased,
                                     bool fullSet);
// The font loaded with this key that is still held, else null.
std::shared_ptr<ofTrueTypeFont::Impl> ofSharedFont(const ofFontKey& key);
// The file's bytes as a font loaded from it at another size holds them, while the file
// is unchanged; null when none does. A file read again is a font file's worth of fresh
// memory before the first frame.
std::shared_ptr<const std::string> ofSharedBytes(const ofFontKey& key);
