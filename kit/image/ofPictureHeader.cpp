// The shared reader of a picture's header: plain byte walking, no decoder, no
// allocation. Decoders allocate what a header claims before they find out what is
// behind it, and pad a file cut short with grey and call it a success, so what is
// refused here never reaches any of them.
#include "image/ofPictureDecoder.h"

namespace {

uint8_t at(const std::string& bytes, size_t pos)
{
    return static_cast<uint8_t>(bytes[pos]);
}

uint32_t bigEndian(const std::string& bytes, size_t pos, int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | at(bytes, pos + i);
    return value;
}

// ---- JPEG ------------------------------------------------------------------------------

constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;

bool isStandaloneMarker(uint8_t marker)
{
    return marker == 0x01 || marker == kStartOfImage || (marker >= 0xD0 && marker <= 0xD7);
}

// Every start-of-frame marker; C4, C8 and CC share the range but are other segments.
bool isFrameMarker(uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Index of the 0xFF that ends a scan's entropy-coded data (stuffed 0xFF00 bytes and
// restart markers belong to the data), or the end of the bytes when none does.
size_t endOfScanData(const std::string& bytes, size_t pos)
{
    for (; pos + 1 < bytes.size(); ++pos) {
        const uint8_t next = at(bytes, pos + 1);
        if (at(bytes, pos) == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
            return pos;
    }
    return bytes.size();
}

// Huffman-coded baseline, extended or progressive frames of 8-bit grey or colour: what
// every platform's decoder reads alike.
bool readFrame(const std::string& bytes, uint8_t marker, size_t segment, size_t length, ofPictureHeader& header)
{
    if (marker > 0xC2 || length < 8 || at(bytes, segment) != 8)
        return false;
    const int components = at(bytes, segment + 5);
    header.components = components;
    header.height = static_cast<int>(bigEndian(bytes, segment + 1, 2));
    header.width = static_cast<int>(bigEndian(bytes, segment + 3, 2));
    return components == 1 || components == 3;
}

std::optional<ofPictureHeader> readJpeg(const std::string& bytes)
{
    ofPictureHeader header;
    header.format = ofPictureFormat::jpeg;
    header.scans = 0;
    bool framed = false;
    size_t pos = 2;
    while (pos < bytes.size()) {
        if (at(bytes, pos) != 0xFF) {   // stray bytes between segments, skipped as decoders do
            ++pos;
            continue;
        }
        while (pos < bytes.size() && at(bytes, pos) == 0xFF)
            ++pos;
        if (pos >= bytes.size())
            return std::nullopt;
        const uint8_t marker = at(bytes, pos++);
        if (marker == kEndOfImage)
            return framed && header.scans > 0 ? std::optional(header) : std::nullopt;
        if (isStandaloneMarker(marker))
            continue;
        if (pos + 2 > bytes.size())
            return std::nullopt;
        const size_t length = bigEndian(bytes, pos, 2);
        if (length < 2 || pos + length > bytes.size())
            return std::nullopt;
        if (isFrameMarker(marker) && (framed || !readFrame(bytes, marker, pos + 2, length, header)))
            return std::nullopt;
        framed = framed || isFrameMarker(marker);
        pos += length;
        if (marker == kStartOfScan) {
            if (!framed || ++header.scans > kMaxJpegScans)
                return std::nullopt;
            pos = endOfScanData(bytes, pos);
        }
    }
    return std::nullopt;
}

// ---- PNG -------------------------------------------------------------------------------

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kPngSignatureLength = 8;

bool readImageHeader(const std::string& bytes, size_t data, uint32_t length, ofPictureHeader& header)
{
    if (length != 13)
        return false;
    const uint32_t w = bigEndian(bytes, data, 4), h = bigEndian(bytes, data + 4, 4);
    const int depth = at(bytes, data + 8), colour = at(bytes, data + 9);
    if (w > kMaxPictureSide || h > kMaxPictureSide)
        return false;
    header.width = static_cast<int>(w);
    header.height = static_cast<int>(h);
    // Grey, colour and paletted pictures have no alpha of their own; a tRNS chunk may add it.
    header.opaque = colour == 0 || colour == 2 || colour == 3;
    // The depths of each colour type, as bits: grey 1 to 16, a palette 1 to 8, else 8 or 16.
    constexpr uint32_t kDepths[7] = {0x10116, 0, 0x10100, 0x116, 0x10100, 0, 0x10100};
    return colour < 7 && depth < 32 && (kDepths[colour] >> depth & 1);
}

std::optional<ofPictureHeader> readPng(const std::string& bytes)
{
    ofPictureHeader header;
    header.format = ofPictureFormat::png;
    size_t pos = kPngSignatureLength;
    for (bool first = true;; first = false) {
        if (pos + 12 > bytes.size())
            return std::nullopt;
        const uint32_t length = bigEndian(bytes, pos, 4);
        const std::string type = bytes.substr(pos + 4, 4);
        if (length > bytes.size() - pos - 12)
            return std::nullopt;
        if (first != (type == "IHDR") || (first && !readImageHeader(bytes, pos + 8, length, header)))
            return std::nullopt;
        if (type == "tRNS")
            header.opaque = false;
        if (type == "IEND")
            return header;
        pos += 12 + length;
    }
}

}  // namespace

bool ofPictureSizeIsSane(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

int64_t ofPictureDecodeBytes(const ofPictureHeader& header)
{
    const int64_t pixels = int64_t{header.width} * header.height;
    return pixels * 4 + (header.scans > 1 ? pixels * header.components * 2 : 0);
}

std::optional<ofPictureHeader> ofReadPictureHeader(const std::string& bytes)
{
    std::optional<ofPictureHeader> header;
    if (bytes.size() > 2 && at(bytes, 0) == 0xFF && at(bytes, 1) == kStartOfImage)
        header = readJpeg(bytes);
    else if (bytes.compare(0, kPngSignatureLength, kPngSignature, kPngSignatureLength) == 0)
        header = readPng(bytes);
    if (!header || !ofPictureSizeIsSane(header->width, header->height))
        return std::nullopt;
    const int64_t work = int64_t{header->scans} * header->width * header->height;
    if (header->format == ofPictureFormat::jpeg && work > kMaxJpegScanPixels)
        return std::nullopt;
    return header;
}
