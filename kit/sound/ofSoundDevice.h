// Internal to the kit: what the sound floor remembers between calls, its part of the
// kit's state (state/ofKitState.h gathers the parts). Which player holds the mixer's one
// music stream, and the players waiting for leave to sound.
#pragma once

#include "base/ofInside.h"

#include <vector>

#include "ofSoundPlayer.h"

struct ofSoundDevice {
    bool open = false;
    std::vector<ofSoundPlayer::Impl*> streamedPlayers;   // released at shutdown
    const ofSoundPlayer::Impl* streamOwner = nullptr;     // the player that last played the music stream
    // A web page may not make a sound before the player's first key, click or touch,
    // and may still be downloading a sound file: until both allow it, a player keeps
    // its load (and whether it was asked to play) and carries them out later.
    bool waitingForGesture = false;
    // A window's game waits for its first frame too: opening the device and the music's
    // decoder would only hold that frame back, and nobody hears the difference.
    bool waitingForFirstFrame = false;
    std::vector<ofSoundPlayer::Impl*> deferredPlayers;
};

ofSoundDevice& ofSoundKit();

// The page's rule: no sound device until the first gesture (ofSoundGestureSeen).
void ofSoundWaitForGesture();
void ofSoundGestureSeen();
// The window's rule: no sound device until its first frame is on screen.
void ofSoundWaitForFirstFrame();
void ofSoundFirstFrameShown();
// Carries out the deferred loads whose wait is over, and starts those asked to play;
// a load that fails then logs the line it would have logged at once.
void ofSoundResumeDeferred();
