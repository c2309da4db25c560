// The kit's log: a failure is said once, the lines a game counts are said at every call,
// and no standard error, closed or full and never read, stops or stalls the caller.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ofKitTesting.h"
#include "ofLog.h"
#include "testSupport.h"

using testing_support::LogCapture;

namespace {

void sayTwice(ofLogLevel level, const std::string& message)
{
    for (int i = 0; i < 2; ++i)
        ofLog(level, "ofTest", message);
}

}  // namespace

TEST(LogOnce, AFailureIsSaidOnceAndAnEventEveryTime)
{
    LogCapture log;
    sayTwice(OF_LOG_ERROR, "the same error");
    sayTwice(OF_LOG_WARNING, "the same warning");
    sayTwice(OF_LOG_NOTICE, "the same notice");
    ofLogError("ofTest", "another error");
    ofLogWarning("ofOther", "the same error");   // another module's line is another line
    for (int i = 0; i < 3; ++i)
        ofLogErrorEveryTime("ofTest", "counted at every call");
    // Said once as an error, a line is still said once more at a call that counts.
    ofLogErrorEveryTime("ofTest", "the same error");

    const std::vector<std::string> expected = {
        "[error] ofTest: the same error",        "[warning] ofTest: the same warning",
        "[notice] ofTest: the same notice",      "[notice] ofTest: the same notice",
        "[error] ofTest: another error",         "[warning] ofOther: the same error",
        "[error] ofTest: counted at every call", "[error] ofTest: counted at every call",
        "[error] ofTest: counted at every call", "[error] ofTest: the same error",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST(LogOnce, AFreshKitSaysAFailureAgain)
{
    {
        LogCapture log;
        sayTwice(OF_LOG_ERROR, "met before and after a reset");
        EXPECT_EQ(log.lines().size(), 1u);
    }
    ofResetKit();
    LogCapture log;
    sayTwice(OF_LOG_ERROR, "met before and after a reset");
    EXPECT_EQ(log.lines().size(), 1u);
}

// Each case runs in a process of its own, started afresh (the "threadsafe" style), with
// its standard error made a pipe; an alarm ends a process that blocks for good, so that a
// stalled writer fails the case instead of hanging the run.
class LogToPipe : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

namespace {

constexpr int kLines = 5000;   // about 400 kB: far more than a pipe and the writer's queue hold

std::string numbered(int i)
{
    return "line " + std::to_string(i) + " " + std::string(60, 'x');
}

// Standard error replaced by a new pipe, whose read end is returned.
int stderrToPipe()
{
    int ends[2];
    if (pipe(ends) != 0 || dup2(ends[1], 2) < 0)
        std::_Exit(3);
    close(ends[1]);
    return ends[0];
}

// What the pipe holds: read until it has been empty a moment after ending with `last`,
// or for a long while without.
std::string drain(int readEnd, const std::string& last)
{
    fcntl(readEnd, F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[65536];
    for (int idle = 0;;) {
        const ssize_t got = read(readEnd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
            idle = 0;
            continue;
        }
        if (++idle > (text.ends_with(last + "\n") ? 20 : 2000))
            return text;
        usleep(10000);
    }
}

const std::string kBackLine = "[error] ofTest: the reader is back";

// Whole lines, in the order said: the numbered lines from the first, where runs of them
// found no room each counted in one line, and the line said once the reader was back.
[[noreturn]] void checkLinesAndExit(const std::string& text)
{
    size_t at = 0;
    int expected = 0;
    int leftOut = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos)
            std::_Exit(10);   // a line cut short
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        int count = 0;
        if (std::sscanf(line.c_str(), "[warning] ofLog: %d lines left out", &count) == 1) {
            leftOut += count;
            expected += count;
        } else if (line == "[error] ofTest: " + numbered(expected)) {
            ++expected;
        } else if (line != kBackLine || at != text.size()) {
            std::_Exit(11);   // a line out of order or mangled
        }
    }
    std::_Exit(expected == kLines && leftOut > 0 && text.ends_with(kBackLine + "\n") ? 0 : 12);
}

}  // namespace

// Nobody reads the pipe until every line has been said: the caller must not wait on it.
// Once it is read, the lines come whole, those that found no room counted.
TEST_F(LogToPipe, AFullPipeNeitherStallsTheCallerNorMangledLines)
{
    EXPECT_EXIT(
        {
            alarm(60);
            const int readEnd = stderrToPipe();
            for (int i = 0; i < kLines; ++i)
                ofLogError("ofTest", numbered(i));
            std::string text = drain(readEnd, "left out: standard error did not keep up");
            ofLogError("ofTest", "the reader is back");
            checkLinesAndExit(text + drain(readEnd, kBackLine));
        },
        ::testing::ExitedWithCode(0), "");
}

// A reader that went away must not end the program with its signal.
TEST_F(LogToPipe, AClosedPipeDoesNotEndTheProgram)
{
    EXPECT_EXIT(
        {
            alarm(60);
            close(stderrToPipe());
            for (int i = 0; i < 100; ++i)
                ofLogError("ofTest", numbered(i));
            std::fputs("and stdio after it\n", stderr);
            std::exit(0);   // at exit the writer is given its lines' time, and must not hang
        },
        ::testing::ExitedWithCode(0), "");
}
