// Internal to the kit: everything the kit remembers between calls, in one struct with
// one group per concern. Each module reads and writes its own group; ofResetKit
// (ofKitTesting.h) gives tests a fresh kit. Numbers that name things (renderer
// generations, texture ids, sound device epochs) are never handed out twice, not even
// across a reset, as objects made before it may still hold old ones.
#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "graphics/ofRenderContext.h"
#include "image/ofImageCache.h"
#include "ofLog.h"
#include "sound/ofSoundDevice.h"
#include "text/ofFontStore.h"
#include "window/ofGamepad.h"
#include "window/ofKeyboard.h"
#include "window/ofRunLoop.h"
#include "window/ofWindowView.h"

// Where the data folder is: set by a test or tool, set by an installed program, or
// "data" beside the executable (worked out on first use).
struct ofDataFolders {
    std::string custom;
    std::string installed;
    std::string besideExecutable;
    std::set<std::string> onItsWay;   // resolved paths of files that arrive later (base/ofLateFiles.h)
};

struct ofKitCounters {
    uint64_t generation = 0;    // the last renderer generation handed out
    uint64_t textureId = 0;     // the last texture id handed out
    uint64_t soundEpoch = 1;    // the open sound device's; each shutdown moves it on
};

struct ofKitState {
    ofRenderContext render;     // the window, drawing targets, fill, background, recording
    ofRunLoop loop;             // the application, the frame on screen and the one recorded
    ofKeyboard keyboard;        // the run loop's: what the last key down promised
    ofWindowKeys windowKeys;    // F11 and Alt+Enter, which the kit keeps for itself
    ofGamepads gamepads;        // the controllers plugged in, once the first frame is shown
    ofViewState view;           // how the window shows the frame, and where it was before full screen
    bool defaultIconOwed = false;   // the window's default icon, set once its first frame is shown
    ofSoundDevice sound;
    ofImageStore pictures;      // decoded files by path and stamp
    ofFontStore fonts;          // loaded faces shared by file stamp and settings
    ofDataFolders dataFolders;
    ofLogSink logSink;          // empty: standard error
    std::mt19937 random{5489u};
    ofKitCounters counters;
};

ofKitState& ofKit();
