// The TrueType font: metrics against FreeType's own numbers, the string box rules
// (blanks widen, only ink has height), UTF-8 decoding, the measure of a growing
// line, failed loads, and drawing into an offscreen canvas.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "frameSupport.h"
#include "goldenSupport.h"
#include "ofKitTesting.h"
#include "ofTrueTypeFont.h"
#include "testSupport.h"

using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace {

const std::string kFontFile = "Montserrat-Bold.ttf";

std::string fontPath()
{
    return std::string(TEST_DATA_DIR) + "/" + kFontFile;
}

struct FaceMetrics {
    long height = 0;
    long unitsPerEm = 0;
};

// Up to three atoms drawn at random, glued together: a piece of a growing line.
template <size_t N>
std::string randomPiece(std::mt19937& random, const std::string (&atoms)[N])
{
    std::string piece;
    for (unsigned atom = random() % 4; atom > 0; --atom)
        piece += atoms[random() % N];
    return piece;
}

// Read straight from the file with FreeType, independently of the font class.
FaceMetrics readFaceMetrics()
{
    FaceMetrics metrics;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, fontPath().c_str(), 0, &face) == 0) {
        metrics = {face->height, face->units_per_EM};
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return metrics;
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::useRealData();
        ASSERT_TRUE(small.load(kFontFile, 18));
    }
    ofTrueTypeFont small;
};

TEST_F(FontTest, LineHeightIsTheFaceHeightScaledToSizeAt96Dpi)
{
    FaceMetrics face = readFaceMetrics();
    ASSERT_GT(face.unitsPerEm, 0);
    ofTrueTypeFont large;
    ASSERT_TRUE(large.load(fontPath(), 36));  // an absolute path works as well
    EXPECT_FLOAT_EQ(small.getLineHeight(), float(face.height * 18 * 96.0 / (72.0 * face.unitsPerEm)));
    EXPECT_FLOAT_EQ(large.getLineHeight(), float(face.height * 36 * 96.0 / (72.0 * face.unitsPerEm)));
    EXPECT_FLOAT_EQ(large.getLineHeight(), 2 * small.getLineHeight());
    EXPECT_EQ(small.getSize(), 18);
    EXPECT_EQ(large.getSize(), 36);
}

TEST_F(FontTest, ExplicitDpiScalesTheLineHeight)
{
    ofTrueTypeFont at72;
    ASSERT_TRUE(at72.load(kFontFile, 18, true, true, false, 0.3f, 72));
    EXPECT_FLOAT_EQ(at72.getLineHeight() * 96 / 72, small.getLineHeight());
}

TEST_F(FontTest, BlanksCountHorizontallyOnly)
{
    EXPECT_LT(small.stringWidth("ab"), small.stringWidth("ab "));
    EXPECT_LT(small.stringWidth("ab"), small.stringWidth(" ab"));
    EXPECT_GT(small.stringWidth(" "), 0);
    EXPECT_FLOAT_EQ(small.stringWidth("  "), 2 * small.stringWidth(" "));
    EXPECT_GT(small.stringHeight("ab"), 0);
    EXPECT_EQ(small.stringHeight(" "), 0);
    EXPECT_FLOAT_EQ(small.stringHeight("a b"), small.stringHeight("ab"));
    EXPECT_EQ(small.stringWidth(""), 0);
    EXPECT_EQ(small.stringHeight(""), 0);
}

TEST_F(FontTest, DescendersAndCapitalsGrowTheHeight)
{
    EXPECT_GT(small.stringHeight("Hg"), small.stringHeight("H"));
    EXPECT_GT(small.stringHeight("H"), small.stringHeight("a"));
    EXPECT_GT(small.stringWidth("ab ab"), small.stringWidth("ab"));
}

