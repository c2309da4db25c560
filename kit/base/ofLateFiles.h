// Internal to the kit: files that arrive after the program has started. A web page
// downloads its large files (music) only once the first frame is up; until such a
// file arrives it is neither there nor missing, and its loader waits for it instead of
// failing. On the desktop nothing is ever on its way.
#pragma once

#include "base/ofInside.h"

#include <string>

// Named by their resolved path, as ofToDataPath gives it.
void ofExpectLateFile(const std::string& resolvedPath);
// Arrived, or given up on: either way a loader may now try it and report what it finds.
void ofLateFileSettled(const std::string& resolvedPath);
bool ofIsFileOnItsWay(const std::string& resolvedPath);
