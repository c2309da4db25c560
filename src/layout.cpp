#include "layout.h"

TurnButton turnButtonGeometry(int windowWidth, int windowHeight, int slotCount, float smallLineHeight)
{
    int size = windowWidth / (slotCount - 1);
    int labelBaseline = static_cast<int>(windowHeight * 0.6);
    // The line height is a float, so the subtraction is single precision.
    int top = static_cast<int>(static_cast<float>(labelBaseline - size) - smallLineHeight);
    return {windowWidth - size, top, size};
}