TEST_F(FontTest, BoundingBoxOfAPlacedStringIsTheOriginBoxShifted)
{
    for (const std::string text : {"Collection Bay", " x ", "g"}) {
        ofRectangle origin = small.getStringBoundingBox(text, 0, 0);
        ofRectangle placed = small.getStringBoundingBox(text, 120.5f, 300);
        EXPECT_FLOAT_EQ(placed.x, origin.x + 120.5f) << text;
        EXPECT_FLOAT_EQ(placed.y, origin.y + 300) << text;
        EXPECT_FLOAT_EQ(placed.width, small.stringWidth(text)) << text;
        EXPECT_FLOAT_EQ(placed.height, small.stringHeight(text)) << text;
    }
    // Baseline at the origin, y downwards: a capital's ink lies above it.
    ofRectangle capital = small.getStringBoundingBox("H", 0, 0);
    EXPECT_LT(capital.y, 0);
    EXPECT_NEAR(capital.y + capital.height, 0, 1);
    EXPECT_EQ(small.getStringBoundingBox("", 7, 9).x, 7);
    EXPECT_EQ(small.getStringBoundingBox("", 7, 9).width, 0);
}

// Each pair must measure the same: invalid bytes read as Latin-1, code points without
// a glyph take no room.
TEST_F(FontTest, Utf8DecodingCases)
{
    struct Case {
        const char* name;
        std::string text;
        std::string sameAs;
    };
    const Case cases[] = {
        {"lone Latin-1 byte", "\xE9", "\xC3\xA9"},
        {"truncated sequence", "a\xC3", "a\xC3\x83"},
        {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"stray continuation", "\x80" "a", "\xC2\x80" "a"},
        {"U+0100 has no glyph", "a\xC4\x80" "b", "ab"},
        {"euro sign beyond 255", "a\xE2\x82\xAC" "b", "ab"},
        {"four-byte emoji", "a\xF0\x9F\x98\x80" "b", "ab"},
        {"surrogate half", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"overlong four-byte", "\xF0\x82\x82\xAC", "\xC3\xB0\xC2\x82\xC2\x82\xC2\xAC"},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(small.stringWidth(c.text), small.stringWidth(c.sameAs)) << c.name;
        EXPECT_FLOAT_EQ(small.stringHeight(c.text), small.stringHeight(c.sameAs)) << c.name;
    }
    EXPECT_GT(small.stringWidth("\xC3\xA9"), 0);
    EXPECT_GT(small.stringHeight("\xC3\xA9"), small.stringHeight("e"));  // the accent adds ink
    EXPECT_EQ(small.stringWidth("\xE2\x82\xAC"), 0);
}

// ---- Measuring a line that grows ------------------------------------------------

// Feeds the text in pieces ending at the cuts (and one last piece to its end) and
// checks after each one that the growing measure is, to the last bit, the string
// width of everything fed so far.
void expectGrowsLikeStringWidth(const ofTrueTypeFont& font, const std::string& text, std::vector<size_t> cuts)
{
    cuts.push_back(text.size());
    ofTrueTypeFont::LineMeasure measure(font);
    size_t fed = 0;
    for (size_t cut : cuts) {
        measure.append(std::string_view(text).substr(fed, cut - fed));
        fed = cut;
        EXPECT_EQ(measure.width(), font.stringWidth(text.substr(0, fed))) << "after " << fed << " bytes";
    }
}

std::vector<size_t> everyByte(const std::string& text)
{
    std::vector<size_t> cuts;
    for (size_t i = 1; i < text.size(); ++i)
        cuts.push_back(i);
    return cuts;
}

TEST_F(FontTest, GrowingLineMeasuresAsTheWholeString)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<size_t> cuts;
    };
    const Case cases[] = {
        {"word by word, with the blank", "Jojo the Wyvern ", {5, 9}},
        {"leading and trailing blanks", "  Vy  ", {1, 2, 4, 5}},
        {"a first glyph with a left bearing", "j", {}},
        {"only blanks", "     ", {1, 3}},
        {"an accent cut between its bytes", "caf\xC3\xA9 ok", {4}},
        {"a euro sign cut twice (no glyph)", "a\xE2\x82\xAC" "b", {2, 3}},
        {"an emoji cut everywhere", "x\xF0\x9F\x98\x80y", {2, 3, 4}},
        {"a sequence that a blank breaks", "\xC3 \xA9", {1}},
        {"a sequence that the next byte breaks", "\xE2\x82Z", {1, 2}},
        {"a surrogate half, cut", "\xED\xA0\x80", {1, 2}},
        {"an overlong form, cut", "\xE0\x80\xAF", {1}},
        {"a lone continuation byte", "\x80\x80 a", {1}},
        {"a truncated sequence at the end", "ab\xF0\x9F", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectGrowsLikeStringWidth(small, c.text, c.cuts);
        expectGrowsLikeStringWidth(small, c.text, everyByte(c.text));
    }
}

