// An offscreen drawing target on the software renderer, for drawing frames with no
// window and no display: tests, tools and benchmarks. While it lives it is where
// drawing goes; when it dies, the target it replaced comes back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
