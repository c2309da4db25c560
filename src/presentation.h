// Drawing a frame: free functions that read the game through a const ofApp and place
// everything by the frame's layout, computed once per frame. What a frame must write
// (the slot squares for the mouse, the pictures fitted to their drawn size) is done
// by the fit steps before anything is drawn; drawing itself only reads.
#pragma once

#include "layout.h"

class ofApp;

// From the window's current size, the surface the game last heard of and the fonts'
// measures: the designed layout, or the compact one where the surface is too small.
FrameLayout frameLayoutOf(const ofApp& app);
CompactTextMeasures compactTextMeasures(const ofApp& app);

// slotRects become the layout's squares and each slot picture takes the square's size.
void fitStorageToLayout(ofApp& app, const FrameLayout& layout);
// The storage, and the turn picture resized to the button.
void fitFrameToLayout(ofApp& app, const FrameLayout& layout);

void drawFrame(const ofApp& app, const FrameLayout& layout);
// The first line's baseline starts at (x, y); nothing on the end screen.
void drawCollectionBayPanel(const ofApp& app, const FrameLayout& layout, int x, int y);
// Draws the pictures at the size they have: fit them first.
void drawStoragePanel(const ofApp& app, const FrameLayout& layout);
void drawWinnerLine(const ofApp& app, const FrameLayout& layout);