// Random texts of letters with and without bearings, blanks, accents, glyph-less
// code points and broken sequences, cut at random places and restarted now and then.
TEST_F(FontTest, GrowingLineMatchesStringWidthOnRandomTexts)
{
    const std::string atoms[] = {"a", "W", "j", "f", "1", " ", "  ", "\t", "\xC3\xA9", "\xC3\x85", "\xE2\x82\xAC",
                                 "\xF0\x9F\x98\x80", "\xC3", "\x80", "\xE2\x82", "\xED\xA0\x80", "\xFF", "\xC0\xAF"};
    ofTrueTypeFont large;
    ASSERT_TRUE(large.load(kFontFile, 36));
    std::mt19937 random(20240613);
    for (int round = 0; round < 400; ++round) {
        const ofTrueTypeFont& font = round % 2 ? large : small;
        ofTrueTypeFont::LineMeasure measure(font);
        std::string line;
        for (int piece = 0; piece < 30; ++piece) {
            if (random() % 10 == 0) {
                measure.restart();
                line.clear();
            }
            const std::string text = randomPiece(random, atoms);
            measure.append(text);
            line += text;
            ASSERT_EQ(measure.width(), font.stringWidth(line)) << "round " << round << ", line \"" << line << "\"";
        }
    }
}

// A measure told when a line is wide enough is exact below that width and never
// reports less once the line gets there, for limits met inside a glyph run, at a
// blank, inside a broken sequence, or never.
TEST_F(FontTest, GrowingLineStopsReadingOnceWideEnough)
{
    const std::string atoms[] = {"a", "W", "j", " ", "   ", "\xC3\xA9", "\xE2\x82\xAC", "\xC3", "\x80", "\xFF"};
    std::mt19937 random(515);
    for (float enough : {0.f, 1.f, 13.f, 37.5f, 120.f, 960.f}) {
        ofTrueTypeFont::LineMeasure measure(small, enough);
        std::string line;
        for (int piece = 0; piece < 400; ++piece) {
            if (random() % 25 == 0) {
                measure.restart();
                line.clear();
            }
            const std::string text = randomPiece(random, atoms);
            measure.append(text);
            line += text;
            float exact = small.stringWidth(line);
            if (exact < enough)
                ASSERT_EQ(measure.width(), exact) << "enough " << enough << ", line \"" << line << "\"";
            else
                ASSERT_GE(measure.width(), enough) << "line \"" << line << "\"";
        }
    }
}

TEST(FontLineMeasure, AnUnloadedFontMeasuresNothing)
{
    ofTrueTypeFont unloaded;
    ofTrueTypeFont::LineMeasure measure(unloaded);
    measure.append("Glorp ");
    EXPECT_EQ(measure.width(), 0);
}

TEST(FontCharacterSet, BasicSetLeavesOutLatin1)
{
    testing_support::useRealData();
    ofTrueTypeFont basic;
    ASSERT_TRUE(basic.load(kFontFile, 18, true, false));
    EXPECT_GT(basic.stringWidth("e"), 0);
    EXPECT_EQ(basic.stringWidth("\xC3\xA9"), 0);
}

TEST(FontFailure, FailedLoadsLeaveAnUnloadedFontAndOneLogLine)
{
    ScratchDir scratch;
    std::string noise;
    for (int i = 0; i < 4096; ++i)
        noise.push_back(static_cast<char>((i * 7919 + 13) % 251));
    struct Case {
        const char* name;
        std::string path;
        int size;
    };
    const Case cases[] = {
        {"missing file", (scratch.path() / "absent.ttf").string(), 18},
        {"directory", scratch.path().string(), 18},
        {"random bytes", scratch.write("noise.ttf", noise).string(), 18},
        {"empty file", scratch.write("empty.ttf", "").string(), 18},
        {"size zero", fontPath(), 0},
        {"negative size", fontPath(), -4},
    };
    for (const Case& c : cases) {
        ofTrueTypeFont font;
        LogCapture log;
        EXPECT_FALSE(font.load(c.path, c.size)) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.countContaining("ofTrueTypeFont"), 1) << c.name;
        EXPECT_FALSE(font.isLoaded()) << c.name;
        EXPECT_EQ(font.getLineHeight(), 0) << c.name;
        EXPECT_EQ(font.stringWidth("ab"), 0) << c.name;
        EXPECT_EQ(font.stringHeight("ab"), 0) << c.name;
        ofRectangle box = font.getStringBoundingBox("ab", 5, 6);
        EXPECT_EQ(box.x, 5);
        EXPECT_EQ(box.y, 6);
        EXPECT_EQ(box.width, 0);
        EXPECT_EQ(box.height, 0);
    }
}

