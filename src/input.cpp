// The player's presses: keys, mouse buttons and gamepad buttons turned into calls of the
// turn engine, and the music and the narration switched. A press is tested against the
// targets the last frame recorded when it was fitted; nothing here lays out or draws.
#include <algorithm>
#include <cctype>

#include "layout.h"
#include "narration.h"
#include "ofApp.h"

namespace {

// The slot number (from 1) of the first rectangle strictly containing the point, or 0.
int slotAt(const std::vector<ofRectangle>& slotRects, int x, int y)
{
    for (size_t i = 0; i < slotRects.size(); i++) {
        if (slotRects[i].inside(static_cast<float>(x), static_cast<float>(y)))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// A player who cannot see the white frame hears where it went.
void tellSelection(const ofApp& app)
{
    const bool onTurnButton = app.gamepadSelection == ofApp::turnButtonSelection;
    ofSpeak(onTurnButton ? turnButtonNarration(app) : slotNarration(app, app.gamepadSelection));
}

void toggleMusic(ofSoundPlayer& music)
{
    if (music.isPlaying())
        music.stop();
    else
        music.play();   // from the beginning, looping as set at start
}

// Heard either way: "off" is said before narration stops.
void toggleNarration()
{
    if (ofGetNarration()) {
        ofSpeak("Narration off");
        ofSetNarration(false);
    } else {
        ofSetNarration(true);
        ofSpeak("Narration on");
    }
}

}  // namespace

// Every move is told as it is made (narration.h); with narration off the kit says nothing.
void ofApp::tellMove()
{
    ofSpeak(moveNarration(*this));
    showControls();
}

void ofApp::showControls() const
{
    ofSetControls(controlsOf(*this, music.isPlaying()));
}

void ofApp::keyPressed(int key)
{
    ejectNotice.clear();
    gamepadInUse = false;
    if (key >= '1' && key < '1' + storageSlotCount) {
        storeAlien(key - '0');
        tellMove();
    } else if (key == '9') {
        travelOn();
        tellMove();
    } else if (key == throwAwayKey) {
        throwAwayAlien();
        tellMove();
    } else if (key == musicKey || key == std::toupper(musicKey)) {
        toggleMusic(music);
        ofSpeak(musicNarration(music.isPlaying()));
        showControls();
    } else if (key == readAllKey || key == std::toupper(readAllKey)) {
        ofSpeak(frameNarration(*this));
    } else if (key == narrationKey || key == std::toupper(narrationKey)) {
        toggleNarration();
    }
}

// Three independent tests, in this order; a point in several areas triggers each. Before
// the first frame nothing has a place, so no press reaches anything. The compact frame
// has no separate New Game area: its turn button says "New Game" there.
void ofApp::mousePressed(int x, int y, int /*button*/)
{
    ejectNotice.clear();
    gamepadInUse = false;
    bool moved = false;
    int slot = slotAt(slotRects, x, y);
    if (slot > 0) {
        storeAlien(slot);
        moved = true;
    }
    if (turnButtonRect && turnButtonContains(*turnButtonRect, x, y)) {
        travelOn();
        moved = true;
    }
    // Checked on the state the first two tests left behind.
    if (newGameRect && isJourneyOver() && newGameRect->inside(static_cast<float>(x), static_cast<float>(y))) {
        newGame();
        moved = true;
    }
    if (moved)
        tellMove();
}

// Left and right walk the selection, A acts on it; the other buttons are keys: B is '9',
// X is '0', Back is 'm'. On the end screen every one of A, B, X and Start begins a new
// journey, as the keys do.
void ofApp::gamepadPressed(int button)
{
    switch (button) {
    case OF_GAMEPAD_LEFT:
        gamepadSelection = std::max(1, gamepadSelection - 1);
        tellSelection(*this);
        break;
    case OF_GAMEPAD_RIGHT:
        gamepadSelection = std::min(turnButtonSelection, gamepadSelection + 1);
        tellSelection(*this);
        break;
    case OF_GAMEPAD_A: keyPressed(gamepadSelection == turnButtonSelection ? '9' : '0' + gamepadSelection); break;
    case OF_GAMEPAD_B: keyPressed('9'); break;
    case OF_GAMEPAD_X: keyPressed(throwAwayKey); break;
    case OF_GAMEPAD_BACK: keyPressed(musicKey); break;
    case OF_GAMEPAD_START:
        if (isJourneyOver())
            keyPressed('9');
        break;
    default: break;
    }
    gamepadInUse = true;
}
