// Internal to the kit: what a file looked like when it was read (its size and last
// write time), and the one rule for when a cached read of a file may be trusted from
// its stamp alone. Portable: std::filesystem only, no platform call.
#pragma once

#include "base/ofInside.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

using ofFileTime = std::filesystem::file_time_type;

struct ofFileStamp {
    std::uintmax_t size = 0;
    ofFileTime lastWrite{};
    bool operator==(const ofFileStamp&) const = default;
    // Spelled out: the web's C++ library cannot yet default a three-way comparison of times.
    bool operator<(const ofFileStamp& other) const
    {
        return std::tie(size, lastWrite) < std::tie(other.size, other.lastWrite);
    }
};

// The stamp of a regular file now; none when it is missing or not a regular file.
std::optional<ofFileStamp> ofFileStampOf(const std::string& path);

// Now, on the clock file times are kept in, so the two can be compared.
ofFileTime ofFileClockNow();

// Whether a read that began at readAt, of a file stamped so, is still what the file
// holds whenever it shows the same stamp again. A file written within the file
// system's timestamp granularity before the read could be rewritten after it and keep
// its stamp; such a young read must be confirmed by the file's bytes instead.
bool ofStampIsSettled(const ofFileStamp& stamp, ofFileTime readAt);
