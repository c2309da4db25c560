// What tests, tools and benchmarks may touch beyond the game's face (ofMain.h): an
// offscreen canvas to draw frames with no window, and the kit's insides that tests
// poke at directly, ofResetKit among them (state/ofKitState.h). A game never includes
// this header; its build cannot find it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ofLateFiles.h"
#include "graphics/ofDrawList.h"
#include "graphics/ofRenderContext.h"
#include "graphics/ofTextureSlot.h"
#include "image/ofImageCache.h"
#include "speech/ofSpeechBound.h"
#include "state/ofKitState.h"
#include "window/ofKeyboard.h"
#include "window/ofWindow.h"
#include "window/ofWindowFit.h"
#include "window/ofWindowView.h"

// An offscreen drawing target on the software renderer, for drawing frames with no
// window and no display. While it lives it is where drawing goes; when it dies, the
// target it replaced comes back.
class ofCanvas {
public:
    // Makes the canvas the current drawing target; ofGetWidth/ofGetHeight report its size.
    // Canvases may end in any order; drawing returns to the one made last that lives.
    ofCanvas(int w, int h);
    ~ofCanvas();
    ofCanvas(const ofCanvas&) = delete;
    ofCanvas& operator=(const ofCanvas&) = delete;

    // Clears to the kit's background colour (60, 60, 60), as the run loop does each frame.
    void beginFrame();

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA (red in the top byte) of one pixel of what has been drawn.
    uint32_t pixel(int x, int y) const;
    std::vector<uint32_t> pixels() const;
    bool savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    struct SDL_Surface* surface_;
    struct SDL_Renderer* renderer_;
    uint64_t generation_;   // of this canvas as a drawing target
};

// Keeps the kit's work on the calling thread: log lines are written as they come, and
// the platform's voice is neither asked whether a screen reader runs nor started
// (narration still turns on and off and bounds its texts). Called before anything else,
// by the fuzz targets: their coverage counts whatever any thread runs during an input,
// so a thread's timing would decide which inputs they keep.
void ofKeepKitOnOneThread();
