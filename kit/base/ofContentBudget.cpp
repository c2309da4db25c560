// The budget's count, and the capped read. The count is not part of the kit's state:
// shares made before a reset give their bytes back after it, so it is never reset.
#include "base/ofContentBudget.h"

#include <SDL.h>

#include <atomic>

#include "base/ofPath.h"
#include "ofLog.h"

namespace {

std::atomic<size_t> inUse{0};

std::string megabytes(size_t bytes)
{
    return std::to_string((bytes + (size_t{1} << 20) - 1) >> 20) + " MB";
}

}  // namespace

ofContentShare& ofContentShare::operator=(ofContentShare&& other) noexcept
{
    if (this != &other) {
        resize(0);
        bytes_ = other.bytes_;
        other.bytes_ = 0;
    }
    return *this;
}

bool ofContentShare::resize(size_t bytes)
{
    if (bytes <= bytes_) {
        inUse -= bytes_ - bytes;
        bytes_ = bytes;
        return true;
    }
    const size_t more = bytes - bytes_;
    size_t now = inUse.load();
    do {
        if (more > kContentBudgetBytes || now > kContentBudgetBytes - more)
            return false;
    } while (!inUse.compare_exchange_weak(now, now + more));
    bytes_ = bytes;
    return true;
}

size_t ofContentBytesInUse()
{
    return inUse.load();
}

std::string ofBeyondTheBudget(size_t bytes)
{
    return "needs " + megabytes(bytes) + " beyond what is left of the " + megabytes(kContentBudgetBytes) + " for content";
}

void ofLogContentRefused(const std::string& module, const std::string& resolvedPath, const std::string& why)
{
    ofLogError(module, "\"" + resolvedPath + "\" " + why);
}

// The size is taken before anything is read, and the read stops at the cap, so a file
// that grows while it is read is refused as well.
std::optional<ofContentFile> ofReadContentFile(const std::string& resolvedPath, size_t cap, const std::string& module)
{
    if (!ofIsRegularFile(resolvedPath))
        return std::nullopt;
    SDL_RWops* file = SDL_RWFromFile(resolvedPath.c_str(), "rb");
    if (!file)
        return std::nullopt;
    const Sint64 size = SDL_RWsize(file);
    ofContentFile read;
    std::string why;
    if (size < 0 || static_cast<uint64_t>(size) > cap)
        why = "is larger than the " + megabytes(cap) + " such a file may have: not read";
    else if (!read.share.resize(static_cast<size_t>(size)))
        why = ofBeyondTheBudget(static_cast<size_t>(size)) + ": not read";
    if (why.empty()) {
        read.bytes.resize(static_cast<size_t>(size));
        read.bytes.resize(read.bytes.empty() ? 0 : SDL_RWread(file, read.bytes.data(), 1, read.bytes.size()));
        char more;
        if (SDL_RWread(file, &more, 1, 1) > 0)
            why = "grew while it was read: not read";
    }
    SDL_RWclose(file);
    if (why.empty())
        return read;
    ofLogContentRefused(module, resolvedPath, why);
    return std::nullopt;
}
