// A platform with no voice yet: narration starts off and says nothing.
#include "speech/ofSpeechPlatform.h"

bool ofSpeechPlatformStartsOn() {
    return false;
}

void ofSpeechPlatformSay(const std::string&) {}
