// The one owner of the kit's state, and its reset for tests.
#include "state/ofKitState.h"

#include "ofKitTesting.h"

// Never destroyed: textures and sounds released by objects that outlive main still
// look their renderer and device up here.
ofKitState& ofKit()
{
    static auto& state = *new ofKitState();
    return state;
}

// The window and the sound device are closed first, so nothing they hold is lost
// with the state that knew of it.
void ofResetKit()
{
    ofSoundShutdown();
    ofStopGamepads(ofKit().gamepads);
    ofCloseWindow();
    ofKitState& state = ofKit();
    const ofKitCounters counters = state.counters;
    state = ofKitState{};
    state.counters = counters;
}
