// TrueType text over FreeType: a glyph of code points 32-255 is measured the first time
// anything needs its metrics, a measure or a draw, and then gets its place in an 8-bit
// coverage atlas that grows a shelf at a time; it is rendered into its place when it is
// first drawn. So only the characters a game measures cost measuring, and only those it
// shows cost rendering. Measures come from the stored metrics alone. In a window scaled
// to fit its display, or in full screen, a second glyph set and atlas, at the physical
// size, draws the text crisply; measures always come from the first.
#include "ofTrueTypeFont.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ofContentBudget.h"
#include "base/ofUtf8.h"
#include "graphics/ofDrawList.h"
#include "graphics/ofRenderContext.h"
#include "graphics/ofTextureSlot.h"
#include "ofFileUtils.h"
#include "ofLog.h"
#include "text/ofFontStore.h"
#include "text/ofFreeTypeModules.h"

namespace {

constexpr int kDefaultDpi = 96;
constexpr int kFirstCodePoint = 32;
constexpr int kLastCodePoint = 255;
constexpr int kLastBasicCodePoint = 127;
// Larger atlases are not accepted as textures by every renderer; a glyph that would
// take the atlas past this draws blank, logged once for the atlas.
constexpr int kMaxAtlasSide = 8192;
constexpr int kGlyphPadding = 1;  // keeps neighbours out of each other's edges

struct Glyph {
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

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// A row of the atlas: glyphs no taller than it, side by side from the left.
struct Shelf {
    int y = 0;
    int height = 0;
    int used = kGlyphPadding;  // the x where the next glyph goes
};

// The glyphs at one size: their metrics, the face that renders them and the atlas
// they are cut from. The atlas keeps the width chosen at load and grows downwards.
struct GlyphSet {
    std::array<Glyph, kLastCodePoint + 1> glyphs{};
    FaceHandle face;           // set at this size
    bool antialiased = true;
    int atlasWidth = 0;
    int atlasHeight = 0;
    int shelfStep = 1;         // shelf heights are multiples of it, so that glyphs share them
    bool full = false;         // a glyph did not fit: logged once
    std::vector<Shelf> shelves;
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

}  // namespace

struct ofTrueTypeFont::Impl {
    // The faces render from the file's bytes until the font goes; declared first, so
    // that they are released after the faces. Fonts of one file share them.
    std::shared_ptr<const std::string> fileBytes;
    LibraryHandle library;
    bool loaded = false;
    int size = 0;
    float lineHeight = 0;
    // Filled in as glyphs are first needed, by const measures too; fonts loaded alike
    // share them.
    mutable GlyphSet logical;  // at the size loaded: every measure, and drawing at scale 1
    GlyphSet physical;         // at the size times physicalScale; empty at scale 1
    double physicalScale = 1.0;
    // What the physical glyphs are laid out again with when the window's scale changes
    // (full screen, and back), from the file's bytes kept above.
    std::string path;
    int dpi = 0;
    bool antialiased = true;
    int lastCodePoint = 0;
    double failedScale = 0;     // a scale at which they could not be made: not tried again
    mutable bool glyphsSaidBroken = false;   // a glyph of the file could not be loaded: said once
    // How far any glyph's ink may reach from its origin, so that drawing can pass over
    // text that lies outside the drawing area without looking at its glyphs: bounds
    // from the face's box at the size, widened by every glyph measured beyond them.
    mutable int inkAbove = 0;   // largest bitmap_top
    mutable int inkBelow = 0;   // largest depth of ink under the baseline
    mutable int inkLeft = 0;    // smallest bitmap_left
    mutable int unmeasured = 0;            // code points of the set not measured yet
    mutable bool negativeAdvance = false;  // a glyph measured so far moves the pen left
};

namespace {

using Impl = ofTrueTypeFont::Impl;

const Impl* loadedFont(const std::shared_ptr<Impl>& impl)
{
    return impl && impl->loaded ? impl.get() : nullptr;
}

// Text is read as UTF-8, a byte outside a well-formed sequence as Latin-1.
template <typename Visit>
size_t decodeText(std::string_view text, bool textEndsHere, Visit visit)
{
    return ofDecodeUtf8(text, ofUtf8Broken::AsLatin1, textEndsHere ? ofUtf8End::Final : ofUtf8End::MoreMayFollow,
                        visit);
}

// ---- Measuring, as glyphs are first needed ---------------------------------------

// FreeType sets a loaded glyph's bitmap box exactly as rendering it would, so a glyph
// is measured without being rendered, and rendered only once it is drawn.
static_assert(FREETYPE_MAJOR > 2 || (FREETYPE_MAJOR == 2 && FREETYPE_MINOR >= 10),
              "glyphs are measured from the bitmap box FreeType sets on loading");

FT_Int32 loadFlags(bool antialiased)
{
    return antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
}

// Letters and digits have ink in every text face: one that comes out blank tells of a
// damaged glyph table, which FreeType reads as glyphs with no outline, without an error.
bool mustHaveInk(uint32_t codePoint)
{
    return (codePoint >= '0' && codePoint <= '9') || (codePoint >= 'A' && codePoint <= 'Z')
           || (codePoint >= 'a' && codePoint <= 'z');
}

// A face whose em is a few units while its glyphs are drawn in thousands would make
// every glyph thousands of pixels a side, and the atlases gigabytes: its box, at the
// size, may reach this many ems from the origin either way.
constexpr double kMaxBoxInEms = 4.0;

// The metrics of one code point; false when the face has no glyph for it or FreeType
// cannot load it, and the character is then left out. `broken` is set for a glyph the
// face has but whose outline is not there: FreeType cannot load it, or it comes out blank
// where it must have ink.
bool measureGlyph(FT_Face face, uint32_t codePoint, bool antialiased, Glyph& glyph, bool& broken)
{
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0)
        return false;
    broken = FT_Load_Glyph(face, index, loadFlags(antialiased)) != 0;
    if (broken)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // A glyph beyond the box the face was let in with is left out, as the box may lie.
    const FT_Pos largest = static_cast<FT_Pos>(2 * kMaxBoxInEms * 64) * face->size->metrics.y_ppem;
    if (slot->metrics.width > largest || slot->metrics.height > largest)
        return false;
    glyph = Glyph{};
    glyph.present = true;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.f;
    if (slot->bitmap.width == 0 || slot->bitmap.rows == 0) {
        broken = mustHaveInk(codePoint);
        return true;  // a blank: takes its advance, draws nothing
    }
    glyph.inked = true;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    return true;
}

int roundUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

// A new shelf under the others. The atlas grows by its rows alone, so every glyph
// already in it keeps its place and its coverage. Null when the atlas cannot hold it.
Shelf* addShelf(GlyphSet& set, int height, int width)
{
    const int y = set.shelves.empty() ? kGlyphPadding : set.atlasHeight;
    const int atlasHeight = y + height + kGlyphPadding;
    if (width + 2 * kGlyphPadding > set.atlasWidth || atlasHeight > kMaxAtlasSide)
        return nullptr;
    set.atlasHeight = atlasHeight;
    set.atlas.resize(static_cast<size_t>(set.atlasWidth) * atlasHeight, 0);
    set.shelves.push_back(Shelf{y, height});
    return &set.shelves.back();
}

// The shelf for a glyph: the shortest with room of those at least as tall and less
// than a step taller, so that little of a shelf stands empty above it; else a new one.
Shelf* shelfFor(GlyphSet& set, const Glyph& glyph)
{
    Shelf* best = nullptr;
    for (Shelf& shelf : set.shelves) {
        const bool fits = shelf.height >= glyph.height && shelf.height - glyph.height < set.shelfStep
                          && shelf.used + glyph.width + kGlyphPadding <= set.atlasWidth;
        if (fits && (!best || shelf.height < best->height))
            best = &shelf;
    }
    return best ? best : addShelf(set, roundUp(glyph.height, set.shelfStep), glyph.width);
}

void placeGlyph(const Impl& font, GlyphSet& set, Glyph& glyph)
{
    Shelf* shelf = shelfFor(set, glyph);
    if (!shelf) {
        if (!set.full)
            ofLogError("ofTrueTypeFont", "the glyphs of \"" + font.path + "\" at size " + std::to_string(font.size)
                                             + " do not fit one atlas: those that do not fit draw blank");
        set.full = true;
        return;
    }
    glyph.atlasX = shelf->used;
    glyph.atlasY = shelf->y;
    glyph.placed = true;
    shelf->used += glyph.width + kGlyphPadding;
}

// The glyph of a code point of the set, measured and given its place in the atlas the
// first time it is asked for.
Glyph& measuredIn(const Impl& font, GlyphSet& set, uint32_t codePoint)
{
    Glyph& glyph = set.glyphs[codePoint];
    if (glyph.measured)
        return glyph;
    bool broken = false;
    measureGlyph(set.face.get(), codePoint, set.antialiased, glyph, broken);
    glyph.measured = true;
    if (broken && !std::exchange(font.glyphsSaidBroken, true))
        ofLogError("ofTrueTypeFont", "the glyphs of \"" + font.path + "\" cannot be loaded: its text draws blank");
    if (glyph.inked)
        placeGlyph(font, set, glyph);
    return glyph;
}

// A glyph that reaches beyond the bounds set at load widens them, so that passing over
// text stays right even for a face whose box understates its glyphs.
void widenInkReach(const Impl& font, const Glyph& glyph)
{
    font.unmeasured--;
    font.negativeAdvance = font.negativeAdvance || glyph.advance < 0;
    if (!glyph.inked)
        return;
    font.inkAbove = std::max(font.inkAbove, glyph.top);
    font.inkBelow = std::max(font.inkBelow, glyph.height - glyph.top);
    font.inkLeft = std::min(font.inkLeft, glyph.left);
}

const Glyph& measuredSlowly(const Impl& font, uint32_t codePoint)
{
    const Glyph& glyph = measuredIn(font, font.logical, codePoint);
    widenInkReach(font, glyph);
    return glyph;
}

// Taken for every glyph of every text measured or drawn: a glyph measured before costs
// one look.
inline const Glyph& measuredLogical(const Impl& font, uint32_t codePoint)
{
    const Glyph& glyph = font.logical.glyphs[codePoint];
    return glyph.measured ? glyph : measuredSlowly(font, codePoint);
}

// Whether no glyph of the set moves the pen left; false while some are not measured.
bool penOnlyAdvancesKnown(const Impl& font)
{
    return font.unmeasured == 0 && !font.negativeAdvance;
}

// Whether no glyph of the set moves the pen left, measuring those not measured yet.
bool penOnlyAdvances(const Impl& font)
{
    for (int codePoint = kFirstCodePoint; font.unmeasured > 0 && !font.negativeAdvance; ++codePoint)
        measuredLogical(font, static_cast<uint32_t>(codePoint));
    return !font.negativeAdvance;
}

// ---- Layout, shared by measuring and drawing ---------------------------------

// std::round, halves away from zero, without a call into the maths library: it is
// taken for every glyph of every text measured or drawn.
inline float roundHalfAway(float value)
{
    if (!(std::fabs(value) < 1e18f))
        return std::round(value);  // too large for the integer, or not a number
    auto whole = static_cast<float>(static_cast<int64_t>(value));
    float fraction = value - whole;  // exact: both share the value's whole part
    if (fraction >= 0.5f)
        return whole + 1;
    if (fraction <= -0.5f)
        return whole - 1;
    return whole;
}

// Bitmaps sit at whole pixels from the origin; the pen itself runs in float.
inline float bitmapLeft(float pen, const Glyph& glyph)
{
    return roundHalfAway(pen) + static_cast<float>(glyph.left);
}

// Code points without a glyph take no room and draw nothing.
inline const Glyph* glyphFor(const Impl& font, uint32_t codePoint)
{
    if (codePoint < kFirstCodePoint || codePoint > static_cast<uint32_t>(font.lastCodePoint))
        return nullptr;
    const Glyph& glyph = measuredLogical(font, codePoint);
    return glyph.present ? &glyph : nullptr;
}

// Calls visit(glyph, pen) for every glyph of the text, pen at the glyph's origin,
// while visit returns true.
template <typename Visit>
void forEachGlyph(const Impl& font, std::string_view text, Visit visit)
{
    float pen = 0;
    decodeText(text, true, [&](uint32_t codePoint) {
        const Glyph* glyph = glyphFor(font, codePoint);
        if (!glyph)
            return true;
        bool goOn = visit(*glyph, pen);
        pen += glyph->advance;
        return goOn;
    });
}

struct Extent {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    bool empty() const { return low > high; }
    float size() const { return empty() ? 0.f : high - low; }
    void add(float from, float to)
    {
        low = std::min(low, from);
        high = std::max(high, to);
    }
};

// Where the glyph reaches across, pen at its origin: a blank by its advance cell,
// an inked glyph by its bitmap.
inline void addAcross(Extent& across, const Glyph& glyph, float pen)
{
    if (!glyph.inked) {
        across.add(pen, pen + glyph.advance);
        return;
    }
    float left = bitmapLeft(pen, glyph);
    across.add(left, left + static_cast<float>(glyph.width));
}

// The box around the text set with its baseline at the origin; blanks count only
// horizontally, with their advance cell.
ofRectangle boxAtOrigin(const Impl& font, std::string_view text)
{
    Extent across;
    Extent down;
    forEachGlyph(font, text, [&](const Glyph& glyph, float pen) {
        addAcross(across, glyph, pen);
        if (glyph.inked)
            down.add(static_cast<float>(-glyph.top), static_cast<float>(glyph.height - glyph.top));
        return true;
    });
    float x = across.empty() ? 0.f : across.low;
    float y = down.empty() ? 0.f : down.low;
    return ofRectangle(x, y, across.size(), down.size());
}

// Carries a line's reach across on over more of its text, glyph by glyph exactly
// as boxAtOrigin places them, and stops once it spans at least `enough`. Returns
// how many bytes were read; fewer than all when it stopped early.
size_t reachAcross(const Impl& font, std::string_view text, bool textEndsHere,
                   ofTrueTypeFont::LineMeasure::Reach& reach, float enough)
{
    Extent across{reach.low, reach.high};
    float pen = reach.pen;
    bool full = false;
    size_t read = decodeText(text, textEndsHere, [&](uint32_t codePoint) {
        if (const Glyph* glyph = glyphFor(font, codePoint)) {
            addAcross(across, *glyph, pen);
            pen += glyph->advance;
            full = across.size() >= enough;
        }
        return !full;
    });
    reach = {pen, across.low, across.high};
    return full ? 0 : read;
}

// ---- Loading -----------------------------------------------------------------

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

// Renders a glyph into its place in the atlas, once. One that FreeType cannot render
// after all, or renders to another box than it measured, stays blank.
void renderIntoAtlas(GlyphSet& font, uint32_t codePoint)
{
    Glyph& glyph = font.glyphs[codePoint];
    glyph.rendered = true;
    FT_Face face = font.face.get();
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, index, loadFlags(font.antialiased)) != 0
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

float lineHeightOf(FT_Face face, int size, int dpi)
{
    double height = static_cast<double>(face->height) * size * dpi;
    return static_cast<float>(height / (72.0 * face->units_per_EM));
}

// The file's bytes, holding their share of the content budget for as long as a font
// keeps them; null when the file is missing or refused (said in the log).
std::shared_ptr<const std::string> readFontFile(const std::string& path)
{
    std::optional<ofContentFile> file = ofReadContentFile(path, kFontFileCap, "ofTrueTypeFont");
    if (!file)
        return nullptr;
    auto held = std::make_shared<ofContentFile>(std::move(*file));
    return std::shared_ptr<const std::string>(held, &held->bytes);
}

bool boxIsWithinReason(FT_Face face)
{
    const FT_BBox& box = face->bbox;
    const double limit = kMaxBoxInEms * face->units_per_EM;
    for (FT_Pos side : {box.xMin, box.xMax, box.yMin, box.yMax})
        if (std::abs(static_cast<double>(side)) > limit)
            return false;
    return true;
}

// Opens the font bytes as a face at a size in 1/64 points; an empty string on
// success, else why not.
std::string openFace(FT_Library library, const std::string& bytes, FT_F26Dot6 size, int dpi, FaceHandle& face)
{
    FT_Face opened = nullptr;
    auto data = reinterpret_cast<const FT_Byte*>(bytes.data());
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(bytes.size()), 0, &opened) != 0)
        return "not a font file FreeType can read";
    face.reset(opened);
    if (!FT_IS_SCALABLE(opened) || opened->units_per_EM == 0)
        return "not a scalable font";
    if (!boxIsWithinReason(opened))
        return "its glyphs reach beyond " + std::to_string(static_cast<int>(kMaxBoxInEms)) + " ems (units per em " +
               std::to_string(opened->units_per_EM) + "): not loaded";
    if (size <= 0 || FT_Set_Char_Size(opened, 0, size, dpi, dpi) != 0)
        return "cannot be set at size " + std::to_string(size / 64.0);
    return {};
}

