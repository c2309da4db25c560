// File stamps and the settle rule, shared by the picture and font loaders.
#include "base/ofFileStamp.h"

#include "base/ofPath.h"

#include <chrono>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The coarsest timestamps a game's files meet: FAT keeps write times to two seconds,
// and other file systems to one second or to the kernel's clock tick.
constexpr auto kTimestampGranularity = std::chrono::seconds(2);

}  // namespace

// file_size fails for what is missing or not a regular file. The size is read before
// the time, so a file replaced between the two shows the newer time, never an older one.
std::optional<ofFileStamp> ofFileStampOf(const std::string& path)
{
    std::error_code error;
    const fs::path file = ofPathFromUtf8(path);
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        return std::nullopt;
    const ofFileTime lastWrite = fs::last_write_time(file, error);
    if (error)
        return std::nullopt;
    return ofFileStamp{size, lastWrite};
}

ofFileTime ofFileClockNow()
{
    return ofFileTime::clock::now();
}

bool ofStampIsSettled(const ofFileStamp& stamp, ofFileTime readAt)
{
    return readAt - stamp.lastWrite > kTimestampGranularity;
}
