// Decoding and resampling on the CPU. libjpeg reads JPEG where the kit links it
// (image/ofJpegDecode.h), SDL_image every other format; the checks around them refuse
// what they would accept but a game must not show: absurd sizes, declared
// (image/ofDeclaredSize.h) or decoded, cut JPEGs, formats whose readers a broken file
// leads astray.
#include "image/ofImageDecode.h"

#include <cstring>
#include <filesystem>

#include "base/ofPath.h"
#include "image/ofDeclaredSize.h"
#include "image/ofEarlyPictures.h"
#include "image/ofImageLibrary.h"
#include "image/ofJpegDecode.h"
#include "ofLog.h"

namespace {

bool allOpaque(const std::vector<uint8_t>& rgba)
{
    for (size_t i = 3; i < rgba.size(); i += kImageBytesPerPixel)
        if (rgba[i] != 255)
            return false;
    return true;
}

// The surface's pixels as packed RGBA rows; false when SDL cannot convert them
// straight (paletted pictures), which the caller does another way.
bool convertStraight(SDL_Surface* decoded, std::vector<uint8_t>& rgba)
{
    if (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) || SDL_MUSTLOCK(decoded))
        return false;
    return SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                             kImagePixelFormat, rgba.data(), decoded->w * kImageBytesPerPixel) == 0;
}

bool convertThroughSurface(SDL_Surface* decoded, std::vector<uint8_t>& rgba)
{
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, kImagePixelFormat, 0);
    if (!converted)
        return false;
    const size_t rowBytes = static_cast<size_t>(decoded->w) * kImageBytesPerPixel;
    SDL_LockSurface(converted);
    const auto* source = static_cast<const uint8_t*>(converted->pixels);
    for (int row = 0; row < decoded->h; ++row)
        std::memcpy(rgba.data() + rowBytes * row, source + static_cast<size_t>(converted->pitch) * row, rowBytes);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

// Copies a decoded surface of any format as packed RGBA rows; empty when SDL cannot.
std::vector<uint8_t> copyAsRgba(SDL_Surface* decoded)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(decoded->w) * kImageBytesPerPixel * static_cast<size_t>(decoded->h));
    if (!convertStraight(decoded, rgba) && !convertThroughSurface(decoded, rgba))
        rgba.clear();
    return rgba;
}

// A picture with no alpha and no palette is opaque as it stands, and SDL converts its
// pixels to any texture format in one pass: such a block keeps the decoder's surface.
bool keepsItsSurface(const SDL_Surface* decoded)
{
    const Uint32 format = decoded->format->format;
    return !SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_ISPIXELFORMAT_ALPHA(format) && decoded->format->Amask == 0 &&
           !SDL_MUSTLOCK(decoded);
}

// JPEG markers (the byte after 0xFF) that the structure walk below cares about.
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;

bool isStandaloneMarker(uint8_t marker)
{
    return marker == 0x01 || marker == kStartOfImage || (marker >= 0xD0 && marker <= 0xD7);
}

