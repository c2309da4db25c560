// Internal to the kit: what the sound side remembers between calls, kept in the kit's
// one state (base/ofKitState.h). Which channels are given out, and which player holds
// the mixer's one music stream.
#pragma once

#include <vector>

#include "ofSoundPlayer.h"

struct ofSoundDevice {
    bool open = false;
    int channelsHanded = 0;          // channels 0 .. channelsHanded-1 have been given out
    std::vector<int> freeChannels;   // given back by unloaded players
    std::vector<ofSoundPlayer::Impl*> streamedPlayers;   // released at shutdown
    const ofSoundPlayer::Impl* streamOwner = nullptr;     // the player that last played the music stream
};
