// Files: where the data folder is, whole-file reads and the line rule of text lists.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ofContentShare;

// Resolves a relative name against the data folder: "data" beside the executable,
// found from the executable's own path, never from the working directory.
// Absolute paths are returned unchanged.
std::string ofToDataPath(const std::string& path);

// Where an installed program keeps its data when there is no "data" beside the
// executable: a folder relative to the executable's folder (e.g.
// "../share/games/name"), so a moved install prefix still finds it. An empty name
// forgets it; an absolute one is refused with a log line.
void ofSetDataPathFromExecutable(const std::string& relativeFolder);

// Points the data folder elsewhere (tests, tools); an empty root restores the default.
void ofSetDataPathRoot(const std::string& root);
std::string ofGetDataPathRoot();

// The exact bytes of a file. A missing or unreadable file, or one that is not a
// regular file, gives an empty buffer, silently; a file beyond the few megabytes a text
// file may have, or beyond what is left of the kit's budget for content, gives an empty
// buffer and one log line naming it. A buffer's bytes count against that budget while
// it lives.
class ofBuffer {
public:
    ofBuffer() = default;
    explicit ofBuffer(std::string bytes) : bytes_(std::move(bytes)) {}
    ofBuffer(std::string bytes, std::shared_ptr<ofContentShare> share) : bytes_(std::move(bytes)), share_(std::move(share)) {}

    size_t size() const { return bytes_.size(); }
    const std::string& getText() const& { return bytes_; }
    // A buffer about to go hands its bytes over instead of copying them: fonts and
    // pictures keep a whole file's bytes.
    std::string getText() && { return std::move(bytes_); }

    // LF ends a line; one CR before that LF, or one CR as the last byte, is dropped;
    // an LF as the last byte adds no empty line. Nothing is trimmed.
    std::vector<std::string> getLines() const;

private:
    std::string bytes_;
    std::shared_ptr<ofContentShare> share_;
};

ofBuffer ofBufferFromFile(const std::string& path, bool binary = true);
