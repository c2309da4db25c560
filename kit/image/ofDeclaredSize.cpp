// Reads the sizes a picture declares, format by format, the way its reader in SDL_image,
// libjpeg or the browser finds them: the same signatures in the same order, the same
// fields. Where a reader would read several frames (GIF, TIFF, animated WebP) every
// frame is checked; where the headers end early, the reader fails on them as well.
#include "image/ofDeclaredSize.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

namespace {

using Bytes = std::string;

bool has(const Bytes& b, size_t at, size_t count)
{
    return at <= b.size() && count <= b.size() - at;
}

bool startsWith(const Bytes& b, size_t at, std::string_view text)
{
    return has(b, at, text.size()) && std::string_view(b).substr(at, text.size()) == text;
}

uint8_t byteAt(const Bytes& b, size_t at)
{
    return static_cast<uint8_t>(b[at]);
}

// Unsigned little- or big-endian integers of `count` bytes; the caller checks has().
uint32_t le(const Bytes& b, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | byteAt(b, at + i);
    return value;
}

uint32_t be(const Bytes& b, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | byteAt(b, at + i);
    return value;
}

int64_t magnitude(int32_t value)
{
    return value < 0 ? -int64_t{value} : int64_t{value};
}

bool fitsLimits(int64_t width, int64_t height)
{
    return width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

// A Windows bitmap header at `at` (the 14-byte file header already behind): the
// OS/2 header of 12 bytes holds 16-bit sides, every later one signed 32-bit sides,
// a negative height meaning rows stored top down. The reader takes a field that the
// file's end cuts short as 0 and reads on, so a header cut after its sides still
// declares them.
bool bitmapInfoFits(const Bytes& b, size_t at, int heightDivisor)
{
    const auto field = [&](size_t offset, int count) {
        return has(b, at + offset, count) ? le(b, at + offset, count) : 0;
    };
    if (field(0, 4) == 12)
        return fitsLimits(field(4, 2), field(6, 2) / heightDivisor);
    const auto width = static_cast<int32_t>(field(4, 4));
    const auto height = static_cast<int32_t>(field(8, 4));
    return fitsLimits(magnitude(width), magnitude(height) / heightDivisor);
}

bool bmpFits(const Bytes& b)
{
    return bitmapInfoFits(b, 14, 1);
}

bool pngFits(const Bytes& b)
{
    return !has(b, 16, 8) || fitsLimits(be(b, 16, 4), be(b, 20, 4));
}

// Each image of an icon or cursor is a PNG or a bitmap header whose height covers the
// colour rows and the mask rows below them.
bool iconFits(const Bytes& b)
{
    const uint32_t count = le(b, 4, 2);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = 6 + size_t{16} * i;
        if (!has(b, entry, 16))
            return true;
        const size_t offset = le(b, entry + 12, 4);
        if (startsWith(b, offset, "\x89PNG") ? !pngFits(b.substr(offset, 24)) : !bitmapInfoFits(b, offset, 2))
            return false;
    }
    return true;
}

// Data sub-blocks from `at`: the position after their terminator, or past the end.
size_t skipSubBlocks(const Bytes& b, size_t at)
{
    while (has(b, at, 1) && byteAt(b, at) != 0)
        at += 1 + size_t{byteAt(b, at)};
    return at + 1;
}

size_t colourTableBytes(uint8_t flags)
{
    return (flags & 0x80) ? size_t{3} << ((flags & 7) + 1) : 0;
}

// The LZW code sizes the reader accepts.
constexpr uint8_t kLargestGifCodeSize = 12;

// The logical screen and every image in the stream, walked as the reader walks it: bytes
// that start no block are skipped one at a time, and an image the reader makes nothing
// of (no width or height, a code size it refuses) is left right after its code size,
// its data read as whatever comes next.
bool gifFits(const Bytes& b)
{
    if (!has(b, 6, 7))
        return true;
    if (!fitsLimits(le(b, 6, 2), le(b, 8, 2)))
        return false;
    size_t at = 13 + colourTableBytes(byteAt(b, 10));
    while (has(b, at, 1) && byteAt(b, at) != ';') {
        const uint8_t introducer = byteAt(b, at);
        if (introducer == '!') {
            at = skipSubBlocks(b, at + 2);
        } else if (introducer == ',') {
            if (!has(b, at, 10))
                return true;
            const uint32_t width = le(b, at + 5, 2), height = le(b, at + 7, 2);
            if (!fitsLimits(width, height))
                return false;
            const size_t codeSize = at + 10 + colourTableBytes(byteAt(b, at + 9));
            const bool madeNothing = width == 0 || height == 0 || !has(b, codeSize, 1) ||
                                     byteAt(b, codeSize) > kLargestGifCodeSize;
            at = madeNothing ? codeSize + 1 : skipSubBlocks(b, codeSize + 1);
        } else {
            ++at;
        }
    }
    return true;
}

bool isStartOfFrame(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Every frame header before the first scan; libjpeg reads no further before it allocates.
bool jpegFits(const Bytes& b)
{
    size_t at = 2;
    while (has(b, at, 4)) {
        if (byteAt(b, at) != 0xFF) {
            ++at;
            continue;
        }
        const uint8_t marker = byteAt(b, at + 1);
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return true;
        if (isStartOfFrame(marker) && has(b, at + 4, 5) && !fitsLimits(be(b, at + 7, 2), be(b, at + 5, 2)))
            return false;
        at += 2 + be(b, at + 2, 2);
    }
    return true;
}

// Sides are signed 16-bit corners, both inclusive. The reader also sets aside one line of
// planes times bytes per line, a signed 16-bit field too: a negative one asks for an
// impossible amount.
bool pcxFits(const Bytes& b)
{
    if (!has(b, 4, 8))
        return true;
    const auto signed16 = [&](size_t at) { return int64_t{static_cast<int16_t>(le(b, at, 2))}; };
    if (!fitsLimits(signed16(8) - signed16(4) + 1, signed16(10) - signed16(6) + 1))
        return false;
    return !has(b, 65, 3) || int64_t{byteAt(b, 65)} * signed16(66) >= 0;
}

// A decimal number after blanks and # comments, as the reader takes them; saturated,
// so an absurd number of digits reads as absurdly large rather than wrapping around.
int64_t pnmNumber(const Bytes& b, size_t& at)
{
    while (has(b, at, 1) && (std::isspace(byteAt(b, at)) || byteAt(b, at) == '#')) {
        if (byteAt(b, at) == '#')
            while (has(b, at, 1) && byteAt(b, at) != '\n' && byteAt(b, at) != '\r')
                ++at;
        else
            ++at;
    }
    int64_t number = 0;
    for (; has(b, at, 1) && std::isdigit(byteAt(b, at)); ++at)
        number = std::min<int64_t>(number * 10 + (byteAt(b, at) - '0'), int64_t{1} << 40);
    return number;
}

// The reader takes the byte after a number's digits as its end, whatever it is, and
// reads the next number after it: "P3" "8N81888880" is 8 wide and 81888880 high.
bool pnmFits(const Bytes& b)
{
    size_t at = 2;
    const auto number = [&] {
        const int64_t value = pnmNumber(b, at);
        ++at;
        return value;
    };
    const int64_t width = number();
    const int64_t height = number();
    return fitsLimits(width, height);
}

bool qoiFits(const Bytes& b)
{
    return !has(b, 4, 8) || fitsLimits(be(b, 4, 4), be(b, 8, 4));
}

bool tgaFits(const Bytes& b)
{
    return !has(b, 12, 4) || fitsLimits(le(b, 12, 2), le(b, 14, 2));
}

// Every directory in the chain, each visited once: a chain that loops ends there.
bool tiffFits(const Bytes& b)
{
    const bool little = byteAt(b, 0) == 'I';
    const auto read = [&](size_t at, int count) { return little ? le(b, at, count) : be(b, at, count); };
    std::set<size_t> visited;
    size_t directory = has(b, 4, 4) ? read(4, 4) : 0;
    while (directory != 0 && has(b, directory, 2) && visited.insert(directory).second) {
        const uint32_t count = read(directory, 2);
        int64_t width = 0, height = 0;
        for (uint32_t i = 0; i < count && has(b, directory + 2 + size_t{12} * i, 12); ++i) {
            const size_t entry = directory + 2 + size_t{12} * i;
            const uint32_t tag = read(entry, 2);
            const bool isShort = read(entry + 2, 2) == 3;   // else LONG, as libtiff takes either
            const uint32_t value = isShort ? read(entry + 8, 2) : read(entry + 8, 4);
            if (tag == 256)
                width = value;
            else if (tag == 257)
                height = value;
        }
        if (!fitsLimits(width, height))
            return false;
        const size_t next = directory + 2 + size_t{12} * count;
        directory = has(b, next, 4) ? read(next, 4) : 0;
    }
    return true;
}

// The VP8 and VP8L bitstreams' own sides, from a chunk's payload at `at`.
bool webpBitstreamFits(const Bytes& b, std::string_view kind, size_t at)
{
    if (kind == "VP8 " && has(b, at, 10))
        return fitsLimits(le(b, at + 6, 2) & 0x3FFF, le(b, at + 8, 2) & 0x3FFF);
    if (kind == "VP8L" && has(b, at, 5)) {
        const uint32_t bits = le(b, at + 1, 4);
        return fitsLimits((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    return true;
}

// The chunks from `at` to `end`: an extended file's canvas, every animation frame
// (whose payload holds chunks of its own after 16 bytes of placement) and bitstream.
bool webpChunksFit(const Bytes& b, size_t at, size_t end)
{
    while (at + 8 <= end && has(b, at, 8)) {
        const std::string_view kind = std::string_view(b).substr(at, 4);
        const size_t size = le(b, at + 4, 4);
        const size_t payload = at + 8;
        const size_t sides = payload + (kind == "VP8X" ? 4 : 6);
        if ((kind == "VP8X" || kind == "ANMF") && has(b, sides, 6)) {
            if (!fitsLimits(le(b, sides, 3) + int64_t{1}, le(b, sides + 3, 3) + int64_t{1}))
                return false;
        }
        if (!webpBitstreamFits(b, kind, payload))
            return false;
        // A chunk that claims more than holds it is the last one anything reads.
        const size_t within = std::min(size, end - payload);
        if (kind == "ANMF" && within > 16 && !webpChunksFit(b, payload + 16, payload + within))
            return false;
        if (size >= end - payload)
            return true;
        at = payload + size + (size & 1);
    }
    return true;
}

bool webpFits(const Bytes& b)
{
    return webpChunksFit(b, 12, b.size());
}

// The first quoted string holds "width height colours characters-per-pixel". The reader
// sets aside room for every colour's key before it reads them, and each key must stand
// in the file: more key bytes than the file has is a claim like an absurd size.
bool xpmFits(const Bytes& b)
{
    const size_t quote = b.find('"');
    if (quote == Bytes::npos)
        return true;
    size_t at = quote + 1;
    int64_t values[4] = {};
    for (int64_t& value : values)
        value = pnmNumber(b, at);
    // colours * characters <= the file's size, without multiplying numbers of any size.
    const int64_t fileBytes = static_cast<int64_t>(b.size());
    const bool keysFit = values[3] == 0 || values[2] <= fileBytes / values[3];
    return fitsLimits(values[0], values[1]) && keysFit;
}

// "P7 332", comment lines up to "#END_OF_COMMENTS", then "width height maxval".
bool xvFits(const Bytes& b)
{
    const size_t comments = b.find("\n#END_OF_COMMENTS");
    size_t at = comments == Bytes::npos ? Bytes::npos : b.find('\n', comments + 1);
    if (at == Bytes::npos)
        return true;
    ++at;
    const int64_t width = pnmNumber(b, at);
    const int64_t height = pnmNumber(b, at);
    return fitsLimits(width, height);
}

bool isIconOrCursor(const Bytes& b)
{
    return has(b, 0, 6) && le(b, 0, 2) == 0 && (le(b, 2, 2) == 1 || le(b, 2, 2) == 2) && le(b, 4, 2) != 0;
}

// ZSoft's version 5, run-length encoded or not.
bool isPcx(const Bytes& b)
{
    return has(b, 0, 3) && byteAt(b, 0) == 10 && byteAt(b, 1) == 5 && byteAt(b, 2) <= 1;
}

bool isPnm(const Bytes& b)
{
    return has(b, 0, 2) && byteAt(b, 0) == 'P' && byteAt(b, 1) >= '1' && byteAt(b, 1) <= '6';
}

bool isWebp(const Bytes& b)
{
    return startsWith(b, 0, "RIFF") && startsWith(b, 8, "WEBP") && startsWith(b, 12, "VP8");
}

struct Format {
    bool (*matches)(const Bytes&);
    bool (*fits)(const Bytes&);
};

// In the order SDL_image tries its readers: the first whose signature matches reads the file.
const Format kFormats[] = {
    {isIconOrCursor, iconFits},
    {[](const Bytes& b) { return startsWith(b, 0, "BM"); }, bmpFits},
    {[](const Bytes& b) { return startsWith(b, 0, "GIF87a") || startsWith(b, 0, "GIF89a"); }, gifFits},
    {[](const Bytes& b) { return startsWith(b, 0, "\xFF\xD8"); }, jpegFits},
    {isPcx, pcxFits},
    {[](const Bytes& b) { return startsWith(b, 0, "\x89PNG"); }, pngFits},
    {isPnm, pnmFits},
    {[](const Bytes& b) {
         using namespace std::string_view_literals;
         return startsWith(b, 0, "II*\0"sv) || startsWith(b, 0, "MM\0*"sv);
     },
     tiffFits},
    {[](const Bytes& b) { return startsWith(b, 0, "/* XPM */"); }, xpmFits},
    {[](const Bytes& b) { return startsWith(b, 0, "P7 332"); }, xvFits},
    {isWebp, webpFits},
    {[](const Bytes& b) { return startsWith(b, 0, "qoif"); }, qoiFits},
};

bool isTgaExtension(const std::string& extension)
{
    return extension.size() == 3 && std::tolower(static_cast<unsigned char>(extension[0])) == 't' &&
           std::tolower(static_cast<unsigned char>(extension[1])) == 'g' &&
           std::tolower(static_cast<unsigned char>(extension[2])) == 'a';
}

}  // namespace

bool ofPictureSizeIsSane(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && fitsLimits(width, height);
}

bool ofDeclaredSizeIsSane(const std::string& bytes, const std::string& extension)
{
    // A TGA has no signature: SDL_image reads any file named so as one, before it looks
    // at any other format.
    if (isTgaExtension(extension))
        return tgaFits(bytes);
    for (const Format& format : kFormats)
        if (format.matches(bytes))
            return format.fits(bytes);
    return true;
}