namespace {

// The font's bytes with one table of its directory overwritten by `fill`.
std::string withTableFilled(const std::string& font, const char (&tag)[5], char fill)
{
    auto number = [&](size_t at, int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<uint8_t>(font[at + i]);
        return value;
    };
    std::string damaged = font;
    for (uint32_t i = 0, tables = number(4, 2); i < tables; ++i) {
        const size_t entry = 12 + 16 * i;
        if (font.compare(entry, 4, tag) == 0)
            damaged.replace(number(entry + 8, 4), number(entry + 12, 4), number(entry + 12, 4), fill);
    }
    EXPECT_NE(damaged, font) << "no table " << tag;
    return damaged;
}

}  // namespace

// A damaged glyph table opens like a sound one; FreeType then fails each glyph, or reads
// it as having no outline. The font stays loaded, draws its text blank, and says so once
// for the file, however many sizes measure and draw however many texts.
TEST(FontFailure, DamagedGlyphsAreSaidOnce)
{
    const std::string font = ofBufferFromFile(fontPath()).getText();
    struct Case {
        const char* name;
        std::string bytes;
        int lines;
    };
    const Case cases[] = {
        {"intact", font, 0},   // the same texts, drawn and said nothing of
        {"glyph table of 0xFF", withTableFilled(font, "glyf", '\xFF'), 1},
        {"glyph table of zeros", withTableFilled(font, "glyf", '\0'), 1},
        {"glyph offsets of 0xFF", withTableFilled(font, "loca", '\xFF'), 1},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        const std::string path = scratch.write("font.ttf", c.bytes).string();
        ofCanvas canvas(400, 100);
        canvas.beginFrame();
        LogCapture log;
        ofTrueTypeFont small, large;
        ASSERT_TRUE(small.load(path, 18)) << c.name;
        ASSERT_TRUE(large.load(path, 36)) << c.name;
        for (const char* text : {"Collection Bay", "Storage 1:", "Next Turn"}) {
            small.drawString(text, 10, 40);
            large.drawString(text, 10, 80);
            small.stringWidth(text);
        }
        const std::vector<uint32_t> pixels = canvas.pixels();
        const bool inked = std::count(pixels.begin(), pixels.end(), testing_support::backgroundPixel) < pixels.size();
        EXPECT_EQ(inked, c.lines == 0) << c.name;
        EXPECT_EQ(log.lines().size(), static_cast<size_t>(c.lines)) << c.name;
        EXPECT_EQ(log.countContaining("the glyphs of \"" + path + "\" cannot be loaded"), c.lines) << c.name;
    }
}

TEST(FontFailure, ReloadReplacesTheFontAndAFailedReloadUnloadsIt)
{
    testing_support::useRealData();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFontFile, 18));
    float width18 = font.stringWidth("Bay");
    ASSERT_TRUE(font.load(kFontFile, 36));
    EXPECT_GT(font.stringWidth("Bay"), 1.8f * width18);
    EXPECT_EQ(font.getSize(), 36);
    LogCapture log;
    EXPECT_FALSE(font.load("no-such-font.ttf", 18));
    EXPECT_FALSE(font.isLoaded());
    EXPECT_EQ(font.stringWidth("Bay"), 0);
}

