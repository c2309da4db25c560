// Internal to the kit: the one current SDL renderer that drawing goes to, and a
// generation number that changes whenever it is replaced, so resources know when
// their textures belong to a renderer that is gone.
#pragma once

#include <cstdint>

struct SDL_Renderer;

struct ofRenderContext {
    SDL_Renderer* renderer = nullptr;
    uint64_t generation = 0;
    int width = 0;          // drawing area when no window reports one
    int height = 0;
    bool fill = true;
    // The 32-bit format with alpha that textures are made in: on the software
    // renderer the drawing target's own layout, because SDL copies and blends a
    // texture of the target's layout many times faster than one it must convert.
    uint32_t textureFormat = 0;
};

ofRenderContext& ofGetRenderContext();
// Installs a renderer (or none) and bumps the generation. A renderer that draws
// into a surface rather than a window names the surface's pixel format.
void ofSetCurrentRenderer(SDL_Renderer* renderer, int w, int h, uint32_t surfaceFormat = 0);
// The window reports a new size; drawing goes on to the same renderer.
void ofSetDrawingAreaSize(int w, int h);
