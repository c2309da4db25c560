// The kit kept on one thread, as the fuzz targets keep it: their coverage counts what any
// thread runs during an input, so neither a log line nor a spoken text may start one.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "ofKitTesting.h"
#include "ofLog.h"
#include "ofSpeech.h"

namespace {

long threadsRunning()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

TEST(KitOnOneThread, LogsAndSpeaksWithNoThreadOfItsOwn)
{
    const long before = threadsRunning();
    ofKeepKitOnOneThread();
    ofLogWarning("test", "a line the log writes as it comes");
    ofSetNarration(true);
    ofSpeak("Game Turn 1 of 8.");
    EXPECT_EQ(ofKit().speech.lastSaid, "Game Turn 1 of 8.") << "narration still bounds and keeps its texts";
    EXPECT_EQ(threadsRunning(), before);
}

}  // namespace
