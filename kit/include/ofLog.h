// The kit's log: one line per event on standard error, "[level] module: message".
// Tests can capture the lines with ofSetLogSink.
// A warning or an error is said once: the same line again is left out until the kit is
// reset, so that a failure met in every frame does not fill the log; notices are events
// and are said every time. Writing never holds the game up: a closed, full or slow
// standard error loses lines rather than stopping or stalling a frame.
#pragma once

#include <functional>
#include <string>

enum ofLogLevel { OF_LOG_VERBOSE, OF_LOG_NOTICE, OF_LOG_WARNING, OF_LOG_ERROR };

void ofLog(ofLogLevel level, const std::string& module, const std::string& message);
inline void ofLogNotice(const std::string& module, const std::string& message) { ofLog(OF_LOG_NOTICE, module, message); }
inline void ofLogWarning(const std::string& module, const std::string& message) { ofLog(OF_LOG_WARNING, module, message); }
inline void ofLogError(const std::string& module, const std::string& message) { ofLog(OF_LOG_ERROR, module, message); }

// An error said at every call, for the few lines a game may count call by call (a
// picture that fails to load each frame, text drawn with a font that never loaded).
void ofLogErrorEveryTime(const std::string& module, const std::string& message);

// Replaces the standard-error writer; an empty function restores it.
using ofLogSink = std::function<void(ofLogLevel, const std::string& line)>;
void ofSetLogSink(ofLogSink sink);
