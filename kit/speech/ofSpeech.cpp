// Narration's one switch, the bound on what reaches a voice and the controls handed to
// the platform. Knows nothing of the voices themselves: those are behind
// speech/ofSpeechPlatform.h.
#include "ofSpeech.h"

#include "speech/ofSpeechBound.h"
#include "speech/ofSpeechPlatform.h"
#include "speech/ofSpeechState.h"

namespace {

ofSpeechState& narration()
{
    ofSpeechState& state = ofSpeechKit();
    if (!state.decided) {
        state.decided = true;
        state.on = ofSpeechPlatformAllowed() && ofSpeechPlatformStartsOn();
    }
    return state;
}

char switchMark(ofControlSwitch state)
{
    return state == ofControlSwitch::on ? '1' : state == ofControlSwitch::off ? '0' : '-';
}

}  // namespace

ofSpeechState& ofSpeechKit()
{
    static ofSpeechState state;
    return state;
}

bool& ofSpeechPlatformAllowed()
{
    static bool allowed = true;
    return allowed;
}

void ofSpeak(const std::string& text)
{
    ofSpeechState& state = narration();
    if (!state.on)
        return;
    state.lastSaid = ofSpeechBounded(text);
    if (ofSpeechPlatformAllowed())
        ofSpeechPlatformSay(state.lastSaid);
}

void ofSetNarration(bool on)
{
    narration().on = on;
}

bool ofGetNarration()
{
    return narration().on;
}

// Bounded names hold no control characters, so two of them part the fields and the
// controls: key, switch and name.
void ofSetControls(const std::vector<ofControl>& controls)
{
    std::string packed;
    for (const ofControl& control : controls) {
        packed += std::to_string(control.key) + '\x1f' + switchMark(control.state) + '\x1f' +
                  ofSpeechBounded(control.name, ofMostControlNameCharacters) + '\x1e';
    }
    ofSpeechState& state = ofSpeechKit();
    if (packed == state.controlsShown)
        return;
    state.controlsShown = packed;
    ofSpeechPlatformShowControls(packed);
}
