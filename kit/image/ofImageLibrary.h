// Internal to the kit: the SDL_image functions the kit calls, through one table. On
// Linux the library is opened on first use: the game's JPEG pictures are decoded by
// libjpeg itself (image/ofJpegDecode.h) and the window's icon is set after the first
// frame, so nothing needs SDL_image before that frame, and the libraries it brings
// (libtiff with its compressors, libwebp, ...) would only be mapped and relocated
// before main to hold it back. Where the kit is linked statically (Windows, the web)
// the table calls the linked library.
#pragma once

#include <SDL_image.h>

struct ofImageLibrary {
    int (*isSVG)(SDL_RWops* source);
    int (*isXCF)(SDL_RWops* source);
    int (*isLBM)(SDL_RWops* source);
    int (*isXPM)(SDL_RWops* source);
    SDL_Surface* (*LoadTyped_RW)(SDL_RWops* source, int freeSource, const char* type);
    // Set only where the library is opened at run time. Where it is linked, the offscreen
    // canvas calls IMG_SavePNG itself, so that a program that never saves a picture (the
    // game, the web page's code above all) leaves SDL_image's PNG writer out.
    int (*SavePNG)(SDL_Surface* surface, const char* file) = nullptr;
};

#define OF_IMAGE_DECODING(X) X(isSVG) X(isXCF) X(isLBM) X(isXPM) X(LoadTyped_RW)

// The table, the library opened on the first call; null, with SDL_GetError() saying why,
// when it cannot be opened. Every later call gives the same answer.
const ofImageLibrary* ofImageFunctions();
