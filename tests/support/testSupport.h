// Helpers shared by the test programs: the real content folder, a scratch folder,
// a capture of the kit's log lines, and builders of game states.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ofApp.h"
#include "ofLog.h"

// In the global namespace, beside Alien, so that comparisons of vectors find them.
inline bool operator==(const Alien& a, const Alien& b)
{
    return a.name == b.name && a.type == b.type;
}

inline void PrintTo(const Alien& alien, std::ostream* out)
{
    *out << "{\"" << alien.name << "\", " << alien.type << "}";
}

namespace testing_support {

// The repository's data folder; also made the kit's data root.
std::string useRealData();

// The game as set-up leaves it with the real content (and silent sound output).
void loadRealContent(ofApp& app);

// What storeAlien puts in front of a slot it grows storage to.
inline const Alien filler{"Empty", 0};

// Storage built from types: 0 is a filler, any other type an alien named after it.
std::vector<Alien> storageOf(const std::vector<int>& types);

// `piece` written `times` times over: long names and texts for wrapping and drawing.
std::string repeatedText(const std::string& piece, int times);

// A journey standing at a star system with these aliens in the bay, newest last.
void atStarSystem(ofApp& app, int index, const std::vector<Alien>& bay);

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
