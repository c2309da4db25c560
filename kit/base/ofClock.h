// Internal to the kit: the one clock the kit reads, monotonic and fine-grained.
#pragma once

#include "base/ofInside.h"

// Seconds since some fixed moment; only differences mean anything.
double ofClockSeconds();
