// The desktop voice's insides that a window test cannot pin down: the voice's thread
// takes texts from a mailbox of one, so a busy service hears only the latest and the game
// never waits for it; and the question whether a screen reader runs gives up on a bus
// that does not answer instead of waiting for it as libdbus would (25 seconds).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "speech/ofScreenReaderLinux.h"
#include "speech/ofSpeechWorker.h"
#include "testSupport.h"

namespace {

using namespace std::chrono_literals;

// A speech service whose first call does not return until the test lets it.
struct SlowService {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    std::vector<std::string> heard;
};

SlowService& slowService()
{
    static SlowService service;
    return service;
}

void speakSlowly(ofSpeechWorker& worker, const std::string& text)
{
    SlowService& service = slowService();
    std::unique_lock<std::mutex> lock(service.mutex);
    service.heard.push_back(text);
    service.changed.notify_all();
    worker.note("heard " + text);
    service.changed.wait(lock, [&] { return service.released; });
}

// Waits up to 10 s for the service to have heard this much; what it heard by then.
std::vector<std::string> heardOnceThereAre(size_t count)
{
    SlowService& service = slowService();
    std::unique_lock<std::mutex> lock(service.mutex);
    service.changed.wait_for(lock, 10s, [&] { return service.heard.size() >= count; });
    return service.heard;
}

TEST(SpeechWorker, ABusyServiceHearsOnlyTheLatestTextAndPostingNeverWaitsForIt)
{
    ofSpeechWorker& worker = ofSpeechWorker::start(speakSlowly);
    worker.post("first");
    ASSERT_EQ(heardOnceThereAre(1), std::vector<std::string>{"first"});

    // The service is stuck in its first call: posting must still return at once.
    auto posting = std::async(std::launch::async, [&] {
        worker.post("second");
        worker.post("third");
        worker.post("fourth");
    });
    bool returned = posting.wait_for(10s) == std::future_status::ready;
    {
        std::lock_guard<std::mutex> lock(slowService().mutex);
        slowService().released = true;
    }
    slowService().changed.notify_all();
    ASSERT_TRUE(returned) << "post() waited for the speech service";

    EXPECT_EQ(heardOnceThereAre(2), (std::vector<std::string>{"first", "fourth"}));
    // The thread's lines reach the game's thread once each.
    EXPECT_EQ(worker.takeNotes(), (std::vector<std::string>{"heard first", "heard fourth"}));
    EXPECT_TRUE(worker.takeNotes().empty());
}

// A socket that takes connections (the kernel queues them) and never says a word.
class SilentSocket {
public:
    explicit SilentSocket(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        listening_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     listen(fd_, 8) == 0;
    }
    ~SilentSocket() { close(fd_); }
    bool listening() const { return listening_; }

private:
    int fd_;
    bool listening_ = false;
};

struct BusCase {
    const char* what;
    const char* address;            // DBUS_SESSION_BUS_ADDRESS; "%s" stands for the scratch folder
    const char* said;               // what the one notice in the log gives as the reason
};

const BusCase busCases[] = {
    {"no session bus at all", nullptr, "no session bus; narration starts off"},
    {"a bus address where nothing listens", "unix:path=%s/nobody", "no session bus ("},
    {"a bus that takes the connection and never answers", "unix:path=%s/silent",
     "the session bus did not answer in time"},
};

TEST(ScreenReader, ABusThatCannotTellSaysSoOnceAndNarrationStartsOff)
{
    testing_support::ScratchDir scratch;
    SilentSocket silent((scratch.path() / "silent").string());
    ASSERT_TRUE(silent.listening());
    unsetenv("XDG_RUNTIME_DIR");
    for (const BusCase& c : busCases) {
        SCOPED_TRACE(c.what);
        if (c.address) {
            std::string address = c.address;
            address.replace(address.find("%s"), 2, scratch.path().string());
            setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        testing_support::LogCapture log;
        EXPECT_FALSE(ofScreenReaderRunning());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining("[notice] ofSpeech: cannot tell whether a screen reader runs: "), 1);
        EXPECT_EQ(log.countContaining(c.said), 1) << log.lines()[0];
    }
}

}  // namespace
