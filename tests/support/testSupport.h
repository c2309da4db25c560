// Helpers shared by the test programs: the real content folder, a scratch folder,
// and a capture of the kit's log lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ofLog.h"

namespace testing_support {

// The repository's data folder; also made the kit's data root.
std::string useRealData();

// A fresh empty folder under the system's temporary directory, removed on destruction.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    int countContaining(const std::string& text) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace testing_support
