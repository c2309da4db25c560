// Internal to the kit: the render context every drawing call goes through, the graphics
// floor's part of the kit's state. It holds the window's drawing target, the target now current
// (the window or a canvas) with those waiting to come back, the fill mode, the
// background colour and the frame being recorded. Knows nothing of pictures, fonts or the game.
#pragma once

#include "base/ofInside.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;
struct ofDrawList;

struct ofDrawingSize {
    int width = 0;
    int height = 0;
};

// Where drawing goes: a renderer, over a window or over a surface.
struct ofDrawingTarget {
    SDL_Window* window = nullptr;       // null when the renderer draws into a surface
    SDL_Renderer* renderer = nullptr;
    // Names this renderer for as long as it lives: a texture made under another
    // generation belongs to a renderer that is not current, or is gone.
    uint64_t generation = 0;
    // The 32-bit format with alpha that textures are made in: on the software
    // renderer the drawing target's own layout, because SDL copies and blends a
    // texture of the target's layout many times faster than one it must convert.
    uint32_t textureFormat = 0;
    // What layouts are computed from, read only through ofGetDrawingSize().
    ofDrawingSize logicalSize;
    // Physical pixels per logical pixel: 1 but for a window scaled down to fit its display;
    // the window's is fixed when it opens (see window/ofWindowFit.h).
    double scale = 1.0;
};

struct ofBackgroundColor {
    uint8_t r = 60;
    uint8_t g = 60;
    uint8_t b = 60;
    bool operator==(const ofBackgroundColor&) const = default;
};

// The frame the run loop is recording, and the target it records.
struct ofRecording {
    ofDrawList* list = nullptr;
    uint64_t generation = 0;
};

struct ofRenderContext {
    ofDrawingTarget window;                 // the window the kit opened, if any
    ofDrawingTarget target;                 // where drawing goes now
    std::vector<ofDrawingTarget> waiting;   // targets replaced by ofBeginDrawingTarget, oldest first
    bool fill = true;
    ofBackgroundColor background;
    ofRecording recording;
};

ofRenderContext& ofGetRenderContext();
ofDrawingSize ofGetDrawingSize();

// ---- The window ------------------------------------------------------------------
// The window floor opens the window and works out how it shows the frame
// (window/ofWindow.h); here it becomes a drawing target.
// Takes the window as the context's (ofCloseWindow destroys it, even without a
// renderer) and makes its renderer: accelerated, else software, with pictures filtered
// where the window shows the frame scaled. Null, with SDL's error set, when there is
// no window or no renderer can be made.
SDL_Renderer* ofCreateWindowRenderer(SDL_Window* window, double scale);
// Makes the window's renderer the drawing target at the size and scale of its view.
void ofBeginWindowTarget(SDL_Renderer* renderer, ofDrawingSize size, double scale);
// The window's view changed: the window's target, current or waiting behind a canvas,
// takes the new logical size and scale.
void ofResizeWindowTarget(ofDrawingSize size, double scale);
void ofCloseWindow();
bool ofHasWindow();

// ---- Drawing targets -------------------------------------------------------------
// Replaces the current target outright with a new generation. A renderer that draws
// into a surface rather than a window names the surface's pixel format.
void ofSetCurrentRenderer(SDL_Renderer* renderer, int w, int h, uint32_t surfaceFormat = 0);
// Draws into renderer (null: into nothing, at the size given) until ofEndDrawingTarget
// with the generation returned here, which brings back the target it replaced with
// that target's own generation, so its textures stay valid. Targets may end in any
// order: one that is not current just leaves the queue of targets waiting.
uint64_t ofBeginDrawingTarget(SDL_Renderer* renderer, int w, int h, uint32_t surfaceFormat);
void ofEndDrawingTarget(uint64_t generation);
// True while the renderer named by generation is current or waits to come back.
bool ofIsLiveGeneration(uint64_t generation);

// Clears a renderer's whole target to the background colour; how every frame starts.
void ofClearToBackground(SDL_Renderer* renderer);
