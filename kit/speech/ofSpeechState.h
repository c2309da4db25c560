// Internal to the kit: what the speech floor remembers between calls, its part of the
// kit's state (state/ofKitState.h gathers the parts; ofResetKit resets them).
#pragma once

#include "base/ofInside.h"

#include <string>

struct ofSpeechState {
    bool decided = false;      // whether the platform has been asked if narration starts on
    bool on = false;
    std::string lastSaid;      // the last text handed to the voice, as bounded
    std::string controlsShown; // the controls last handed to the platform, packed as it takes them
};

ofSpeechState& ofSpeechKit();

// Whether the platform may be asked about narration and handed texts at all. A program
// that must do all its work on one thread turns it off: the voices work on threads of
// their own. Narration still goes on and off and bounds its texts. Outside the state
// ofResetKit resets, as it is the program's choice, not a game's.
bool& ofSpeechPlatformAllowed();
