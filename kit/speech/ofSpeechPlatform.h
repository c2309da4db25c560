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

// Shows the game's controls where the platform has controls of its own: the page's, in
// a browser (speech/ofSpeechWeb.cpp); a desktop's window has none
// (speech/ofSpeechNoControls.cpp). Each control is its key in decimal, its switch ('1'
// on, '0' off, '-' none) and its name, the three parted by '\x1f' and each control
// ended by '\x1e'.
void ofSpeechPlatformShowControls(const std::string& packedControls);
