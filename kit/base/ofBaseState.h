// Internal to the kit: what the ground floor remembers between calls, its part of the
// kit's state (state/ofKitState.h gathers the parts; ofResetKit resets them).
#pragma once

#include "base/ofInside.h"

#include <random>
#include <set>
#include <string>

#include "ofLog.h"

// Where the data folder is: set by a test or tool, set by an installed program, or
// "data" beside the executable (worked out on first use).
struct ofDataFolders {
    std::string custom;
    std::string installed;
    std::string besideExecutable;
    std::set<std::string> onItsWay;   // resolved paths of files that arrive later (base/ofLateFiles.h)
    std::string lookedAt;             // the last folder a name was resolved in, checked once
};

struct ofBaseState {
    ofDataFolders dataFolders;
    ofLogSink logSink;          // empty: standard error
    std::set<std::string> failuresSaid;   // warning and error lines said so far: not said again
    std::mt19937 random{5489u};
};

ofBaseState& ofBaseKit();
