// An axis-aligned rectangle in logical pixels, top-left corner plus size: what the game
// hit-tests and where the kit draws.
#pragma once

struct ofRectangle {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    ofRectangle() = default;
    ofRectangle(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    float getWidth() const { return width; }
    float getHeight() const { return height; }
    float getLeft() const { return width < 0 ? x + width : x; }
    float getRight() const { return width < 0 ? x : x + width; }
    float getTop() const { return height < 0 ? y + height : y; }
    float getBottom() const { return height < 0 ? y : y + height; }

    bool operator==(const ofRectangle&) const = default;

    // Strict: a point on an edge is outside, so neighbouring rectangles that
    // share an edge never both claim a click on it.
    bool inside(float px, float py) const
    {
        return px > getLeft() && px < getRight() && py > getTop() && py < getBottom();
    }
};