// Hinting moves a glyph's outline to the pixel grid, and its box with it, a little past
// the face's box.
int hintingMargin(const FT_Size_Metrics& metrics)
{
    return 2 + metrics.y_ppem / 16;
}

// A length in font units in pixels at the face's size.
double pixelsOf(FT_Long units, FT_Fixed scale)
{
    return static_cast<double>(FT_MulFix(units, scale)) / 64.0;
}

// Wide enough for the widest glyph the face's box allows, and roughly square were all
// the set's glyphs measured; the height is only what the glyphs measured so far take.
void chooseAtlasShape(GlyphSet& set, int glyphCount)
{
    const FT_Face face = set.face.get();
    const FT_Size_Metrics& metrics = face->size->metrics;
    const double widest = pixelsOf(face->bbox.xMax - face->bbox.xMin, metrics.x_scale) + 2 * hintingMargin(metrics);
    const double square = std::sqrt(static_cast<double>(glyphCount)) * metrics.y_ppem * 0.7;
    const double width = std::ceil(std::max(widest, square)) + 2 * kGlyphPadding;
    set.atlasWidth = static_cast<int>(std::min<double>(width, kMaxAtlasSide));
    set.shelfStep = std::max(1, metrics.y_ppem / 4);
}

void prepareGlyphSet(GlyphSet& set, int lastCodePoint, bool antialiased)
{
    set.antialiased = antialiased;
    chooseAtlasShape(set, lastCodePoint - kFirstCodePoint + 1);
}

