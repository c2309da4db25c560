// Internal to the kit: everything the kit remembers between calls, gathered from the
// floors below, each of which owns its part and is the only one to read and write it:
// the ground's data folders, log sink and random generator (base/ofBaseState.h), the
// render context (graphics/), the picture and font stores (image/, text/), the sound
// device (sound/), narration's switch and what it last said (speech/) and the window's
// loop, keys, gamepads and view (window/ofWindowState.h).
// ofResetKit gives tests a fresh kit by resetting every part. Numbers
// that name things (renderer generations, texture ids, sound device epochs) are kept
// outside the parts and never handed out twice, not even across a reset, as objects
// made before it may still hold old ones.
#pragma once

#include "base/ofBaseState.h"
#include "graphics/ofRenderContext.h"
#include "image/ofImageCache.h"
#include "sound/ofSoundDevice.h"
#include "speech/ofSpeechState.h"
#include "text/ofFontStore.h"
#include "window/ofWindowState.h"

struct ofKitState {
    ofBaseState& base;
    ofRenderContext& render;    // the window, drawing targets, fill, background, recording
    ofImageStore& pictures;     // decoded files by path and stamp
    ofFontStore& fonts;         // loaded faces shared by file stamp and settings
    ofSoundDevice& sound;
    ofSpeechState& speech;      // narration's switch, asked of the platform again after a reset
    ofWindowState& window;
};

ofKitState ofKit();

// Puts the kit back as a fresh start leaves it: the window and the sound device are
// closed, the data folder, log sink, random generator, caches and drawing targets
// forgotten. Objects made before keep working; ids they hold are never handed out again.
void ofResetKit();
