// Where the Windows desktop differs from Linux's: the program's name, one video driver,
// and a window manager that always runs.
#include "window/ofPlatform.h"

#include <windows.h>

#include <filesystem>

#include "base/ofPath.h"

namespace {

// The module's own file name, grown until it fits: paths may pass MAX_PATH.
std::filesystem::path executablePath()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);
    }
}

}  // namespace

// Windows runs a program by its suffix; the name a person gave it is the stem.
std::string ofPlatformProgramName()
{
    std::filesystem::path name = executablePath().filename();
    const std::wstring suffix = name.extension().wstring();
    if (CompareStringOrdinal(suffix.c_str(), -1, L".exe", -1, TRUE) == CSTR_EQUAL)
        name = name.stem();
    const std::string text = ofUtf8FromPath(name);
    return text.empty() ? "app" : text;
}

std::string ofDesktopVideoDrivers()
{
    return "windows";
}

bool ofRunsNoWindowManager(SDL_Window*)
{
    return false;
}
