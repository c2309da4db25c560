// The kit's clock: SDL's performance counter, which needs no SDL_Init.
#include "base/ofClock.h"

#include <SDL.h>

double ofClockSeconds()
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}
