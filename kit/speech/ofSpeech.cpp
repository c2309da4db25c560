// Narration's one switch and the bound on what reaches a voice. Knows nothing of the
// voices themselves: those are behind speech/ofSpeechPlatform.h.
#include "ofSpeech.h"

#include "speech/ofSpeechPlatform.h"

namespace {

struct Narration {
    bool decided = false;
    bool on = false;
};

Narration& narration() {
    static Narration state;
    if (!state.decided) {
        state.decided = true;
        state.on = ofSpeechPlatformStartsOn();
    }
    return state;
}

}  // namespace

void ofSpeak(const std::string& text) {
    if (narration().on) ofSpeechPlatformSay(text);
}

void ofSetNarration(bool on) {
    narration().on = on;
}

bool ofGetNarration() {
    return narration().on;
}
