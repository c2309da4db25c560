// A picture's header read, its size checked, its block made; its pixels decoded by the
// platform's decoder (image/ofPictureDecoder.h), and resampled on the CPU.
#include "image/ofImageDecode.h"

#include "ofLog.h"

namespace {

bool allOpaque(const std::vector<uint8_t>& rgba)
{
    for (size_t i = 3; i < rgba.size(); i += kImageBytesPerPixel)
        if (rgba[i] != 255)
            return false;
    return true;
}

// A surface that reads or writes the given bytes; the caller frees it.
SDL_Surface* wrapPixels(const std::vector<uint8_t>& rgba, int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * kImageBytesPerPixel,
                                              kImagePixelFormat);
}

std::string megabytes(size_t bytes)
{
    return std::to_string((bytes + (size_t{1} << 20) - 1) >> 20) + " MB";
}

uint64_t decodesSoFar = 0;

}  // namespace

uint64_t ofPicturesDecoded()
{
    return decodesSoFar;
}

bool ofPixelBlock::decodeInto(Uint32 format, void* target, int pitch) const
{
    if (fileBytes.empty() || !pixelShare.resize(static_cast<size_t>(ofPictureDecodeBytes(header))))
        return false;
    ++decodesSoFar;
    const bool done = ofDecodePictureInto(fileBytes, header, format, target, pitch);
    pixelShare.resize(pixelBytes());
    return done;
}

// The same bytes decode to the same pixels, so pixels let go come back unchanged.
const std::vector<uint8_t>& ofPixelBlock::pixels() const
{
    if (!rgba.empty() || fileBytes.empty())
        return rgba;
    rgba.resize(pixelBytes());
    if (!decodeInto(kImagePixelFormat, rgba.data(), width * kImageBytesPerPixel))
        rgba.clear();
    return rgba;
}

bool ofPixelBlock::copyPixelsTo(Uint32 format, void* target, int pitch) const
{
    if (rgba.empty() && decodeInto(format, target, pitch))
        return true;
    const std::vector<uint8_t>& from = pixels();
    return !from.empty() && SDL_ConvertPixels(width, height, kImagePixelFormat, from.data(),
                                              width * kImageBytesPerPixel, format, target, pitch) == 0;
}

void ofPixelBlock::letPixelsGo(bool textureHoldsThem) const
{
    if (fileBytes.empty())
        return;
    std::vector<uint8_t>().swap(rgba);
    if (!textureHoldsThem)
        pixelShare.resize(0);
}

ofPixelBlockPtr ofDecodeImage(ofContentFile file, const std::string& resolvedPath)
{
    const std::optional<ofPictureHeader> header = ofReadPictureHeader(file.bytes);
    if (!header)
        return nullptr;
    auto block = std::make_shared<ofPixelBlock>();
    block->width = header->width;
    block->height = header->height;
    block->opaque = header->opaque;
    block->header = *header;
    const auto decodeBytes = static_cast<size_t>(ofPictureDecodeBytes(*header));
    if (!block->pixelShare.resize(decodeBytes)) {
        ofLogContentRefused("ofImage", resolvedPath,
                            "needs " + megabytes(decodeBytes) + " beyond what is left of the " +
                                megabytes(kContentBudgetBytes) + " for content: not decoded");
        return nullptr;
    }
    block->fileBytes = std::move(file.bytes);
    block->fileShare = std::move(file.share);
    if (block->pixels().empty())
        return nullptr;
    block->opaque = block->opaque || allOpaque(block->rgba);
    return block;
}

ofPixelBlockPtr ofResamplePixels(const ofPixelBlock& source, int w, int h)
{
    const std::vector<uint8_t>& from = source.pixels();
    if (from.empty())
        return nullptr;
    auto target = std::make_shared<ofPixelBlock>();
    target->width = w;
    target->height = h;
    target->isResizedCopy = true;
    if (!target->pixelShare.resize(target->pixelBytes())) {
        ofLogError("ofImage", "resize(): " + std::to_string(w) + "x" + std::to_string(h) + " needs " +
                                  megabytes(target->pixelBytes()) + " beyond what is left of the " +
                                  megabytes(kContentBudgetBytes) + " for content");
        return nullptr;
    }
    target->rgba.resize(target->pixelBytes());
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
