// The window and the run loop. ofSetupOpenGL opens the window; ofRunApp owns the
// application, calls setup once, then per pass: events, draw, and a present
// only when the frame differs from the one on screen (see window/ofRunLoop.cpp).
#pragma once

#include <memory>
#include <string>

#include "ofBaseApp.h"

enum ofWindowMode { OF_WINDOW, OF_FULLSCREEN, OF_GAME_MODE };

// Opens the window and seeds ofRandom from the clock, or with N when the environment
// variable OF_RANDOM_SEED=N is set; either way the seed is logged. The window is titled
// with the executable's name written as words ("collection-bay" gives "Collection Bay")
// and takes "icon.png" from the data folder as its icon when there is one. Without a
// display it prints one line and exits with status 1.
void ofSetupOpenGL(int w, int h, ofWindowMode mode);

// Runs until Escape or the window's close button, then destroys the application.
// With the environment variable OF_MAX_FRAMES=N it also stops after N presented
// frames and logs "stopping after N frames" (benchmarks time a program to its
// first frame this way); frames equal to the one on screen are not presented.
int ofRunApp(ofBaseApp* app);

// The surface the frame is shown on: the window's drawing area (a page's room for the
// game) in points, which a browser calls CSS pixels, and how many physical pixels one
// point takes. All zero before the window opens.
struct ofSurface {
    int width = 0;
    int height = 0;
    double density = 1.0;
};

// Read when the application lays out, and again in windowResized: the kit calls it
// whenever the surface changes size or density (a resize, a rotation, full screen).
ofSurface ofGetSurface();

// Asks the kit to lay out a frame of w x h logical pixels, scaled uniformly into the
// surface and centred; ofGetWidth()/ofGetHeight() report it from then on, and text is
// drawn at the physical size. 0 x 0 gives back the kit's own choice: the size the
// window was opened with, shown as the window and full screen show it.
void ofSetFrameSize(int w, int h);
int ofRunApp(std::shared_ptr<ofBaseApp> app);
