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
        // The whole candidate is measured, trailing blank included, because kerning
        // and the blank's advance make a sum of word widths come out differently.
        if (stringWidth(line + word + " ") < limit) {
            line += word + " ";
        } else {
            lines.push_back(line);
            line = word + " ";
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
