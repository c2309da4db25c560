// The log's writer in a browser: standard error is the page's console, which takes
// every line at once, so lines are written as they come, with no thread to write them.
#include "base/ofLogWriter.h"

#include <cstdio>

void ofWriteLogLine(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

void ofStartLogWriter() {}

void ofFinishLogLines() {}

// The page writes every line as it comes already.
void ofWriteLogLinesInline() {}
