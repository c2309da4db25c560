// A picture, JPEG or PNG whatever its name: pixels decoded on the CPU (RGBA, 8 bits a
// channel) in a block that copies share until one of them changes; the texture is made
// on the first draw of a block. Loading an unchanged file again, or resizing to a size
// seen before, finds the block made the last time instead of decoding or resampling anew.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ofImage {
public:
    ofImage();
    ~ofImage();
    ofImage(const ofImage& other);            // independent: changing one never changes the other
    ofImage& operator=(const ofImage& other);
    ofImage(ofImage&&) noexcept;
    ofImage& operator=(ofImage&&) noexcept;

    // Relative names are found in the data folder. On failure (every time) the picture
    // is left empty and the log gets: loadImage(): couldn't load image from "<path>"
    bool load(const std::string& filename);
    bool isAllocated() const;
    void clear();

    int getWidth() const;
    int getHeight() const;
    // RGBA of one pixel, for tests and tools; 0 outside the picture.
    uint32_t getColor(int x, int y) const;

    // Resamples the pixels to w x h (linear), always from the picture as it was loaded.
    // Does nothing when the picture already has that size, when it is empty, or when a
    // side is not positive: a picture is never thrown away by a degenerate size.
    void resize(int w, int h);

    // Draws at its own size with the top-left corner at (x, y).
    void draw(float x, float y) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
