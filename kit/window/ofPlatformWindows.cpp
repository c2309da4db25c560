// Where the Windows desktop differs from Linux's: one video driver, and a window
// manager that always runs.
#include "window/ofPlatform.h"

std::string ofDesktopVideoDrivers()
{
    return "windows";
}

bool ofRunsNoWindowManager(SDL_Window*)
{
    return false;
}
