// Internal to the kit: one budget of memory for everything the game's content costs
// (pictures' pixels, fonts' and name lists' bytes), and whole-file reads capped by the
// kind of file. A few bytes can claim gigabytes (a picture's header, a font's em), and a
// data folder can hold a file of any size: what would take the game past the budget is
// refused, said once in the log, and the game plays on without it.
#pragma once

#include "base/ofInside.h"

#include <cstddef>
#include <optional>
#include <string>

// Everything content may hold at once, decoded.
constexpr size_t kContentBudgetBytes = size_t{256} << 20;

// The largest file of each kind that is read at all: far beyond any real one.
constexpr size_t kPictureFileCap = size_t{32} << 20;
constexpr size_t kFontFileCap = size_t{32} << 20;
constexpr size_t kTextFileCap = size_t{4} << 20;

// Bytes taken from the budget, given back when the share goes. Move-only.
class ofContentShare {
public:
    ofContentShare() = default;
    ~ofContentShare() { resize(0); }
    ofContentShare(ofContentShare&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }
    ofContentShare& operator=(ofContentShare&& other) noexcept;
    ofContentShare(const ofContentShare&) = delete;
    ofContentShare& operator=(const ofContentShare&) = delete;

    // Grows or shrinks the share to `bytes`; false, and the share unchanged, when growing
    // would take the content past the budget.
    bool resize(size_t bytes);
    size_t bytes() const { return bytes_; }

private:
    size_t bytes_ = 0;
};

// What all shares hold together now.
size_t ofContentBytesInUse();

// The one line a refusal logs: "<module>: <path> <why>".
void ofLogContentRefused(const std::string& module, const std::string& resolvedPath, const std::string& why);
// Why `bytes` more were refused: "needs N MB beyond what is left of the 256 MB for content".
std::string ofBeyondTheBudget(size_t bytes);

// A whole file that is at most `cap` bytes and whose bytes fit the budget, with the share
// they take. Null, silently, when the file is missing or not a regular file; null, with
// one line naming the file, when it is larger than the cap or the budget has no room.
struct ofContentFile {
    std::string bytes;
    ofContentShare share;
};
std::optional<ofContentFile> ofReadContentFile(const std::string& resolvedPath, size_t cap, const std::string& module);
