// Internal to the kit: the sizes a picture file declares in its headers, read before any
// decoder sees the bytes. Decoders allocate whatever a header claims before they find out
// that the data behind it is missing, so a few bytes can ask for gigabytes; reading the
// claim first lets such a file fail like any broken picture, with nothing allocated.
// Plain byte parsing: no decoder, no SDL.
#pragma once

#include "base/ofInside.h"

#include <cstdint>
#include <string>

// The largest picture the kit shows: 16384 pixels a side, 64 megapixels in all.
constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t{64} << 20;

bool ofPictureSizeIsSane(int64_t width, int64_t height);

// False when the bytes are a picture, in a format the kit's decoders read, any of whose
// frames declares a size that is not sane. Bytes in no format it knows, or too short to
// declare a size, pass: the decoder then fails on them without allocating anything large.
// The extension matters as it does to the decoder: only for TGA, which has no signature.
bool ofDeclaredSizeIsSane(const std::string& bytes, const std::string& extension);