// Index of the 0xFF that ends a scan's entropy-coded data (stuffed 0xFF00 bytes and
// restart markers belong to the data), or the end of the bytes when none does.
size_t endOfScanData(const std::string& bytes, size_t pos)
{
    for (; pos + 1 < bytes.size(); ++pos) {
        const auto next = static_cast<uint8_t>(bytes[pos + 1]);
        if (static_cast<uint8_t>(bytes[pos]) == 0xFF && next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
            return pos;
    }
    return bytes.size();
}

// The JPEG decoder pads a file that is cut short with grey and calls it a success;
// we want a cut file to fail like any other broken file, so the segments are walked
// up to the end-of-image marker. Files that are not JPEG pass unchecked.
bool jpegReachesItsEnd(const std::string& bytes)
{
    if (bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != kStartOfImage)
        return true;
    size_t pos = 2;
    while (pos < bytes.size()) {
        if (static_cast<uint8_t>(bytes[pos]) != 0xFF) {   // stray bytes between segments, skipped as the decoder does
            ++pos;
            continue;
        }
        while (pos < bytes.size() && static_cast<uint8_t>(bytes[pos]) == 0xFF)
            ++pos;
        if (pos >= bytes.size())
            return false;
        const auto marker = static_cast<uint8_t>(bytes[pos++]);
        if (marker == kEndOfImage)
            return true;
        if (isStandaloneMarker(marker))
            continue;
        if (pos + 2 > bytes.size())
            return false;
        const size_t length = (size_t{static_cast<uint8_t>(bytes[pos])} << 8) | static_cast<uint8_t>(bytes[pos + 1]);
        pos += length;
        if (length < 2 || pos > bytes.size())
            return false;
        if (marker == kStartOfScan)
            pos = endOfScanData(bytes, pos);
    }
    return false;
}

std::string extensionOf(const std::string& path)
{
    std::string extension = ofUtf8FromPath(ofPathFromUtf8(path).extension());
    return extension.empty() ? extension : extension.substr(1);
}

// A surface that reads or writes the given bytes; the caller frees it.
SDL_Surface* wrapPixels(const std::vector<uint8_t>& rgba, int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * kImageBytesPerPixel,
                                              kImagePixelFormat);
}

// GIF by its signature, as SDL_image tells it, on every platform alike.
bool isGif(const std::string& bytes)
{
    return bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0;
}

// Formats whose readers in SDL_image a broken file can lead astray, none of which a game
// ships its pictures in: SVG, whose reader leaks on some broken documents and is sniffed
// anywhere in the bytes; GIMP's XCF, whose reader trusts the sizes and offsets inside
// the file; Amiga IFF ILBM, whose reader trusts the number of bit planes; X11's XPM,
// whose reader follows a null pointer on a colour line cut short; and GIF, whose reader
// frees memory it never allocated on some broken frames.
bool isRefusedFormat(const ofImageLibrary& image, SDL_RWops* source, const std::string& bytes)
{
    return isGif(bytes) || image.isSVG(source) || image.isXCF(source) || image.isLBM(source) || image.isXPM(source);
}

// The bytes as SDL_image decodes them, or as the browser decoded them early; null when
// they are not a sane, complete picture. `knownOpaque` is set for a surface whose
// alpha is known to be 255 throughout.
ofSurfacePtr decode(const std::string& bytes, const std::string& path, bool* knownOpaque = nullptr)
{
    if (bytes.empty() || bytes.size() > size_t{INT32_MAX} || !jpegReachesItsEnd(bytes))
        return nullptr;
    if (SDL_Surface* early = ofTakeEarlyPicture(bytes)) {
        if (knownOpaque)
            *knownOpaque = true;
        return ofSurfacePtr(early);
    }
    const ofImageLibrary* image = ofImageFunctions();
    SDL_RWops* source = image ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    if (source && isRefusedFormat(*image, source, bytes)) {
        SDL_RWclose(source);
        return nullptr;
    }
    // The extension only matters for formats without a signature, such as TGA.
    ofSurfacePtr decoded(source ? image->LoadTyped_RW(source, 1, extensionOf(path).c_str()) : nullptr);
    if (!decoded || !ofPictureSizeIsSane(decoded->w, decoded->h))
        return nullptr;
    return decoded;
}

// The sides of a complete JPEG that libjpeg decodes straight (image/ofJpegDecode.h); such a
// file is decoded that way wherever its pixels are wanted, so its texture and its pixels
// come from one decoder, which accepts the same files every time.
bool decodesStraight(const std::string& bytes, int& w, int& h)
{
    return jpegReachesItsEnd(bytes) && ofJpegSize(bytes, w, h) && ofPictureSizeIsSane(w, h);
}

std::vector<uint8_t> straightRgba(const std::string& bytes, int w, int h)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * kImageBytesPerPixel * static_cast<size_t>(h));
    if (!ofDecodeJpegInto(bytes, kImagePixelFormat, rgba.data(), w * kImageBytesPerPixel))
        rgba.clear();
    return rgba;
}