// Bounds on the ink of every glyph of the face before any is measured: its box at the
// size and a margin for hinting.
void boundInkReach(Impl& font)
{
    const FT_Face face = font.logical.face.get();
    const FT_Size_Metrics& metrics = face->size->metrics;
    const int margin = hintingMargin(metrics);
    font.inkAbove = std::max(0, static_cast<int>(std::ceil(pixelsOf(face->bbox.yMax, metrics.y_scale))) + margin);
    font.inkBelow = std::max(0, static_cast<int>(std::ceil(-pixelsOf(face->bbox.yMin, metrics.y_scale))) + margin);
    font.inkLeft = std::min(0, static_cast<int>(std::floor(pixelsOf(face->bbox.xMin, metrics.x_scale))) - margin);
    font.unmeasured = font.lastCodePoint - kFirstCodePoint + 1;
}

// The glyphs again at the size a window scaled by `scale` shows them, from a face of
// their own on the same bytes; each is measured when first drawn there.
std::string preparePhysicalGlyphs(Impl& font, int size, int dpi, double scale, int lastCodePoint, bool antialiased)
{
    const auto scaledSize = static_cast<FT_F26Dot6>(std::lround(size * 64.0 * scale));
    if (!openFace(font.library.get(), *font.fileBytes, scaledSize, dpi, font.physical.face).empty())
        return "cannot be set at the window's scale";
    font.physicalScale = scale;
    prepareGlyphSet(font.physical, lastCodePoint, antialiased);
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
    font.fileBytes = bytes ? std::move(bytes) : readFontFile(path);
    if (!font.fileBytes || font.fileBytes->empty())
        return "no such file, or not a readable file";
    FT_Library opened = nullptr;
    if (ofOpenFreeType(&opened) != 0)
        return "FreeType could not start";
    font.library.reset(opened);
    std::string problem = openFace(font.library.get(), *font.fileBytes, static_cast<FT_F26Dot6>(size) * 64, dpi,
                                   font.logical.face);
    if (!problem.empty())
        return problem;
    font.size = size;
    font.path = path;
    font.dpi = dpi;
    font.antialiased = antialiased;
    font.lineHeight = lineHeightOf(font.logical.face.get(), size, dpi);
    font.lastCodePoint = fullSet ? kLastCodePoint : kLastBasicCodePoint;
    prepareGlyphSet(font.logical, font.lastCodePoint, antialiased);
    boundInkReach(font);
    if (scale != 1.0)
        problem = preparePhysicalGlyphs(font, size, dpi, scale, font.lastCodePoint, antialiased);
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
    font.physical = GlyphSet{};
    const std::string problem = preparePhysicalGlyphs(font, font.size, font.dpi, scale, font.lastCodePoint,
                                                      font.antialiased);
    if (problem.empty())
        return true;
    font.physical = GlyphSet{};
    font.failedScale = scale;
    ofLogError("ofTrueTypeFont", "drawString(): couldn't render \"" + font.path + "\" at scale "
                                     + std::to_string(scale) + ": " + problem);
    return false;
}

