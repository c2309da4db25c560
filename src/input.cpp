// The player's presses: keys, mouse buttons and gamepad buttons turned into calls of the
// turn engine, and the music switched. A press is tested against the targets the last
// frame recorded when it was fitted; nothing here lays out or draws.
#include <algorithm>
#include <cctype>

#include "layout.h"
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

void toggleMusic(ofSoundPlayer& music)
{
    if (music.isPlaying())
        music.stop();
    else
        music.play();   // from the beginning, looping as set at start
}

}  // namespace

void ofApp::keyPressed(int key)
{
    ejectNotice.clear();
    gamepadInUse = false;
    if (key >= '1' && key < '1' + storageSlotCount) {
        storeAlien(key - '0');
    } else if (key == '9') {
        nextStarSystem();
    } else if (key == throwAwayKey) {
        if (!collectionBay.empty())
            collectionBay.pop_back();
        nextStarSystem();
    } else if (key == musicKey || key == std::toupper(musicKey)) {
        toggleMusic(music);
    }
}

// Three independent tests, in this order; a point in several areas triggers each. Before
// the first frame nothing has a place, so no press reaches anything. The compact frame
// has no separate New Game area: its turn button says "New Game" there.
void ofApp::mousePressed(int x, int y, int /*button*/)
{
    ejectNotice.clear();
    gamepadInUse = false;
    int slot = slotAt(slotRects, x, y);
    if (slot > 0)
        storeAlien(slot);
    if (turnButtonRect && turnButtonContains(*turnButtonRect, x, y))
        nextStarSystem();
    // Checked on the state the first two tests left behind.
    if (newGameRect && isJourneyOver() && newGameRect->inside(static_cast<float>(x), static_cast<float>(y)))
        newGame();
}

// Left and right walk the selection, A acts on it; the other buttons are keys: B is '9',
// X is '0', Back is 'm'. On the end screen every one of A, B, X and Start begins a new
// journey, as the keys do.
void ofApp::gamepadPressed(int button)
{
    switch (button) {
    case OF_GAMEPAD_LEFT: gamepadSelection = std::max(1, gamepadSelection - 1); break;
    case OF_GAMEPAD_RIGHT: gamepadSelection = std::min(turnButtonSelection, gamepadSelection + 1); break;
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
