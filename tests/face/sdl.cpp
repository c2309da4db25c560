// Must not build: SDL stays behind the kit.
#include <SDL.h>

int sdlProbe() { return SDL_WasInit(0); }
