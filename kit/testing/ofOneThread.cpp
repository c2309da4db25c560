// The kit on one thread, for the programs that need it (ofKitTesting.h).
#include "ofKitTesting.h"

#include "base/ofLogWriter.h"
#include "speech/ofSpeechState.h"

void ofKeepKitOnOneThread()
{
    ofWriteLogLinesInline();
    ofSpeechPlatformAllowed() = false;
}
