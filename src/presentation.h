// Drawing a frame: free functions that read the game through a const ofApp and place
// everything by the frame's layout, designed or compact, made once per frame. What a
// frame must write (the click targets for presses, the pictures fitted to their drawn
// size) is done by the fit step before anything is drawn; drawing itself only reads.
#pragma once

#include <string>
#include <vector>

#include "layout.h"
#include "ofAppRunner.h"

class ofApp;
class ofTrueTypeFont;

CompactTextMeasures compactTextMeasures(const ofApp& app);

// The compact header's lines at a width, each `top` below the header's top and `x` from
// its left; every row kept for a longer text (a notice, a name, another input's help) is
// in its height, which is the same from turn to turn and whatever the input.
struct CompactHeaderLine {
    const ofTrueTypeFont* font;
    std::string text;
    int x;
    float top;
};
std::vector<CompactHeaderLine> compactHeaderLines(const ofApp& app, int width);
float compactHeaderHeight(const ofApp& app, int width);

// The compact layout of a frame of width x height laid out at `scale` points a pixel, in
// the arrangement layout.h chooses, with the header measured at the width it gives.
CompactLayout compactLayoutOf(const ofApp& app, int width, int height, double scale);
// The compact frame a surface gets: at the largest scale that holds everything, or below
// the scale floor as layout.h says.
FrameSize compactFrameFor(const ofApp& app, const ofSurface& surface);

// The fit step: slotRects, the turn button and the New Game area become the targets'; the
// slot pictures take slotPictureSide, the turn picture turnPictureSide (none when below 0).
void fitFrame(ofApp& app, ClickTargets targets, int slotPictureSide, int turnPictureSide);

// Both draw the pictures at the size they have: fit them first.
void drawDesignedFrame(const ofApp& app, const DesignedLayout& layout);
// The compact frame takes the text measures and the header's lines its layout was made
// with (compactTextMeasures, compactHeaderLines at the header's width).
void drawCompactFrame(const ofApp& app, const CompactLayout& layout, const CompactTextMeasures& text,
                      const std::vector<CompactHeaderLine>& header);
// The first line's baseline starts at (x, y); nothing on the end screen.
void drawCollectionBay(const ofApp& app, const DesignedLayout& layout, int x, int y);
void drawStorage(const ofApp& app, const DesignedLayout& layout);
void drawWinner(const ofApp& app, const DesignedLayout& layout);
