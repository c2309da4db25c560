// Internal to the kit, Linux only: whether the desktop reports a running screen reader.
// A screen reader (Orca) sets ScreenReaderEnabled on the accessibility bus's status object
// (org.a11y.Bus, /org/a11y/bus, org.a11y.Status) on the session bus.
#pragma once

#include "base/ofInside.h"

// Asks the session bus once, waiting a quarter of a second at most; false, with one
// notice in the log, where there is no bus, no accessibility bus or no answer in time.
bool ofScreenReaderRunning();
