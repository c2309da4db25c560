// A desktop's window: the frame itself is where a player chooses, so the controls named
// for the page are shown nowhere.
#include "speech/ofSpeechPlatform.h"

void ofSpeechPlatformShowControls(const std::string&) {}
