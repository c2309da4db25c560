// Internal to the kit: what the window floor remembers between calls, its part of the
// kit's state (state/ofKitState.h gathers the parts).
#pragma once

#include "ofAppRunner.h"
#include "window/ofGamepad.h"
#include "window/ofKeyboard.h"
#include "window/ofRunLoop.h"
#include "window/ofWindowView.h"

struct ofWindowState {
    ofRunLoop loop;             // the application, the frame on screen and the one recorded
    ofKeyboard keyboard;        // the run loop's: what the last key down promised
    ofWindowKeys windowKeys;    // F11 and Alt+Enter, which the kit keeps for itself
    ofGamepads gamepads;        // the controllers plugged in, once the first frame is shown
    ofViewState view;           // how the window shows the frame, and where it was before full screen
    bool defaultIconOwed = false;   // the window's default icon, set once its first frame is shown
    ofInputKind lastInput = OF_INPUT_KEYS_AND_MOUSE;   // what the player pressed, tapped or pushed last
};

ofWindowState& ofWindowKit();