// Fonts loaded alike share their glyphs; each must still stand on its own when the
// other is reloaded, and a file changed on disk must be read anew, not shared.
TEST(FontSharing, FontsLoadedAlikeStayIndependentAndAChangedFileIsReadAnew)
{
    testing_support::useRealData();
    ofTrueTypeFont first, second;
    ASSERT_TRUE(first.load(kFontFile, 36));
    ASSERT_TRUE(second.load(kFontFile, 36));
    const float width = second.stringWidth("Bay");
    ASSERT_TRUE(first.load(kFontFile, 18));   // reloading one leaves the other as it was
    EXPECT_FLOAT_EQ(second.stringWidth("Bay"), width);
    EXPECT_EQ(second.getSize(), 36);
    EXPECT_LT(first.stringWidth("Bay"), width);

    ScratchDir dir;
    const std::string copy = dir.write("copy.ttf", ofBufferFromFile(kFontFile).getText()).string();
    ofTrueTypeFont fromCopy;
    ASSERT_TRUE(fromCopy.load(copy, 36));
    dir.write("copy.ttf", "not a font any more");   // replaced while a font from it is alive
    LogCapture log;
    ofTrueTypeFont again;
    EXPECT_FALSE(again.load(copy, 36));
    EXPECT_EQ(log.countContaining("couldn't load font"), 1);
    EXPECT_FLOAT_EQ(fromCopy.stringWidth("Bay"), width);
}

// Said at every draw, unlike other failures: a game may count its draws by it.
TEST(FontFailure, DrawingAnUnloadedFontLogsEveryTimeAndDrawsNothing)
{
    ofTrueTypeFont font;
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        font.drawString("hello", 10, 10);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.countContaining("drawString(): font not allocated"), 3);
}

TEST(FontMove, MovedFontKeepsItsGlyphsAndTheSourceIsEmpty)
{
    testing_support::useRealData();
    ofTrueTypeFont source;
    ASSERT_TRUE(source.load(kFontFile, 18));
    float width = source.stringWidth("Move");
    ofTrueTypeFont moved(std::move(source));
    EXPECT_FLOAT_EQ(moved.stringWidth("Move"), width);
    EXPECT_FALSE(source.isLoaded());  // NOLINT(bugprone-use-after-move): defined as empty
    EXPECT_EQ(source.stringWidth("Move"), 0);
    ofTrueTypeFont assigned;
    ASSERT_TRUE(assigned.load(kFontFile, 36));
    assigned = std::move(moved);
    EXPECT_EQ(assigned.getSize(), 18);
    EXPECT_TRUE(source.load(kFontFile, 18));  // a moved-from font can be loaded again
}

// ---- Drawing into an offscreen canvas ----------------------------------------

using testing_support::backgroundPixel;  // RGBA of the cleared canvas

uint8_t red(uint32_t rgba)
{
    return static_cast<uint8_t>(rgba >> 24);
}

struct InkReport {
    int whiteInside = 0;
    int inkedOutside = 0;
};

// Counts near-white pixels inside the box and any non-background pixel more than
// one pixel outside it (the renderer may round a fractional edge either way).
InkReport inspect(const ofCanvas& canvas, const ofRectangle& box)
{
    InkReport report;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            uint32_t pixel = canvas.pixel(x, y);
            bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
            bool nearBox = x >= box.x - 1 && x <= box.x + box.width && y >= box.y - 1
                           && y <= box.y + box.height;
            if (inside && red(pixel) > 200)
                report.whiteInside++;
            if (!nearBox && pixel != backgroundPixel)
                report.inkedOutside++;
        }
    }
    return report;
}

TEST(FontDrawing, GlyphsLandInsideTheMeasuredBox)
{
    testing_support::useRealData();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFontFile, 36));
    for (const std::string text : {"H", "Bay \xC3\xA9g"}) {
        ofCanvas canvas(240, 120);
        canvas.beginFrame();
        font.drawString(text, 20.5f, 70);
        InkReport report = inspect(canvas, font.getStringBoundingBox(text, 20.5f, 70));
        EXPECT_GT(report.whiteInside, 50) << text;
        EXPECT_EQ(report.inkedOutside, 0) << text;
    }
}

// The first canvas's renderer and the texture made for it are gone when the second
// canvas draws: the font must make a new texture, not reuse the dead one.
TEST(FontDrawing, DrawsAgainAfterTheRendererIsReplaced)
{
    testing_support::useRealData();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFontFile, 36));
    std::vector<testing_support::FrameSnapshot> frames;
    for (int round = 0; round < 2; ++round) {
        ofCanvas canvas(120, 80);
        canvas.beginFrame();
        font.drawString("H", 10, 60);
        EXPECT_GT(inspect(canvas, font.getStringBoundingBox("H", 10, 60)).whiteInside, 50) << round;
        frames.emplace_back(canvas);
    }
    auto second = testing_support::compareFrames("font_after_new_renderer", frames[1], frames[0]);
    EXPECT_EQ(second.differing, 0) << "the second renderer draws otherwise; see " << second.savedTo;
}

