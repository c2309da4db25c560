// Where the data folder is, whole-file reads and the line rule of text lists.
// The default data folder comes from the executable's own path, never from the
// working directory, so the game finds its files wherever it is started from.
#include "ofFileUtils.h"

#include <SDL.h>

#include "base/ofBaseState.h"
#include "base/ofContentBudget.h"
#include "base/ofPath.h"
#include "ofLog.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// "data" beside the running executable, with symlinks to it already resolved; a
// relative "data" only where the platform cannot say where the executable is.
std::string defaultDataRoot()
{
    char* base = SDL_GetBasePath();
    if (!base)
        return "data";
    const fs::path folder = ofPathFromUtf8(base);
    SDL_free(base);
    return ofUtf8FromPath(folder.parent_path() / "data");
}

ofDataFolders& folders()
{
    return ofBaseKit().dataFolders;
}

// Asked of the system once: the executable does not move while it runs.
const std::string& besideExecutable()
{
    std::string& root = folders().besideExecutable;
    if (root.empty())
        root = defaultDataRoot();
    return root;
}

// Said once for each folder looked for: without it every failed file's line names a
// folder that is not there, and none says that it is not.
void sayIfMissing(const std::string& root)
{
    ofDataFolders& data = folders();
    if (data.lookedAt == root)
        return;
    data.lookedAt = root;
    std::error_code error;
    if (fs::is_directory(ofPathFromUtf8(root), error))
        return;
    std::string where = "\"" + root + "\"";
    if (data.custom.empty() && root == data.installed)
        where = "\"" + besideExecutable() + "\", then " + where;
    ofLogError("ofFileUtils", "the data folder is missing: looked for " + where);
}

}  // namespace

void ofSetDataPathRoot(const std::string& root)
{
    folders().custom = root;
}

// A build tree (or a copied folder) keeps "data" beside the executable and wins;
// only without it is the installed folder used.
void ofSetDataPathFromExecutable(const std::string& relativeFolder)
{
    folders().installed.clear();
    const fs::path relative = ofPathFromUtf8(relativeFolder);
    if (relative.is_absolute()) {
        ofLogError("ofFileUtils", "ofSetDataPathFromExecutable(): \"" + relativeFolder + "\" is not relative");
        return;
    }
    const fs::path beside = ofPathFromUtf8(besideExecutable());
    std::error_code error;
    if (relative.empty() || !beside.is_absolute() || fs::is_directory(beside, error))
        return;
    folders().installed = ofUtf8FromPath((beside.parent_path() / relative).lexically_normal());
}

std::string ofGetDataPathRoot()
{
    if (!folders().custom.empty())
        return folders().custom;
    return folders().installed.empty() ? besideExecutable() : folders().installed;
}

std::string ofToDataPath(const std::string& path)
{
    if (ofPathFromUtf8(path).is_absolute())
        return path;
    const std::string root = ofGetDataPathRoot();
    sayIfMissing(root);
    return root + "/" + path;
}

// Text and binary reads are the same: no line-end translation either way.
ofBuffer ofBufferFromFile(const std::string& path, bool /*binary*/)
{
    std::optional<ofContentFile> file = ofReadContentFile(ofToDataPath(path), kTextFileCap, "ofFileUtils");
    if (!file)
        return {};
    return ofBuffer(std::move(file->bytes), std::make_shared<ofContentShare>(std::move(file->share)));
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
