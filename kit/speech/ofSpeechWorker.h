// Internal to the kit: the one thread a desktop's voice talks to its speech service on,
// so that the game's thread never waits on that service. A speech server can hang with
// its socket open, or be slow to start; the game hands over a text and goes on.
// The mailbox holds only the latest text: while the service is busy, older texts are
// replaced, as a new utterance would cut them off anyway.
#pragma once

#include "base/ofInside.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ofSpeechWorker {
public:
    // What the thread does with a text: hands it to the service, however long that takes.
    using Speak = void (*)(ofSpeechWorker& worker, const std::string& text);

    // The thread starts at once and is never joined: a thread stuck on a hung service
    // must not hold up the program's end, so a worker is made once and never destroyed.
    static ofSpeechWorker& start(Speak speak);

    // Leaves the text for the thread, replacing one it has not taken yet. Waits only for
    // the mailbox, which the thread holds for a copy, never while it speaks.
    void post(const std::string& text);
    // From the thread: a line for the kit's log, which is the game thread's to write.
    void note(const std::string& line);
    // On the game's thread: the lines noted since the last call.
    std::vector<std::string> takeNotes();
    // On the game's thread, what a voice does with each text: the lines noted since the
    // last time go to the log, then the text is posted.
    void reportNotesAndPost(const std::string& text);

private:
    explicit ofSpeechWorker(Speak speak);
    void run();

    Speak speak_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::string text_;
    bool waiting_ = false;   // a text is in the mailbox
    std::vector<std::string> notes_;
};
