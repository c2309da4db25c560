// Internal to the kit: what a frame asks of the renderer, as plain data. Drawing calls
// hand their copies and rectangles here; while the run loop records a frame they are
// kept in a list, otherwise they go straight to the renderer. Knows no pictures or fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ofIntRect.h"
#include "graphics/ofRenderContext.h"
#include "ofRectangle.h"

struct SDL_Renderer;
struct SDL_Texture;

struct ofDrawColor {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    bool operator==(const ofDrawColor&) const = default;
};

// A texture as a drawing call names it: the SDL texture to copy from now, the id that
// tells one texture's pixels from any other's, and what keeps the texture alive until
// the frame is drawn (a picture dropped within the frame still shows in it).
struct ofTextureRef {
    SDL_Texture* texture = nullptr;
    uint64_t id = 0;
    std::shared_ptr<const void> owner;
};

// Coordinates are logical, as the game computes them: whatever scale the renderer
// applies to its output is applied when the list is drawn, not here.
struct ofDrawCommand {
    enum class Kind : uint8_t { copy, fillRect, outlineRect };
    Kind kind = Kind::copy;
    uint64_t textureId = 0;          // 0 for rectangles
    bool wholeTexture = true;
    ofIntRect source;                // used unless wholeTexture
    ofRectangle destination;
    ofDrawColor color;               // of rectangles; copies keep the texture's own colours
    SDL_Texture* texture = nullptr;  // how to draw it now; compared by textureId alone

    // Equal when they put the same pixels in the same place: the texture pointer is
    // left out, as a freed texture's address can come back for different pixels.
    bool operator==(const ofDrawCommand& other) const;
};

struct ofDrawList {
    ofBackgroundColor background;
    std::vector<ofDrawCommand> commands;
    std::vector<std::shared_ptr<const void>> owners;   // released once the list is drawn

    // Same background and same commands in the same order.
    bool sameFrameAs(const ofDrawList& other) const;
    void clear();
};

// While recording, drawing calls made on the drawing target current now go into list
// (emptied first, with the background it starts from); other targets draw at once.
void ofBeginRecording(ofDrawList& list);
void ofEndRecording();

// What drawing calls submit: recorded, or drawn at once on the current target.
void ofSubmitCopy(const ofTextureRef& texture, const ofIntRect* source, const ofRectangle& destination);
void ofSubmitRectangle(const ofRectangle& rect, bool fill, ofDrawColor color);

// Clears the renderer to the list's background and draws its commands in order.
void ofDrawListOn(const ofDrawList& list, SDL_Renderer* renderer);