// ---- Sharing -----------------------------------------------------------------

// None when the file's glyphs must not be shared: missing, or written too lately for
// its stamp to tell a rewrite apart.
std::optional<ofFontKey> fontKeyOf(const std::string& path, int size, int dpi, double scale, bool antialiased,
                                   bool fullSet)
{
    const std::optional<ofFileStamp> stamp = ofFileStampOf(path);
    if (!stamp || !ofStampIsSettled(*stamp, ofFileClockNow()))
        return std::nullopt;
    return ofFontKey{path, *stamp, size, dpi, scale, antialiased, fullSet};
}

std::shared_ptr<Impl> sharedFont(const ofFontKey& key)
{
    auto& fonts = ofFonts().fonts;
    std::erase_if(fonts, [](const auto& entry) { return entry.second.expired(); });
    auto found = fonts.find(key);
    return found == fonts.end() ? nullptr : found->second.lock();
}

// The file's bytes as a font loaded from it at another size holds them, while the file
// is unchanged; null when none does. A file read again is a font file's worth of fresh
// memory before the first frame.
std::shared_ptr<const std::string> sharedBytes(const ofFontKey& key)
{
    for (const auto& [other, weak] : ofFonts().fonts)
        if (other.path == key.path && other.stamp == key.stamp)
            if (std::shared_ptr<Impl> font = weak.lock())
                return font->fileBytes;
    return nullptr;
}

