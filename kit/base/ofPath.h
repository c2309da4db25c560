// Internal to the kit: the one crossing between the kit's strings, which are UTF-8,
// and std::filesystem paths. A path made straight from a std::string reads it in the
// system's narrow code page, which on Windows is not UTF-8: a folder named "Spiel Ü"
// would not be found. These go through char8_t, and never throw: text that is no
// valid UTF-8 (or a path that is no valid UTF-16) gives an empty result, which names
// no file.
#pragma once

#include "base/ofInside.h"

#include <filesystem>
#include <string>

std::filesystem::path ofPathFromUtf8(const std::string& utf8);
std::string ofUtf8FromPath(const std::filesystem::path& path);

// Whether a file is there to be read: a folder opens like a file on some systems and
// would fail only inside a reader or a decoder.
bool ofIsRegularFile(const std::string& utf8);
