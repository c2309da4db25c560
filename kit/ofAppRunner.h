// The window and the run loop. ofSetupOpenGL opens the window; ofRunApp owns the
// application, calls setup once, then per pass: events, update, draw, and a present
// only when the frame differs from the one on screen (see ofAppRunner.cpp).
#pragma once

#include <memory>

#include "ofBaseApp.h"

enum ofWindowMode { OF_WINDOW, OF_FULLSCREEN, OF_GAME_MODE };

// Opens the window (titled with the executable's name) and seeds ofRandom from the
// clock. Without a display it prints one line and exits with status 1.
void ofSetupOpenGL(int w, int h, ofWindowMode mode);

// Runs until Escape or the window's close button, then destroys the application.
// With the environment variable OF_MAX_FRAMES=N it also stops after N presented
// frames and logs "stopping after N frames" (benchmarks time a program to its
// first frame this way); frames equal to the one on screen are not presented.
int ofRunApp(ofBaseApp* app);
int ofRunApp(std::shared_ptr<ofBaseApp> app);
