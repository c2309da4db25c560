// Internal to the kit: the run loop as three calls, so that a desktop loop and a
// browser's animation frames share one step. Begin calls the application's setup;
// each step handles the queued events, runs draw into a draw list, and presents the
// frame only when it differs from the one on screen; end destroys the application and
// closes the sound device and the window.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/ofDrawList.h"
#include "ofBaseApp.h"

// What the loop remembers between steps, kept in the kit's one state.
struct ofRunLoop {
    std::shared_ptr<ofBaseApp> app;
    ofDrawList onScreen;         // what the window shows; its owners are already released
    ofDrawList next;             // the frame just recorded
    bool running = false;
    bool mustRedraw = true;      // the window's pixels are owed whatever the list says
    bool busy = true;            // the last step handled events or showed a new frame
    bool changed = false;        // the last step showed a frame different from the one before
    bool headless = false;       // a video driver with no input to wait for
    double stepStart = 0;        // seconds on the kit's clock
    long framesPresented = 0;
    long maxFrames = 0;          // OF_MAX_FRAMES; 0 for no limit
    bool pageSleeping = false;   // web: no animation frames until an event
};

// False, logged, when there is no window to run in.
bool ofLoopBegin(std::shared_ptr<ofBaseApp> app);
// One step; false once the loop has stopped (Escape, the close button, OF_MAX_FRAMES).
bool ofLoopStep();
// How long the loop may sleep before its next step unless an event comes first:
// 0 while frames change or the window owes its pixels.
int ofLoopIdleMs();
void ofLoopEnd();
