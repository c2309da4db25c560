// The kit's log: tagged lines on standard error, or into a sink that tests install.
#include "ofLog.h"

#include "base/ofBaseState.h"

#include <cstdio>
#include <utility>

namespace {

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

}  // namespace

void ofLog(ofLogLevel level, const std::string& module, const std::string& message)
{
    std::string line = std::string("[") + levelName(level) + "] " + module + ": " + message;
    if (currentSink())
        currentSink()(level, line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void ofSetLogSink(ofLogSink sink)
{
    currentSink() = std::move(sink);
}
