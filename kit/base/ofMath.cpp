// One generator for the whole program, so a seed reproduces a whole journey.
#include "ofMath.h"

#include "base/ofBaseState.h"
#include "base/ofClock.h"

#include <cmath>
#include <random>
#include <string>

#include "ofLog.h"

namespace {

std::mt19937& generator()
{
    return ofBaseKit().random;
}

// Uniform on [0, 1): 24 random bits, exactly representable in a float.
float unitFloat()
{
    return static_cast<float>(generator()() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

float ofRandom(float lo, float hi)
{
    if (!(lo < hi))
        return lo;
    for (;;) {
        float value = lo + (hi - lo) * unitFloat();
        // Rounding can land on a bound; the callers' truncations rely on never seeing
        // hi, nor a negative lo.
        if (value >= hi)
            value = std::nextafter(hi, lo);
        if (lo < 0 && value <= lo)
            continue;
        return value;
    }
}

void ofSeedRandom(uint32_t seed)
{
    generator().seed(seed);
}

// The seed is logged: with it, and the player's presses, a journey can be replayed.
void ofSeedRandomFromClock()
{
    const auto ticks = static_cast<uint64_t>(ofClockSeconds() * 1e9);
    const auto seed = static_cast<uint32_t>(ticks ^ (ticks >> 32));
    generator().seed(seed);
    ofLogNotice("ofMath", "random seed " + std::to_string(seed) + " (from the clock)");
}
