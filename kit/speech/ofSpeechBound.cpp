// The bound on what reaches a voice (speech/ofSpeechBound.h), over the kit's one UTF-8
// reader's pieces.
#include "speech/ofSpeechBound.h"

#include "base/ofUtf8.h"

namespace {

const std::string_view ellipsis = "\xE2\x80\xA6";

// Unicode's control characters: C0, DEL and C1.
bool isControl(uint32_t point)
{
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

bool breaksWords(uint32_t point)
{
    return point == '\t' || point == '\n' || point == '\v' || point == '\f' || point == '\r';
}

// Bytes of the last character of well-formed UTF-8.
size_t lastCharacterLength(const std::string& text)
{
    size_t length = 1;
    while (length < text.size() && of_utf8::isContinuation(static_cast<unsigned char>(text[text.size() - length])))
        ++length;
    return length;
}

}  // namespace

std::string ofSpeechBounded(std::string_view text, size_t most)
{
    std::string kept;
    size_t characters = 0;
    size_t i = 0;
    while (i < text.size() && characters < most) {
        const size_t length = of_utf8::sequenceLength(text, i);
        if (length == 0) {   // a byte that begins no well-formed character
            ++i;
            continue;
        }
        const uint32_t point = of_utf8::codePointAt(text, i, length);
        const bool spaced = breaksWords(point) && !kept.empty() && kept.back() != ' ';
        if (!isControl(point) || spaced) {
            kept.append(spaced ? std::string_view(" ") : text.substr(i, length));
            ++characters;
        }
        i += length;
    }
    // Cut short: the last character kept makes room for the ellipsis.
    if (i < text.size() && most > 0) {
        if (!kept.empty())
            kept.erase(kept.size() - lastCharacterLength(kept));
        kept.append(ellipsis);
    }
    return kept;
}
