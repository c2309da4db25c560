// Internal to the kit: the one UTF-8 decoder, for text measured and drawn and for
// text typed on the keyboard. Pure byte work; knows no font and no event.
#pragma once

#include "base/ofInside.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// What a byte outside a well-formed sequence becomes: the character it stands for in
// Latin-1 (text read from files, so a Latin-1 file still reads), or nothing.
enum class ofUtf8Broken { AsLatin1, Skipped };
// Whether the text given is all there is, or more bytes may follow in a later piece.
enum class ofUtf8End { Final, MoreMayFollow };

namespace of_utf8 {

inline bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length a sequence led by this byte has when well formed; 0 for a byte that cannot
// lead one.
inline size_t expectedLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
         : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// The second byte narrows some leads: no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
inline bool secondByteFits(unsigned char lead, unsigned char second)
{
    return !((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)
             || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F));
}

// True when the bytes from text[i] to the end are the start of a well-formed
// sequence that more bytes could still complete.
inline bool mayComplete(std::string_view text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = expectedLength(lead);
    if (length <= 1 || i + length <= text.size())
        return false;
    for (size_t k = i + 1; k < text.size(); ++k)
        if (!isContinuation(static_cast<unsigned char>(text[k])))
            return false;
    return i + 1 == text.size() || secondByteFits(lead, static_cast<unsigned char>(text[i + 1]));
}

// Length of the well-formed sequence starting at text[i], or 0 if it is not one.
inline size_t sequenceLength(std::string_view text, size_t i)
{
    auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const size_t length = expectedLength(at(i));
    if (length <= 1 || i + length > text.size())
        return length == 1 ? 1 : 0;
    for (size_t k = 1; k < length; ++k)
        if (!isContinuation(at(i + k)))
            return 0;
    return secondByteFits(at(i), at(i + 1)) ? length : 0;
}

inline uint32_t codePointAt(std::string_view text, size_t i, size_t length)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (length <= 1)
        return lead;
    uint32_t codePoint = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return codePoint;
}

}  // namespace of_utf8

// Calls visit(codePoint) for each character while it returns true, and returns how
// many bytes were read. A broken byte is read alone, as `broken` says. With
// MoreMayFollow, a last sequence that the next piece could complete is left unread.
template <typename Visit>
size_t ofDecodeUtf8(std::string_view text, ofUtf8Broken broken, ofUtf8End end, Visit visit)
{
    using namespace of_utf8;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {   // most text is ASCII: one byte, one character
            if (!visit(static_cast<uint32_t>(lead)))
                break;
            ++i;
            continue;
        }
        if (end == ofUtf8End::MoreMayFollow && mayComplete(text, i))
            break;
        const size_t length = sequenceLength(text, i);
        if (length == 0 && broken == ofUtf8Broken::Skipped) {
            ++i;
            continue;
        }
        if (!visit(codePointAt(text, i, length)))
            break;
        i += length == 0 ? 1 : length;
    }
    return i;
}
