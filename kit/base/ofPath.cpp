// Paths between UTF-8 and the system's own form.
#include "base/ofPath.h"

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

bool ofIsRegularFile(const std::string& utf8)
{
    std::error_code error;
    return fs::is_regular_file(ofPathFromUtf8(utf8), error);
}
