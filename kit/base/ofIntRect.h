// Internal to the kit: a rectangle of whole pixels, of a texture or of a screen. Where
// things are drawn is an ofRectangle, in logical pixels that may fall between physical ones.
#pragma once

#include "base/ofInside.h"

struct ofIntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ofIntRect&) const = default;
};
