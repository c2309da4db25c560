// Narration for players who do not see the frame: the game hands the kit short texts
// that say what just happened, and the kit gives them to whatever speaks on this
// platform (a desktop's speech service; the page's live region in a browser). Nothing
// here ever waits for speech to finish, and a platform with no voice simply says nothing.
#pragma once

#include <string>

// Says the text now, cutting off whatever is still being said. Nothing while narration
// is off. Texts are bounded by the kit before they reach a voice.
void ofSpeak(const std::string& text);

// Narration on or off. Where the platform reports a running screen reader it starts on.
void ofSetNarration(bool on);
bool ofGetNarration();
