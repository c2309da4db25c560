// Narration for players who do not see the frame: the game hands the kit short texts
// that say what just happened, and the kit gives them to whatever speaks on this
// platform (a desktop's speech service; the page's live region in a browser). Nothing
// here ever waits for speech to finish, and a platform with no voice simply says nothing.
#pragma once

#include <string>
#include <vector>

// Says the text now, cutting off whatever is still being said. Nothing while narration
// is off. Texts are bounded by the kit before they reach a voice.
void ofSpeak(const std::string& text);

// Narration on or off. Where the platform reports a running screen reader it starts on.
void ofSetNarration(bool on);
bool ofGetNarration();

// One of the game's controls as a player chooses it without seeing the frame: the key it
// presses, and what it is called now ("Slot 2: Quiki'Xit (6)"). A switch also says
// whether it is on.
enum class ofControlSwitch { none, on, off };

struct ofControl {
    int key;                 // a printable key, as keyPressed receives it
    std::string name;
    ofControlSwitch state = ofControlSwitch::none;
};

// Where the platform shows controls of its own beside the frame (the page's buttons in
// a browser), it shows these, each named so and pressing its key; a desktop's window
// has none and shows nothing. Names are bounded as spoken texts are. The game calls it
// whenever a name or a switch may have changed; the same list again costs nothing.
void ofSetControls(const std::vector<ofControl>& controls);
