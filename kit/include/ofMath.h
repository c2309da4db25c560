// Random numbers for game rules.
#pragma once

#include <cstdint>

// A float spread evenly over [lo, hi): never hi, and never lo when lo is negative,
// so that truncating random(-3, 3) toward zero gives -2..2 only.
float ofRandom(float lo, float hi);

// Reseeds the generator; the run loop seeds it from the clock once at window creation.
void ofSeedRandom(uint32_t seed);
void ofSeedRandomFromClock();
