// Internal to the kit: JPEG pictures decoded by libjpeg straight into the rows they end
// up in, a texture's own memory on the software renderer. Decoding through SDL_image
// first fills a surface of fresh memory for every picture, only to copy it into the
// texture and drop it; on a machine where a fresh page is dear that was most of what
// a picture cost before the first frame. Where the kit is not built with libjpeg (the
// browser and Windows builds, whose SDL_image reads JPEG itself), both calls say no.
#pragma once

#include <SDL.h>

#include <string>

// The picture's sides, from its header alone; false when libjpeg cannot write this
// JPEG straight (CMYK, or no libjpeg) or the bytes are not a JPEG it can read.
bool ofJpegSize(const std::string& bytes, int& width, int& height);

// Decodes the whole picture into its rows, pitch bytes apart, in one of the four 32-bit
// layouts of 8-bit channels (alpha set opaque): the pixels SDL_image gives for the same
// bytes, converted to that layout. False on any libjpeg error or another format; the
// rows are then partly written.
bool ofDecodeJpegInto(const std::string& bytes, Uint32 format, void* rows, int pitch);