// ---- Drawing -----------------------------------------------------------------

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
void writeWhite(const GlyphSet& font, const WhiteWithAlpha& white, const SDL_Rect& area, void* pixels, int pitch)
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
SDL_Texture* createAtlasTexture(const GlyphSet& font, SDL_Renderer* renderer, Uint32 format, int height)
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
void sendUnsent(const GlyphSet& font, SDL_Texture* texture)
{
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    const WhiteWithAlpha white = whiteWithAlphaIn(format);
    std::vector<uint32_t> pixels;
    for (uint32_t codePoint : font.unsent) {
        const Glyph& glyph = font.glyphs[codePoint];
        const SDL_Rect area{glyph.atlasX, glyph.atlasY, glyph.width, glyph.height};
        pixels.resize(static_cast<size_t>(area.w) * area.h);
        writeWhite(font, white, area, pixels.data(), area.w * 4);
        SDL_UpdateTexture(texture, &area, pixels.data(), area.w * 4);
    }
}

// The atlas texture for the current renderer, made on first use and made again after
// the renderer has been replaced or the atlas has grown past it, with every glyph
// rendered so far. Null when it cannot be made (logged once per renderer).
SDL_Texture* textureFor(GlyphSet& font)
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
    if (texture && !made)
        sendUnsent(font, texture);
    font.unsent.clear();
    return texture;
}