// Glyphs are rendered into the atlas as they are first drawn: one first drawn after
// the texture was made must show as it does from a texture made with it already in.
TEST(FontDrawing, GlyphFirstDrawnAfterTheTextureWasMadeShowsTheSame)
{
    testing_support::useRealData();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFontFile, 36, true, true, false, 0.3f, 101));   // a dpi no other test shares
    ofCanvas early(160, 80);
    early.beginFrame();
    font.drawString("H", 10, 60);   // the texture is made with this glyph alone
    early.beginFrame();
    font.drawString("Wq", 10, 60);
    const testing_support::FrameSnapshot late(early);
    EXPECT_GT(inspect(early, font.getStringBoundingBox("Wq", 10, 60)).whiteInside, 50);
    ofCanvas fresh(160, 80);   // a new renderer: a texture made from the whole atlas
    fresh.beginFrame();
    font.drawString("Wq", 10, 60);
    auto comparison = testing_support::compareFrames("font_glyphs_sent_late", late, testing_support::FrameSnapshot(fresh));
    EXPECT_EQ(comparison.differing, 0) << "see " << comparison.savedTo;
}

// Every code point of the full set, 32-255, as UTF-8.
std::string wholeCharacterSet()
{
    std::string text;
    for (unsigned codePoint = 32; codePoint <= 255; ++codePoint) {
        if (codePoint < 0x80) {
            text += static_cast<char>(codePoint);
            continue;
        }
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

ofDrawList recordDrawing(const ofTrueTypeFont& font, const std::string& text)
{
    ofDrawList list;
    ofBeginRecording(list);
    font.drawString(text, 10, 45);
    ofEndRecording();
    return list;
}

// The atlas grows as glyphs are measured, and gets a new texture once it has grown past
// the one made. Glyphs measured after that must show as from a font that never grew,
// and a frame recorded before must still draw from the texture it was recorded with.
TEST(FontDrawing, GlyphsMeasuredAfterTheAtlasOutgrewItsTextureShowTheSame)
{
    testing_support::useRealData();
    ScratchDir dir;
    const std::string bytes = ofBufferFromFile(kFontFile).getText();
    ofTrueTypeFont grown, fresh;   // from files of their own: they share no glyphs
    ASSERT_TRUE(grown.load(dir.write("grown.ttf", bytes).string(), 18));
    ASSERT_TRUE(fresh.load(dir.write("fresh.ttf", bytes).string(), 18));
    const std::string early = "H";
    const std::string late = "Wq\xC3\xA9\xC3\xBF";
    ofCanvas canvas(160, 60);
    canvas.beginFrame();
    const ofDrawList before = recordDrawing(grown, early);   // the texture is made with H alone
    EXPECT_GT(grown.stringWidth(wholeCharacterSet()), 0);   // measures every glyph: the atlas grows
    const ofDrawList after = recordDrawing(grown, late);
    ASSERT_FALSE(before.commands.empty());
    ASSERT_FALSE(after.commands.empty());
    ASSERT_NE(after.commands[0].textureId, before.commands[0].textureId) << "the atlas never outgrew its texture";
    const std::pair<const ofDrawList*, std::string> frames[] = {{&before, early}, {&after, late}};
    for (const auto& [list, text] : frames) {
        canvas.beginFrame();
        ofDrawListOn(*list, ofGetRenderContext().target.renderer);
        const testing_support::FrameSnapshot shown(canvas);
        canvas.beginFrame();
        fresh.drawString(text, 10, 45);
        auto comparison = testing_support::compareFrames("font_atlas_grown", shown, testing_support::FrameSnapshot(canvas));
        EXPECT_EQ(comparison.differing, 0) << text << ": see " << comparison.savedTo;
    }
}

// At 900 pixels to the em the set's glyphs cannot all fit 8192 pixels a side: those that
// do not fit draw blank, said once, and still measure as from a font with room for them.
TEST(FontDrawing, GlyphsBeyondTheLargestAtlasAreLoggedOnceAndStillMeasure)
{
    testing_support::useRealData();
    ScratchDir dir;
    const std::string bytes = ofBufferFromFile(kFontFile).getText();
    ofTrueTypeFont full, roomy;   // from files of their own: they share no glyphs
    ASSERT_TRUE(full.load(dir.write("full.ttf", bytes).string(), 18, true, true, false, 0.3f, 3600));
    ASSERT_TRUE(roomy.load(dir.write("roomy.ttf", bytes).string(), 18, true, true, false, 0.3f, 3600));
    LogCapture log;
    const std::string whole = wholeCharacterSet();
    full.stringWidth(whole);
    full.stringWidth(whole);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("do not fit one atlas"), 1);
    for (const std::string last : {"\xC3\xBF", "\xC3\xBE\xC3\xBD"}) {   // measured after the atlas filled up
        const ofRectangle box = full.getStringBoundingBox(last, 0, 0);
        const ofRectangle expected = roomy.getStringBoundingBox(last, 0, 0);
        EXPECT_GT(box.width, 100) << last;
        EXPECT_EQ(box.x, expected.x) << last;
        EXPECT_EQ(box.y, expected.y) << last;
        EXPECT_EQ(box.width, expected.width) << last;
        EXPECT_EQ(box.height, expected.height) << last;
    }
}

TEST(FontDrawing, MonochromeGlyphsHaveNoGreyEdges)
{
    testing_support::useRealData();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFontFile, 36, false));
    ofCanvas canvas(120, 80);
    canvas.beginFrame();
    font.drawString("Ag", 10, 50);
    int white = 0;
    int other = 0;
    for (uint32_t pixel : canvas.pixels()) {
        white += pixel == 0xFFFFFFFF;
        other += pixel != 0xFFFFFFFF && pixel != backgroundPixel;
    }
    EXPECT_GT(white, 50);
    EXPECT_EQ(other, 0);
}