std::vector<uint8_t> decodeAsRgba(const std::string& bytes, const std::string& path)
{
    int w = 0, h = 0;
    if (decodesStraight(bytes, w, h))
        return straightRgba(bytes, w, h);
    const ofSurfacePtr decoded = decode(bytes, path);
    return decoded ? copyAsRgba(decoded.get()) : std::vector<uint8_t>();
}

}  // namespace

// The same bytes decode to the same pixels, so pixels let go come back unchanged.
const std::vector<uint8_t>& ofPixelBlock::pixels() const
{
    if (rgba.empty() && decoded) {
        rgba = copyAsRgba(decoded.get());
        decoded.reset();
    }
    if (rgba.empty() && !fileBytes.empty())
        rgba = decodeAsRgba(fileBytes, filePath);
    return rgba;
}

bool ofPixelBlock::copyPixelsTo(Uint32 format, void* target, int pitch) const
{
    if (decoded)
        return SDL_ConvertPixels(width, height, decoded->format->format, decoded->pixels, decoded->pitch, format,
                                 target, pitch) == 0;
    if (rgba.empty() && ofDecodeJpegInto(fileBytes, format, target, pitch))
        return true;
    const std::vector<uint8_t>& from = pixels();
    return !from.empty() && SDL_ConvertPixels(width, height, kImagePixelFormat, from.data(),
                                              width * kImageBytesPerPixel, format, target, pitch) == 0;
}

void ofPixelBlock::letPixelsGo() const
{
    if (!fileBytes.empty()) {
        std::vector<uint8_t>().swap(rgba);
        decoded.reset();
    }
}

ofPixelBlockPtr ofDecodeImage(std::string bytes, const std::string& resolvedPath, bool textureFollows)
{
    // Decoders allocate what a header claims before they read the pixels behind it.
    if (!ofDeclaredSizeIsSane(bytes, extensionOf(resolvedPath)))
        return nullptr;
    int w = 0, h = 0;
    if (decodesStraight(bytes, w, h)) {
        auto block = std::make_shared<ofPixelBlock>();
        block->width = w;
        block->height = h;
        if (!textureFollows && (block->rgba = straightRgba(bytes, w, h)).empty())
            return nullptr;
        block->fileBytes = std::move(bytes);
        block->filePath = resolvedPath;
        return block;
    }
    bool knownOpaque = false;
    ofSurfacePtr decoded = decode(bytes, resolvedPath, &knownOpaque);
    if (!decoded)
        return nullptr;
    auto block = std::make_shared<ofPixelBlock>();
    block->width = decoded->w;
    block->height = decoded->h;
    if (knownOpaque || keepsItsSurface(decoded.get())) {
        block->opaque = true;
        block->decoded = std::move(decoded);
    } else {
        block->rgba = copyAsRgba(decoded.get());
        if (block->rgba.empty())
            return nullptr;
        block->opaque = allOpaque(block->rgba);
    }
    block->fileBytes = std::move(bytes);
    block->filePath = resolvedPath;
    return block;
}

ofPixelBlockPtr ofResamplePixels(const ofPixelBlock& source, int w, int h)
{
    const std::vector<uint8_t>& from = source.pixels();
    if (from.empty())
        return nullptr;
    auto target = std::make_shared<ofPixelBlock>();
    target->rgba.resize(static_cast<size_t>(w) * h * kImageBytesPerPixel);
    target->width = w;
    target->height = h;
    target->isResizedCopy = true;
    SDL_Surface* fromSurface = wrapPixels(from, source.width, source.height);
    SDL_Surface* toSurface = wrapPixels(target->rgba, w, h);
    const bool ok = fromSurface && toSurface && SDL_SoftStretchLinear(fromSurface, nullptr, toSurface, nullptr) == 0;
    SDL_FreeSurface(fromSurface);
    SDL_FreeSurface(toSurface);
    if (!ok) {
        ofLogError("ofImage", std::string("resize(): ") + SDL_GetError());
        return nullptr;
    }
    target->opaque = source.opaque || allOpaque(target->rgba);
    return target;
}