// Glyphs are skipped only when they lie this far outside the drawing area, so that
// the renderer's own rounding of fractional edges can never have shown them.
constexpr float kCullMargin = 2;

struct DrawingArea {
    float width;
    float height;
};

// Whether no glyph of a line with its baseline at y, or lower, can reach into the area.
bool lineBelow(const Impl& font, float areaHeight, float y)
{
    return y - static_cast<float>(font.inkAbove) >= areaHeight + kCullMargin;
}

// Whether no glyph of a line with its baseline at y can reach into the area.
bool lineOutside(const Impl& font, const DrawingArea& area, float y)
{
    return lineBelow(font, area.height, y) || y + static_cast<float>(font.inkBelow) <= -kCullMargin;
}

bool glyphOutside(const ofRectangle& target, const DrawingArea& area)
{
    return target.x >= area.width + kCullMargin || target.x + target.width <= -kCullMargin
           || target.y >= area.height + kCullMargin || target.y + target.height <= -kCullMargin;
}

// Texts longer than this that run past the right edge are worth measuring the rest of
// the font's glyphs for, once, to pass over what follows; shorter ones are walked to
// their end, measuring only their own glyphs.
constexpr size_t kLongText = 256;

// With a pen that only moves right, no later glyph can come back from past the
// right edge.
bool restIsPastRightEdge(const Impl& font, const DrawingArea& area, float x, float pen, bool longText)
{
    return x + roundHalfAway(pen) + static_cast<float>(font.inkLeft) >= area.width + kCullMargin
           && (longText ? penOnlyAdvances(font) : penOnlyAdvancesKnown(font));
}

