// Breaking a text into lines that measure less than a width. The rule works on any
// width measure, so it can be checked with a made-up measure as well as a font's.
#pragma once

#include <functional>
#include <string>
#include <vector>

using StringWidthMeasure = std::function<float(const std::string&)>;

// Only the blank separates words; a word is never split and blanks are never
// dropped. Each line but the last measures (with its trailing blank) less than
// maxWidth; the last word is not measured, so the last line may be wider.
// The result always holds at least one line.
std::vector<std::string> wrapLines(std::string text, int maxWidth, const StringWidthMeasure& stringWidth);
