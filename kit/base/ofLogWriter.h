// Internal to the kit: standard error as the log writes it, one file per platform. The
// caller never waits on it: a line that cannot be written now, because standard error is
// closed, full or slow, is queued or dropped, never waited for in a frame.
#pragma once

#include "base/ofInside.h"

#include <string>

// Writes the line and a line end, or drops it. Safe from any thread.
void ofWriteLogLine(const std::string& line);
// Readies standard error before anything writes to it: a closed one must not end the
// program. The first line readies it too.
void ofStartLogWriter();
// Gives the lines still queued a short while to be written; at exit, and before a
// program ends on a message of its own.
void ofFinishLogLines();
// From now on every line is written as it comes, on the thread that logs it, and the
// writer's thread is never started. Called before the first line, by a program that must
// do all its work on one thread.
void ofWriteLogLinesInline();