// Calls draw(glyph, target) for every inked glyph of the text at (x, y) that may show in
// the drawing area, with its logical place; passes over what lies wholly outside.
template <typename Draw>
void forEachShownGlyph(const Impl& font, std::string_view text, float x, float y, Draw draw)
{
    const ofDrawingSize size = ofGetDrawingSize();
    const DrawingArea area{static_cast<float>(size.width), static_cast<float>(size.height)};
    if (lineOutside(font, area, y))
        return;
    forEachGlyph(font, text, [&](const Glyph& glyph, float pen) {
        if (restIsPastRightEdge(font, area, x, pen, text.size() > kLongText))
            return false;
        if (!glyph.inked)
            return true;
        const ofRectangle place{x + bitmapLeft(pen, glyph), y - static_cast<float>(glyph.top),
                                static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
        if (!glyphOutside(place, area))
            draw(glyph, place, pen);
        return true;
    });
}

// Renders the glyphs of the text that may show and are not rendered yet, in the set
// of the same code points as the logical glyphs measured.
void renderShownGlyphs(Impl& font, GlyphSet& set, std::string_view text, float x, float y)
{
    forEachShownGlyph(font, text, x, y, [&](const Glyph& glyph, const ofRectangle&, float) {
        const auto codePoint = static_cast<uint32_t>(&glyph - font.logical.glyphs.data());
        const Glyph& shown = measuredIn(font, set, codePoint);
        if (shown.placed && !shown.rendered)
            renderIntoAtlas(set, codePoint);
    });
}

void drawAtLoadedSize(Impl& font, std::string_view text, float x, float y)
{
    renderShownGlyphs(font, font.logical, text, x, y);
    SDL_Texture* texture = textureFor(font.logical);
    if (!texture)
        return;
    const ofTextureRef atlas{texture, font.logical.texture->id(), font.logical.texture};
    forEachShownGlyph(font, text, x, y, [&](const Glyph& glyph, const ofRectangle& place, float) {
        if (!glyph.placed)
            return;
        const ofIntRect source{glyph.atlasX, glyph.atlasY, glyph.width, glyph.height};
        ofSubmitCopy(atlas, &source, place);
    });
}

// A physical pixel rectangle in the logical pixels the renderer scales back. The
// nudge, far below a pixel, keeps rounding in the scaling from landing one pixel short.
ofRectangle physicalToLogical(double left, double top, int width, int height, double scale)
{
    constexpr double nudge = 1.0 / 64;
    return ofRectangle{static_cast<float>((left + nudge) / scale), static_cast<float>((top + nudge) / scale),
                     static_cast<float>((width + nudge) / scale), static_cast<float>((height + nudge) / scale)};
}

// Glyphs from the atlas rendered at the physical size, each on whole screen pixels; the
// pen still runs on the logical advances, so the text stands where its measures say.
void drawAtPhysicalSize(Impl& font, std::string_view text, float x, float y)
{
    renderShownGlyphs(font, font.physical, text, x, y);
    SDL_Texture* texture = textureFor(font.physical);
    if (!texture)
        return;
    const ofTextureRef atlas{texture, font.physical.texture->id(), font.physical.texture};
    const double scale = font.physicalScale;
    const double baseline = std::round(y * scale);
    forEachShownGlyph(font, text, x, y, [&](const Glyph& glyph, const ofRectangle&, float pen) {
        const Glyph& shown = font.physical.glyphs[static_cast<size_t>(&glyph - font.logical.glyphs.data())];
        if (!shown.placed)
            return;   // measured by renderShownGlyphs, which passed over the same glyphs
        const double left = std::round((x + roundHalfAway(pen)) * scale) + shown.left;
        const ofIntRect source{shown.atlasX, shown.atlasY, shown.width, shown.height};
        ofSubmitCopy(atlas, &source, physicalToLogical(left, baseline - shown.top, shown.width, shown.height, scale));
    });
}

}  // namespace

