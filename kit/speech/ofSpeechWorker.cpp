// The voice's thread and its one-text mailbox (speech/ofSpeechWorker.h). Knows nothing
// of any speech service: the platform's voice gives it the function that speaks.
#include "speech/ofSpeechWorker.h"

#include <utility>

#include "ofLog.h"

ofSpeechWorker& ofSpeechWorker::start(Speak speak)
{
    // Never deleted: the thread may be inside a call that never returns when the program
    // ends, and must not find its mailbox destroyed under it.
    auto* worker = new ofSpeechWorker(speak);
    std::thread([worker] { worker->run(); }).detach();
    return *worker;
}

ofSpeechWorker::ofSpeechWorker(Speak speak) : speak_(speak) {}

void ofSpeechWorker::post(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ = text;
        waiting_ = true;
    }
    posted_.notify_one();
}

void ofSpeechWorker::note(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex_);
    notes_.push_back(line);
}

std::vector<std::string> ofSpeechWorker::takeNotes()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(notes_, {});
}

void ofSpeechWorker::reportNotesAndPost(const std::string& text)
{
    for (const std::string& line : takeNotes())
        ofLogWarning("ofSpeech", line);
    post(text);
}

void ofSpeechWorker::run()
{
    for (;;) {
        std::string text;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            posted_.wait(lock, [this] { return waiting_; });
            text = std::move(text_);
            waiting_ = false;
        }
        speak_(*this, text);
    }
}
