// An offscreen drawing target on the software renderer, for drawing frames with no
// window and no display: tests, tools and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ofCanvas {
public:
    // Makes the canvas the current drawing target; ofGetWidth/ofGetHeight report its size.
    ofCanvas(int w, int h);
    ~ofCanvas();
    ofCanvas(const ofCanvas&) = delete;
    ofCanvas& operator=(const ofCanvas&) = delete;

    // Clears to the kit's background grey (60, 60, 60), as the run loop does each frame.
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
};