// Never destroyed, as every part of the kit's state.
ofFontStore& ofFonts()
{
    static auto& store = *new ofFontStore();
    return store;
}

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
    const std::optional<ofFontKey> key = fontKeyOf(path, fontSize, dpi, scale, antialiased, fullCharacterSet);
    if (key && (impl_ = sharedFont(*key)))
        return true;
    auto font = std::make_shared<Impl>();
    std::string problem = loadInto(*font, path, key ? sharedBytes(*key) : nullptr, fontSize, dpi, scale, antialiased,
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
    return font ? boxAtOrigin(*font, text).width : 0.f;
}

float ofTrueTypeFont::stringHeight(const std::string& text) const
{
    const Impl* font = loadedFont(impl_);
    return font ? boxAtOrigin(*font, text).height : 0.f;
}

ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string& text, float x, float y) const
{
    const Impl* font = loadedFont(impl_);
    if (!font)
        return ofRectangle(x, y, 0, 0);
    ofRectangle box = boxAtOrigin(*font, text);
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
        drawAtPhysicalSize(*impl_, text, x, y);
    else
        drawAtLoadedSize(*impl_, text, x, y);
}

bool ofTrueTypeFont::isLineBelowDrawingArea(float y) const
{
    const Impl* font = loadedFont(impl_);
    if (!font)
        return true;
    return lineBelow(*font, static_cast<float>(ofGetDrawingSize().height), y);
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
    size_t read = reachAcross(*font_, piece, false, reach_, enough_);
    full_ = Extent{reach_.low, reach_.high}.size() >= enough_;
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
        return Extent{reach_.low, reach_.high}.size();
    Reach reach = reach_;
    reachAcross(*font_, pending_, true, reach, enough_);
    return Extent{reach.low, reach.high}.size();
}
