// Random numbers for game rules.
#pragma once

#include <cstdint>

// A float spread evenly over [lo, hi): never hi, and never lo when lo is negative,
// so that truncating random(-3, 3) toward zero gives -2..2 only.
float ofRandom(float lo, float hi);

// Reseeds the generator; the run loop seeds it once at window creation, from the clock
// or from OF_RANDOM_SEED (see ofSetupOpenGL).
void ofSeedRandom(uint32_t seed);
void ofSeedRandomFromClock();
