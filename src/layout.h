// Screen geometry shared by drawing and hit testing, computed from the window size
// each time. Integer divisions and truncations are toward zero, as C++ does them.
#pragma once

struct TurnButton {
    int x;      // left edge; the right edge is the window's right edge
    int y;      // top edge
    int size;   // side of the square
};

TurnButton turnButtonGeometry(int windowWidth, int windowHeight, int slotCount, float smallLineHeight);