TEST(FontDrawing, NoRendererDrawsNothingAndLogsNothing)
{
    testing_support::useRealData();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFontFile, 18));
    LogCapture log;
    font.drawString("quiet", 0, 20);
    EXPECT_TRUE(log.lines().empty());
}

// Short texts at fractional positions that straddle every edge of a small canvas,
// or lie just beyond it.
void drawAcrossTheEdges(const ofTrueTypeFont& font)
{
    const float xs[] = {-33.75f, -27.5f, -21.25f, -16.f, -9.5f, -2.25f, 97.5f, 104.25f, 111.f, 117.5f, 119.75f, 121.f};
    const float ys[] = {-21.5f, -14.25f, -6.f, -0.5f, 3.75f, 59.5f, 66.25f, 73.f, 80.5f};
    for (float y : ys)
        for (float x : xs)
            font.drawString("Wgj\xC3\x89", x, y);
}

// The golden was drawn when every glyph was still handed to the renderer.
TEST(FontDrawing, TextAcrossTheEdgesDrawsTheGoldenFrame)
{
    testing_support::useRealData();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFontFile, 18));
    ofCanvas canvas(120, 60);
    canvas.beginFrame();
    drawAcrossTheEdges(font);
    auto golden = testing_support::compareWithGolden("text_across_the_edges", testing_support::FrameSnapshot(canvas));
    EXPECT_TRUE(golden.matches) << golden.differing << " pixels differ; see " << golden.savedTo;
}

// A drawing area reported far larger than the canvas passes over nothing on the
// right and below: the same texts must give the same pixels either way.
TEST(FontDrawing, PassingOverGlyphsBeyondTheAreaChangesNoPixel)
{
    testing_support::useRealData();
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(kFontFile, 36));
    ofCanvas canvas(200, 90);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-300, 260);
    std::uniform_real_distribution<float> down(-60, 150);
    std::vector<std::pair<float, float>> places;
    for (int i = 0; i < 60; ++i)
        places.emplace_back(std::round(across(random) * 4) / 4, std::round(down(random) * 4) / 4);
    auto drawAll = [&] {
        canvas.beginFrame();
        for (auto [x, y] : places)
            font.drawString("Vexa Quarr j\xC3\xA9g", x, y);
        return canvas.pixels();
    };
    std::vector<uint32_t> culled = drawAll();
    ofDrawingSize& drawingSize = ofGetRenderContext().target.logicalSize;
    drawingSize = {100000, 100000};
    std::vector<uint32_t> whole = drawAll();
    drawingSize = {canvas.width(), canvas.height()};
    EXPECT_TRUE(culled == whole);
}

}  // namespace
