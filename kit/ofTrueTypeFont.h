// TrueType text: glyphs for code points 32-255 rendered once on the CPU into one
// atlas per font; the atlas becomes a texture on the first draw.
//
// Measures, in pixels at the loaded size and 96 dots per inch:
// - line height: the face's height in font units * size * 96 / (72 * units per em);
// - string box: the box around the glyphs of the text set with its baseline at the
//   origin (y grows downwards). Horizontally a blank counts with its advance, so a
//   trailing or leading blank widens the box; vertically only inked glyphs count.
// Text is decoded as UTF-8; a byte that is not valid UTF-8 stands for itself
// (Latin-1); code points without a glyph take no room and draw nothing.
#pragma once

#include <memory>
#include <string>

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
    // "drawString(): font not allocated" and draws nothing.
    void drawString(const std::string& text, float x, float y) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
