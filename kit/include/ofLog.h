// The kit's log: one line per event on standard error, "[level] module: message".
// Tests can capture the lines with ofSetLogSink.
#pragma once

#include <functional>
#include <string>

enum ofLogLevel { OF_LOG_VERBOSE, OF_LOG_NOTICE, OF_LOG_WARNING, OF_LOG_ERROR };

void ofLog(ofLogLevel level, const std::string& module, const std::string& message);
inline void ofLogNotice(const std::string& module, const std::string& message) { ofLog(OF_LOG_NOTICE, module, message); }
inline void ofLogWarning(const std::string& module, const std::string& message) { ofLog(OF_LOG_WARNING, module, message); }
inline void ofLogError(const std::string& module, const std::string& message) { ofLog(OF_LOG_ERROR, module, message); }

// Replaces the standard-error writer; an empty function restores it.
using ofLogSink = std::function<void(ofLogLevel, const std::string& line)>;
void ofSetLogSink(ofLogSink sink);
