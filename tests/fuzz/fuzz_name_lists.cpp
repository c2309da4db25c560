// Fuzzes the name list reader: the line splitter on any bytes, checked against the
// line rule, then the loader over nine files cut from the input (each present,
// empty, missing or a folder), and a few arrivals that must take their names
// from what was loaded.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzzSupport.h"
#include "ofApp.h"
#include "ofKitTesting.h"

namespace {

namespace fs = std::filesystem;

// Walks the bytes and the lines together: each line must stand at the current
// position, followed by the end, a final CR, an LF or a CR LF; nothing may be left over.
void checkLineRule(const std::string& bytes, const std::vector<std::string>& lines)
{
    size_t pos = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(pos < bytes.size());
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        FUZZ_CHECK(bytes.compare(pos, line.size(), line) == 0);
        pos += line.size();
        if (pos < bytes.size() && bytes[pos] == '\r' && (pos + 1 == bytes.size() || bytes[pos + 1] == '\n'))
            ++pos;
        if (pos < bytes.size()) {
            FUZZ_CHECK(bytes[pos] == '\n');
            ++pos;
        }
    }
    FUZZ_CHECK(pos == bytes.size());
}

// A chunk of exactly this one byte stands for a folder in place of the file.
const std::string folderMark = "\x01";

struct ListFile {
    bool present = false;
    std::string bytes;
};

// Chunks of the input between NUL bytes become alien_type_1.txt, alien_type_2.txt, ...;
// types beyond the last chunk have no file at all.
std::vector<ListFile> writeListFiles(const std::string& input, const fs::path& dir)
{
    std::vector<ListFile> files(10);
    size_t start = 0;
    for (int type = 1; type <= 9; ++type) {
        fs::path path = dir / ("alien_type_" + std::to_string(type) + ".txt");
        std::error_code ignored;
        fs::remove_all(path, ignored);
        if (start > input.size())
            continue;
        size_t end = std::min(input.find('\0', start), input.size());
        std::string chunk = input.substr(start, end - start);
        start = end + 1;
        if (chunk == folderMark) {
            fs::create_directory(path);
            continue;
        }
        fuzz_support::writeFile(path, chunk.data(), chunk.size());
        files[type] = {true, chunk};
    }
    return files;
}

void checkLoadedNames(const ofApp& app, const std::vector<ListFile>& files)
{
    for (int type = 1; type <= 9; ++type) {
        std::vector<std::string> expected = ofBuffer(files[type].bytes).getLines();
        auto found = app.alienNames.find(type);
        FUZZ_CHECK((found != app.alienNames.end()) == !expected.empty());
        if (found != app.alienNames.end())
            FUZZ_CHECK(found->second == expected);
    }
    FUZZ_CHECK(app.alienNames.size() <= 9);
}

void checkArrivalsTakeLoadedNames(ofApp& app)
{
    for (int arrival = 0; arrival < 3; ++arrival) {
        app.nextStarSystem();
        const Alien& newest = app.collectionBay.back();
        FUZZ_CHECK(newest.type >= 1 && newest.type <= 9);
        auto names = app.alienNames.find(newest.type);
        if (names == app.alienNames.end()) {
            FUZZ_CHECK(newest.name.rfind("Alien ", 0) == 0);
            continue;
        }
        FUZZ_CHECK(std::find(names->second.begin(), names->second.end(), newest.name) != names->second.end());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ofKeepKitOnOneThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkLineRule(input, ofBuffer(input).getLines());

    const fs::path& dir = fuzz_support::scratchDir();
    std::vector<ListFile> files = writeListFiles(input, dir);
    ofSetDataPathRoot(dir.string());
    ofSeedRandom(static_cast<uint32_t>(size));
    ofApp app;
    app.loadAlienNames();
    checkLoadedNames(app, files);
    checkArrivalsTakeLoadedNames(app);
    return 0;
}
