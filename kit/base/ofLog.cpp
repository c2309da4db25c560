// The kit's log: tagged lines on standard error, through a writer that never makes the
// caller wait (base/ofLogWriter.h), or into a sink that tests install; and the rule that
// says a failure once.
#include "ofLog.h"

#include "base/ofBaseState.h"
#include "base/ofLogWriter.h"

#include <utility>

namespace {

// A log that remembered every line ever said would grow with a failure whose line
// carries a changing number; past this many it says new lines without remembering them.
constexpr size_t kMostLinesRemembered = 4096;

ofLogSink& currentSink()
{
    return ofBaseKit().logSink;
}

const char* levelName(ofLogLevel level)
{
    switch (level) {
    case OF_LOG_VERBOSE: return "verbose";
    case OF_LOG_NOTICE: return "notice";
    case OF_LOG_WARNING: return "warning";
    case OF_LOG_ERROR: return "error";
    }
    return "log";
}

std::string lineOf(ofLogLevel level, const std::string& module, const std::string& message)
{
    return std::string("[") + levelName(level) + "] " + module + ": " + message;
}

void say(ofLogLevel level, const std::string& line)
{
    if (currentSink())
        currentSink()(level, line);
    else
        ofWriteLogLine(line);
}

// True the first time a line is met (or once too many are remembered to tell).
bool firstTime(const std::string& line)
{
    std::set<std::string>& said = ofBaseKit().failuresSaid;
    return said.size() >= kMostLinesRemembered ? !said.contains(line) : said.insert(line).second;
}

}  // namespace

void ofLog(ofLogLevel level, const std::string& module, const std::string& message)
{
    std::string line = lineOf(level, module, message);
    if (level < OF_LOG_WARNING || firstTime(line))
        say(level, line);
}

void ofLogErrorEveryTime(const std::string& module, const std::string& message)
{
    say(OF_LOG_ERROR, lineOf(OF_LOG_ERROR, module, message));
}

void ofSetLogSink(ofLogSink sink)
{
    currentSink() = std::move(sink);
}
