// The window floor's part of the kit's state.
#include "window/ofWindowState.h"

// Never destroyed, as every part of the kit's state.
ofWindowState& ofWindowKit()
{
    static auto& state = *new ofWindowState();
    return state;
}
