// The class itself: loading, which opens the faces and readies the glyph sets for their
// glyphs to be measured as first needed, the scale the physical glyphs are set at, and
// the measures and draws that forward to the layout and the drawing.
#include "ofTrueTypeFont.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "graphics/ofRenderContext.h"
#include "ofFileUtils.h"
#include "ofLog.h"
#include "text/ofFontDrawing.h"
#include "text/ofFontStore.h"
#include "text/ofFreeTypeModules.h"
#include "text/ofGlyphLayout.h"

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kLastBasicCodePoint = 127;

using Impl = ofTrueTypeFont::Impl;

const Impl* loadedFont(const std::shared_ptr<Impl>& impl)
{
    return impl && impl->loaded ? impl.get() : nullptr;
}

// The glyphs again at the size a window scaled by `scale` shows them, from a face of
// their own on the same bytes, with the font's own size, resolution and glyph set; each
// is measured when first drawn there.
std::string preparePhysicalGlyphs(Impl& font, double scale)
{
    const auto scaledSize = static_cast<FT_F26Dot6>(std::lround(font.size * 64.0 * scale));
    if (!ofOpenFace(font.library.get(), *font.fileBytes, scaledSize, font.dpi, font.physical.face).empty())
        return "cannot be set at the window's scale";
    font.physicalScale = scale;
    ofPrepareGlyphSet(font.physical, font.lastCodePoint, font.antialiased);
    return {};
}

// Everything a load needs from FreeType; the faces stay open to measure glyphs as they
// are first needed and render them as they are first drawn. With a scale other than 1,
// a second face is set at the physical size.
std::string loadInto(Impl& font, const std::string& path, std::shared_ptr<const std::string> bytes, int size, int dpi,
                     double scale, bool antialiased, bool fullSet)
{
    if (size <= 0)
        return "size " + std::to_string(size) + " is not positive";
    if (static_cast<long>(size) * dpi / 72 > kMaxAtlasSide / 8)
        return "size " + std::to_string(size) + " is too large";
    font.fileBytes = bytes ? std::move(bytes) : ofReadFontFile(path);
    if (!font.fileBytes || font.fileBytes->empty())
        return "no such file, or not a readable file";
    FT_Library opened = nullptr;
    if (ofOpenFreeType(&opened) != 0)
        return "FreeType could not start";
    font.library.reset(opened);
    std::string problem = ofOpenFace(font.library.get(), *font.fileBytes, static_cast<FT_F26Dot6>(size) * 64, dpi,
                                     font.logical.face);
    if (!problem.empty())
        return problem;
    font.size = size;
    font.path = path;
    font.dpi = dpi;
    font.antialiased = antialiased;
    font.lineHeight = ofLineHeightOf(font.logical.face.get(), size, dpi);
    font.lastCodePoint = fullSet ? kLastCodePoint : kLastBasicCodePoint;
    ofPrepareGlyphSet(font.logical, font.lastCodePoint, antialiased);
    ofBoundInkReach(font);
    if (scale != 1.0)
        problem = preparePhysicalGlyphs(font, scale);
    return problem;
}

// Whether the font has glyphs for a window at this scale, setting a face at it now (each
// glyph is measured and rendered when first drawn) if the scale changed since it was
// loaded. The glyphs of the old scale stay alive for the frames that still hold them.
// A failure is logged once and the text drawn at its loaded size, scaled by the renderer.
bool renderedAtScale(Impl& font, double scale)
{
    if (font.physicalScale == scale && font.physical.face)
        return true;
    if (font.failedScale == scale)
        return false;
    font.physical = ofGlyphSet{};
    const std::string problem = preparePhysicalGlyphs(font, scale);
    if (problem.empty())
        return true;
    font.physical = ofGlyphSet{};
    font.failedScale = scale;
    ofLogError("ofTrueTypeFont", "drawString(): couldn't render \"" + font.path + "\" at scale "
                                     + std::to_string(scale) + ": " + problem);
    return false;
}

}  // namespace

ofTrueTypeFont::ofTrueTypeFont() : impl_(std::make_shared<Impl>()) {}
ofTrueTypeFont::~ofTrueTypeFont() = default;
ofTrueTypeFont::ofTrueTypeFont(ofTrueTypeFont&&) noexcept = default;
ofTrueTypeFont& ofTrueTypeFont::operator=(ofTrueTypeFont&&) noexcept = default;

