// Which files are still on their way, kept in the data folders' group of the kit state.
#include "base/ofLateFiles.h"

#include "base/ofBaseState.h"

void ofExpectLateFile(const std::string& resolvedPath)
{
    ofBaseKit().dataFolders.onItsWay.insert(resolvedPath);
}

void ofLateFileSettled(const std::string& resolvedPath)
{
    ofBaseKit().dataFolders.onItsWay.erase(resolvedPath);
}

bool ofIsFileOnItsWay(const std::string& resolvedPath)
{
    const auto& onItsWay = ofBaseKit().dataFolders.onItsWay;
    return !onItsWay.empty() && onItsWay.count(resolvedPath) > 0;
}
