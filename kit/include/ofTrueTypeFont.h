// TrueType text: glyphs for code points 32-255, each measured when a measure or a draw
// first needs it and rendered on the CPU into one atlas per font file, size and
// settings when it is first drawn; every font loaded alike shares the glyphs and the
// atlas, which becomes a texture on the first draw and grows as glyphs arrive.
//
// Measures, in pixels at the loaded size and 96 dots per inch:
// - line height: the face's height in font units * size * 96 / (72 * units per em);
// - string box: the box around the glyphs of the text set with its baseline at the
//   origin (y grows downwards). Horizontally a blank counts with its advance, so a
//   trailing or leading blank widens the box; vertically only inked glyphs count.
// Text is decoded as UTF-8; a byte that is not valid UTF-8 stands for itself
// (Latin-1); code points without a glyph take no room and draw nothing.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "ofRectangle.h"

class ofTrueTypeFont {
public:
    ofTrueTypeFont();
    ~ofTrueTypeFont();
    ofTrueTypeFont(const ofTrueTypeFont&) = delete;
    ofTrueTypeFont& operator=(const ofTrueTypeFont&) = delete;
    ofTrueTypeFont(ofTrueTypeFont&&) noexcept;
    ofTrueTypeFont& operator=(ofTrueTypeFont&&) noexcept;

    // A failed load logs one line and leaves the font unloaded; size must be positive.
    // contours and simplifyAmt are accepted for compatibility: text is drawn from the
    // glyph atlas only. dpi 0 means the default of 96.
    bool load(const std::string& filename, int fontSize, bool antialiased = true,
              bool fullCharacterSet = true, bool makeContours = false,
              float simplifyAmt = 0.3f, int dpi = 0);
    bool isLoaded() const;
    int getSize() const;

    float getLineHeight() const;
    float stringWidth(const std::string& text) const;
    float stringHeight(const std::string& text) const;
    ofRectangle getStringBoundingBox(const std::string& text, float x, float y) const;

    // Draws with the left end of the baseline at (x, y). Unloaded: logs
    // "drawString(): font not allocated" and draws nothing. Glyphs that lie wholly
    // outside the drawing area are passed over, so a huge text off screen is cheap.
    void drawString(const std::string& text, float x, float y) const;
    // Whether no glyph of a line with its baseline at y, or lower, can show in the
    // drawing area; always true for an unloaded font, which draws nothing.
    bool isLineBelowDrawingArea(float y) const;

    struct Impl;

    // The string width of a line that grows at its end: width() is always exactly
    // stringWidth() of everything appended since the last restart, yet each append
    // costs only its own bytes. A piece may end inside a UTF-8 sequence. Valid while
    // the font is neither reloaded nor moved; an unloaded font measures 0.
    // A line only grows wider, so once it measures at least `enough` the rest is not
    // read: width() is then some value no smaller than `enough`, no longer exact.
    class LineMeasure {
    public:
        explicit LineMeasure(const ofTrueTypeFont& font,
                             float enough = std::numeric_limits<float>::infinity());
        void restart();
        void append(std::string_view piece);
        float width() const;

        // The pen after the glyphs so far, and the span they cover across.
        struct Reach {
            float pen = 0;
            float low = std::numeric_limits<float>::max();
            float high = std::numeric_limits<float>::lowest();
        };

    private:
        const Impl* font_;
        float enough_;
        bool full_ = false;  // at least `enough` wide: appends are not read
        Reach reach_;
        std::string pending_;  // the start of a character that the next piece may finish
    };

private:
    // Fonts loaded from the same unchanged file with the same settings share one
    // Impl: a glyph's metrics and its place in the atlas are filled in once, when it is
    // first needed, and never change after.
    std::shared_ptr<Impl> impl_;
};
