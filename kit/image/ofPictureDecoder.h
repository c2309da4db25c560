// Internal to the kit: what a picture file is before it is decoded, and the one call
// each platform's decoder file answers. Pictures are JPEG or PNG, whatever their name;
// the header reader is every platform's, so a file loads or is refused alike everywhere.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

// The largest picture the kit shows: 16384 pixels a side, 64 megapixels in all.
constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t{64} << 20;

// A progressive JPEG is decoded once per scan: real ones have about ten. More scans
// than this, or more scans times pixels than the second, are a file made to hold the
// decoder (and the frame's thread) for seconds.
constexpr int kMaxJpegScans = 100;
constexpr int64_t kMaxJpegScanPixels = int64_t{512} << 20;

bool ofPictureSizeIsSane(int64_t width, int64_t height);

enum class ofPictureFormat { jpeg, png };

struct ofPictureHeader {
    ofPictureFormat format = ofPictureFormat::jpeg;
    int width = 0;
    int height = 0;
    bool opaque = true;   // no alpha channel and no transparent colour
    int scans = 1;        // a JPEG's; 1 for a PNG
    int components = 3;   // a JPEG's: 1 (grey) or 3
};

// What decoding the picture holds at its height: its RGBA pixels, and for a JPEG of
// several scans the coefficients of the whole picture, which the decoder keeps from the
// first scan to the last (two bytes each, every component taken at full size).
int64_t ofPictureDecodeBytes(const ofPictureHeader& header);

// The header of a complete JPEG or PNG: its segments or chunks walked to their end, so a
// file cut short is refused as a broken one. Nothing for any other bytes, a size that is
// not sane, a JPEG kind only some decoders read (arithmetic, lossless, 12-bit, CMYK), or
// too many scans.
std::optional<ofPictureHeader> ofReadPictureHeader(const std::string& bytes);

// Decodes the whole picture into its rows, pitch bytes apart, in `format`, one of the
// four 32-bit layouts of 8-bit channels (SDL_PIXELFORMAT_RGBA32, BGRA32, ARGB32, ABGR32);
// an opaque picture's alpha is 255. False on any decoder error or another format; the
// rows are then partly written. Defined by the platform's decoder file.
bool ofDecodePictureInto(const std::string& bytes, const ofPictureHeader& header, Uint32 format, void* rows,
                         int pitch);

// The browser's decoder only: once the first frame is up, the pictures the browser decoded
// early (image/ofEarlyPictures.js) that nobody took are let go.
void ofForgetEarlyPictures();
