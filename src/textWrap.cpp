// Text wrapping shared by the Collection Bay line and the storage slot texts: the
// rule itself, and the game's entry point that measures with a font.
#include "textWrap.h"

#include "ofApp.h"

std::vector<std::string> wrapLines(std::string text, int maxWidth, const StringWidthMeasure& stringWidth)
{
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    const float limit = static_cast<float>(maxWidth);
    for (char byte : text) {
        if (byte != ' ') {
            word += byte;
            continue;
        }
        // The whole candidate is measured, trailing blank included: glyph bearings
        // make a sum of word widths come out differently from the line's box.
        // It is built in place, not copied: a line that never closes (a font that
        // measures nothing) would otherwise be copied again for every word.
        const size_t kept = line.size();
        line += word;
        line += ' ';
        if (!(stringWidth(line) < limit)) {
            lines.push_back(line.substr(0, kept));
            line.erase(0, kept);
        }
        word.clear();
    }
    lines.push_back(line + word);
    return lines;
}

std::vector<std::string> ofApp::wrapText(std::string text, int maxWidth, ofTrueTypeFont& font)
{
    return wrapLines(std::move(text), maxWidth,
                     [&font](const std::string& candidate) { return font.stringWidth(candidate); });
}
