// Where a Linux desktop differs from Windows': the program's name, the video drivers SDL
// may try, and whether a window manager runs on the window's display. A file of its own also because
// it speaks to the X server through Xlib, whose headers define names (None, Window,
// Status) that would collide with the rest of the kit.
#include "window/ofPlatform.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <filesystem>
#include <system_error>

#include "base/ofPath.h"

namespace {

bool isSet(const char* variable)
{
    const char* value = SDL_getenv(variable);
    return value && *value;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// A window manager that follows the desktop conventions names its check window on the
// root window; the property outlives a window manager that crashed, which costs only the
// wait for borders that never come.
bool x11WindowManagerRuns(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &remaining, &value);
    const bool named = status == Success && type == XA_WINDOW && count == 1;
    if (value)
        XFree(value);
    return named;
}
#endif

}  // namespace

// SDL tells the executable's folder but not its name, which the kernel keeps as a link.
std::string ofPlatformProgramName()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string name = error ? std::string() : ofUtf8FromPath(path.filename());
    return name.empty() ? "app" : name;
}

// Only drivers that show a window count: SDL would otherwise fall back to its offscreen
// driver and run unseen. Wayland is tried only when its socket is named, as libwayland
// complains on stderr otherwise.
std::string ofDesktopVideoDrivers()
{
    std::string drivers;
    if (isSet("DISPLAY"))
        drivers += "x11,";
    if (isSet("WAYLAND_DISPLAY"))
        drivers += "wayland,";
    return drivers + "KMSDRM";
}

// Elsewhere (Wayland, KMSDRM) SDL answers a question about borders at once, so asking
// costs nothing, and carries out full screen itself.
bool ofRunsNoWindowManager(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        return !x11WindowManagerRuns(info.info.x11.display);
#endif
    (void)window;
    return false;
}
