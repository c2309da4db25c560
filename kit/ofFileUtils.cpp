// Where the data folder is, whole-file reads and the line rule of text lists.
// The default data folder comes from the executable's own path, never from the
// working directory, so the game finds its files wherever it is started from.
#include "ofFileUtils.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// "data" beside the running executable, with symlinks to it already resolved; a
// relative "data" only where the platform cannot say where the executable is.
std::string defaultDataRoot()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return "data";
    fs::path folder(base);
    SDL_free(base);
    return (folder.parent_path() / "data").string();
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

// Text and binary reads are the same: no line-end translation either way.
ofBuffer ofBufferFromFile(const std::string& path, bool /*binary*/)
{
    return ofBufferFromResolvedPath(ofToDataPath(path));
}

ofBuffer ofBufferFromResolvedPath(const std::string& resolvedPath)
{
    // A folder opens like a file on some systems and would only fail while reading.
    if (!isRegularFile(resolvedPath))
        return {};
    size_t size = 0;
    void* bytes = SDL_LoadFile(resolvedPath.c_str(), &size);
    if (!bytes)
        return {};
    ofBuffer buffer(std::string(static_cast<const char*>(bytes), size));
    SDL_free(bytes);
    return buffer;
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