bool ofTrueTypeFont::load(const std::string& filename, int fontSize, bool antialiased, bool fullCharacterSet,
                          bool /*makeContours*/, float /*simplifyAmt*/, int dpi)
{
    impl_.reset();  // the old font, and its texture, go first even if this load fails
    std::string path = ofToDataPath(filename);
    dpi = dpi > 0 ? dpi : kDefaultDpi;
    // Fonts are loaded once the window is open, so its scale is known here.
    const double scale = ofGetRenderContext().window.scale;
    const std::optional<ofFontKey> key = ofFontKeyOf(path, fontSize, dpi, scale, antialiased, fullCharacterSet);
    if (key && (impl_ = ofSharedFont(*key)))
        return true;
    auto font = std::make_shared<Impl>();
    std::string problem = loadInto(*font, path, key ? ofSharedBytes(*key) : nullptr, fontSize, dpi, scale, antialiased,
                                   fullCharacterSet);
    if (!problem.empty()) {
        ofLogError("ofTrueTypeFont", "load(): couldn't load font \"" + path + "\": " + problem);
        impl_ = std::make_shared<Impl>();
        return false;
    }
    font->loaded = true;
    if (key)
        ofFonts().fonts[*key] = font;
    impl_ = std::move(font);
    return true;
}

bool ofTrueTypeFont::isLoaded() const
{
    return loadedFont(impl_) != nullptr;
}

int ofTrueTypeFont::getSize() const
{
    const Impl* font = loadedFont(impl_);
    return font ? font->size : 0;
}

float ofTrueTypeFont::getLineHeight() const
{
    const Impl* font = loadedFont(impl_);
    return font ? font->lineHeight : 0.f;
}

float ofTrueTypeFont::stringWidth(const std::string& text) const
{
    const Impl* font = loadedFont(impl_);
    return font ? ofBoxAtOrigin(*font, text).width : 0.f;
}

float ofTrueTypeFont::stringHeight(const std::string& text) const
{
    const Impl* font = loadedFont(impl_);
    return font ? ofBoxAtOrigin(*font, text).height : 0.f;
}

ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y) const
{
    const Impl* font = loadedFont(impl_);
    if (!font)
        return ofRectangle(x, y, 0, 0);
    ofRectangle box = ofBoxAtOrigin(*font, text);
    return ofRectangle(box.x + x, box.y + y, box.width, box.height);
}

void ofTrueTypeFont::drawString(const std::string& text, float x, float y) const
{
    if (!isLoaded()) {
        ofLogErrorEveryTime("ofTrueTypeFont", "drawString(): font not allocated");
        return;
    }
    const ofDrawingTarget& target = ofGetRenderContext().target;
    if (!target.renderer)
        return;
    const bool physical = target.scale != 1.0 && renderedAtScale(*impl_, target.scale);
    if (physical)
        ofDrawAtPhysicalSize(*impl_, text, x, y);
    else
        ofDrawAtLoadedSize(*impl_, text, x, y);
}

bool ofTrueTypeFont::isLineBelowDrawingArea(float y) const
{
    const Impl* font = loadedFont(impl_);
    if (!font)
        return true;
    return ofLineBelow(*font, static_cast<float>(ofGetDrawingSize().height), y);
}

ofTrueTypeFont::LineMeasure::LineMeasure(const ofTrueTypeFont& font, float enough)
    : font_(loadedFont(font.impl_)), enough_(enough)
{
}

void ofTrueTypeFont::LineMeasure::restart()
{
    reach_ = Reach{};
    full_ = false;
    pending_.clear();
}

// Bytes that may still become one character wait in pending_ for the next piece.
// A line that is already wide enough stays so, whatever follows.
void ofTrueTypeFont::LineMeasure::append(std::string_view piece)
{
    if (!font_ || full_)
        return;
    if (!pending_.empty()) {
        pending_.append(piece);
        piece = pending_;
    }
    size_t read = ofReachAcross(*font_, piece, false, reach_, enough_);
    full_ = ofExtent{reach_.low, reach_.high}.size() >= enough_;
    if (full_)
        pending_.clear();
    else if (pending_.empty())
        pending_.assign(piece.substr(read));
    else
        pending_.erase(0, read);
}

float ofTrueTypeFont::LineMeasure::width() const
{
    if (!font_)
        return 0.f;
    if (full_ || pending_.empty())
        return ofExtent{reach_.low, reach_.high}.size();
    Reach reach = reach_;
    ofReachAcross(*font_, pending_, true, reach, enough_);
    return ofExtent{reach.low, reach.high}.size();
}
