/*
 * Sets up what the tests run on: the real data folder, hand-built storages and bays, throwaway
 * folders and captured log lines. The data root and the log sink are set through the kit's free
 * functions, so they outlast the call that sets them.
 */
#include "testSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "ofFileUtils.h"

namespace testing_support {

std::string useRealData()
{
    ofSetDataPathRoot(TEST_DATA_DIR);
    return TEST_DATA_DIR;
}

void loadRealContent(ofApp& app)
{
    // The final 0 keeps a driver already named in the environment, such as the "disk" one of
    // recordToDisk.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    useRealData();
    app.setup();
}

std::vector<Alien> storageOf(const std::vector<int>& types)
{
    std::vector<Alien> slots;
    for (int type : types)
        slots.push_back(type == 0 ? filler : Alien{"T" + std::to_string(type), type});
    return slots;
}

void atStarSystem(ofApp& app, int index, const std::vector<Alien>& bay)
{
    app.starSystemIndex = index;
    app.collectionBay = bay;
}

ScratchDir::ScratchDir()
{
    std::random_device seed;
    auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the folder already exists, so a taken number is drawn
    // again.
    do {
        path_ = base / ("collection-bay-test-" + std::to_string(seed()));
    } while (!std::filesystem::create_directory(path_));
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // Restores the owner's rights first, since a folder a test made read-only could not be
    // emptied. Errors are swallowed because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDir::write(const std::string& name, const std::string& bytes) const
{
    auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

LogCapture::LogCapture()
{
    ofSetLogSink([this](ofLogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture()
{
    // The sink holds this object's address, so it goes before lines_ does.
    ofSetLogSink(nullptr);
}

int LogCapture::countContaining(const std::string& text) const
{
    int count = 0;
    // Adds 1 per matching line, however often the text occurs in it.
    for (const auto& line : lines_)
        count += line.find(text) != std::string::npos;
    return count;
}

std::string repeatedText(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

}  // namespace testing_support
