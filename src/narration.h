// The game told in words, for players who do not see the frame: what the last move did
// and where the journey stands, the whole frame on request, and the names of the
// controls a page offers in the frame's place. Pure functions of the game's state:
// nothing here speaks, and the frame's pixels know nothing of it.
#pragma once

#include <string>
#include <vector>

#include "ofSpeech.h"

class ofApp;

// After a move, or at a journey's start: what the move did, the eject notice, the turn,
// the star system, the waiting alien, the four scores, and on the end screen every
// WINNER. "Stored Korr (3) in slot 2, ejecting Zib. Ejecting item from Storage 2 to
// make space... Game Turn 4 of 8. ..."
std::string moveNarration(const ofApp& app);

// Everything the frame shows, every slot with what it holds among it.
std::string frameNarration(const ofApp& app);

// "Slot 2: Korr (3)", or "Slot 2: Empty"; slot counted from 1.
std::string slotNarration(const ofApp& app, int slot);

// "Next Turn", or "New Game" on the end screen, as the turn button's caption reads.
std::string turnButtonNarration(const ofApp& app);

// The controls a player can choose without the frame, named for what they hold or do
// now, each pressing the key that does it: the slots, the turn button, Throw away, the
// music (a switch, on while it plays) and reading everything aloud.
std::vector<ofControl> controlsOf(const ofApp& app, bool musicOn);

// Said when the music is switched.
std::string musicNarration(bool musicOn);
