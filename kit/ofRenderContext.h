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
};

ofRenderContext& ofGetRenderContext();
// Installs a renderer (or none) and bumps the generation.
void ofSetCurrentRenderer(SDL_Renderer* renderer, int w, int h);
// The window reports a new size; drawing goes on to the same renderer.
void ofSetDrawingAreaSize(int w, int h);
