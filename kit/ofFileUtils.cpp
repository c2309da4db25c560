// Where the data folder is, whole-file reads and the line rule of text lists.
// The default data folder comes from the executable's own path, never from the
// working directory, so the game finds its files wherever it is started from.
#include "ofFileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// "data" beside the running executable; the kernel's link already has symlinks resolved.
std::string defaultDataRoot()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || executable.empty())
        return "data";
    return (executable.parent_path() / "data").string();
}

std::string& customDataRoot()
{
    static std::string root;
    return root;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

void ofSetDataPathRoot(const std::string& root)
{
    customDataRoot() = root;
}

std::string ofGetDataPathRoot()
{
    static const std::string defaultRoot = defaultDataRoot();
    return customDataRoot().empty() ? defaultRoot : customDataRoot();
}

std::string ofToDataPath(const std::string& path)
{
    if (fs::path(path).is_absolute())
        return path;
    return ofGetDataPathRoot() + "/" + path;
}

// Text and binary reads are the same on this platform: no line-end translation either way.
ofBuffer ofBufferFromFile(const std::string& path, bool /*binary*/)
{
    std::string resolved = ofToDataPath(path);
    if (!isRegularFile(resolved))
        return {};
    std::ifstream in(resolved, std::ios::binary);
    if (!in)
        return {};
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return {};
    return ofBuffer(std::move(bytes));
}

std::vector<std::string> ofBuffer::getLines() const
{
    std::vector<std::string> lines;
    const size_t length = bytes_.size();
    size_t start = 0;
    while (start < length) {
        size_t end = bytes_.find('\n', start);
        if (end == std::string::npos)
            end = length;
        size_t lineEnd = end;
        // One CR before the ending LF (or at the very end of the file) belongs to the line end.
        if (lineEnd > start && bytes_[lineEnd - 1] == '\r')
            --lineEnd;
        lines.emplace_back(bytes_, start, lineEnd - start);
        start = end + 1;
    }
    return lines;
}
