// Entries of fonts nobody holds any more are dropped as each load looks for its own.
#include "text/ofFontStore.h"

#include "text/ofFontImpl.h"

// Never destroyed, as every part of the kit's state.
ofFontStore& ofFonts()
{
    static auto& store = *new ofFontStore();
    return store;
}

std::optional<ofFontKey> ofFontKeyOf(const std::string& path, int size, int dpi, double scale, bool antialiased,
                                     bool fullSet)
{
    const std::optional<ofFileStamp> stamp = ofFileStampOf(path);
    if (!stamp || !ofStampIsSettled(*stamp, ofFileClockNow()))
        return std::nullopt;
    return ofFontKey{path, *stamp, size, dpi, scale, antialiased, fullSet};
}

std::shared_ptr<ofTrueTypeFont::Impl> ofSharedFont(const ofFontKey& key)
{
    auto& fonts = ofFonts().fonts;
    std::erase_if(fonts, [](const auto& entry) { return entry.second.expired(); });
    auto found = fonts.find(key);
    return found == fonts.end() ? nullptr : found->second.lock();
}

std::shared_ptr<const std::string> ofSharedBytes(const ofFontKey& key)
{
    for (const auto& [other, weak] : ofFonts().fonts)
        if (other.path == key.path && other.stamp == key.stamp)
            if (std::shared_ptr<ofTrueTypeFont::Impl> font = weak.lock())
                return font->fileBytes;
    return nullptr;
}
