// Internal to the kit: the two small caches that let a game load and resize the same
// picture in every frame for the cost of one stat. Blocks come from ofImageDecode;
// nothing here draws.
#pragma once

#include <string>

#include "image/ofImageDecode.h"

// The decoded block of a file (a name already resolved): from the cache while the
// file is unchanged, else decoded from its bytes and remembered. Null when the file
// is missing or cannot be decoded.
ofPixelBlockPtr ofLoadImageBlock(const std::string& resolvedPath);
// The source resampled to w x h, from the cache when that size was made before.
ofPixelBlockPtr ofResizedImageBlock(const ofPixelBlockPtr& source, int w, int h);
// Bytes of resized pixels the cache holds now, after dropping what no picture can
// ask for again; for tests and benchmarks.
size_t ofResizedImageCacheBytes();
