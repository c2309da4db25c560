// Internal to the kit: what a platform's voice must do for ofSpeech.h. One file per
// platform defines these (kit/CMakeLists.txt builds the one it needs). None may block:
// a voice that is slow, hung or gone costs the frame nothing.
#pragma once

#include "base/ofInside.h"

#include <string>

// Whether narration starts on (a screen reader reported running, or a platform whose
// announcements go to the player's own screen reader anyway).
bool ofSpeechPlatformStartsOn();
// Hands the text to the voice, interrupting what it is still saying.
void ofSpeechPlatformSay(const std::string& text);
