// Paths between UTF-8 and the system's own form, and the running program's name: the
// only place in the kit that asks the system for it, each system its own way.
#include "base/ofPath.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <system_error>

namespace fs = std::filesystem;

fs::path ofPathFromUtf8(const std::string& utf8)
{
    try {
        return fs::path(std::u8string(utf8.begin(), utf8.end()));
    } catch (const std::exception&) {
        return {};
    }
}

std::string ofUtf8FromPath(const fs::path& path)
{
    try {
        const std::u8string utf8 = path.u8string();
        return std::string(utf8.begin(), utf8.end());
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

#ifdef _WIN32
// The module's own file name, grown until it fits: paths may pass MAX_PATH.
fs::path executablePath()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name);
        }
        name.resize(name.size() * 2);
    }
}
#else
// SDL tells the executable's folder but not its name, which the kernel keeps as a link.
fs::path executablePath()
{
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}
#endif

}  // namespace

std::string ofExecutableName()
{
    fs::path name = executablePath().filename();
#ifdef _WIN32
    // Windows runs a program by its suffix; the name a person gave it is the stem.
    std::wstring suffix = name.extension().wstring();
    if (CompareStringOrdinal(suffix.c_str(), -1, L".exe", -1, TRUE) == CSTR_EQUAL)
        name = name.stem();
#endif
    const std::string text = ofUtf8FromPath(name);
    return text.empty() ? "app" : text;
}
