// The ground floor's part of the kit's state.
#include "base/ofBaseState.h"

// Never destroyed, as every part of the kit's state: objects that outlive main may
// still log or look a file up.
ofBaseState& ofBaseKit()
{
    static auto& state = *new ofBaseState();
    return state;
}
