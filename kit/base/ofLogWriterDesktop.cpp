// The log's writer on a desktop: lines go to standard error from a thread of their own,
// so a standard error that is slow, or a pipe that is full and not read, holds up that
// thread alone; the game's frames go on. Lines queue meanwhile up to a bound, and those
// beyond it are dropped and counted in one line once the writer catches up. A closed
// pipe does not end the program: its signal is ignored and the failed writes dropped.
// Written with the system's own unbuffered write, not stdio, whose stream lock a blocked
// write would hold and Windows' C runtime takes again at exit.
#include "base/ofLogWriter.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr size_t kMostBytesQueued = 64 * 1024;
// How long the end of the program waits for lines still queued behind a stalled reader.
constexpr auto kExitWait = std::chrono::milliseconds(500);

struct LogWriter {
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable idle;
    std::deque<std::string> lines;   // each with its line end
    size_t bytes = 0;
    size_t dropped = 0;
    bool writing = false;
    bool noThread = false;   // none was asked for or none could be started: lines are written as they come
};

// Never destroyed: the thread may still be in a write when the program ends.
LogWriter& logWriter()
{
    static auto& writer = *new LogWriter();
    return writer;
}

// Whatever the system says, the line is done with: a failed write is not tried again.
void writeOut(const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
#ifdef _WIN32
        const int wrote = _write(2, text.data() + done, static_cast<unsigned>(text.size() - done));
#else
        const ssize_t wrote = ::write(2, text.data() + done, text.size() - done);
#endif
        if (wrote <= 0)
            return;
        done += static_cast<size_t>(wrote);
    }
}

std::string droppedLine(size_t count)
{
    return "[warning] ofLog: " + std::to_string(count) + " lines left out: standard error did not keep up\n";
}

[[noreturn]] void writeForever()
{
    LogWriter& writer = logWriter();
    std::unique_lock lock(writer.mutex);
    for (;;) {
        writer.queued.wait(lock, [&] { return !writer.lines.empty() || writer.dropped > 0; });
        std::deque<std::string> batch;
        batch.swap(writer.lines);
        if (writer.dropped > 0)
            batch.push_back(droppedLine(writer.dropped));
        writer.bytes = 0;
        writer.dropped = 0;
        writer.writing = true;
        lock.unlock();
        for (const std::string& text : batch)
            writeOut(text);
        lock.lock();
        writer.writing = false;
        writer.idle.notify_all();
    }
}

void startOnce()
{
    static std::once_flag started;
    std::call_once(started, [] {
#ifdef SIGPIPE
        std::signal(SIGPIPE, SIG_IGN);
#endif
        if (logWriter().noThread)
            return;
        try {
            std::thread(writeForever).detach();
            std::atexit(ofFinishLogLines);
        } catch (const std::system_error&) {
            logWriter().noThread = true;
        }
    });
}

}  // namespace

void ofStartLogWriter()
{
    startOnce();
}

void ofWriteLogLinesInline()
{
    logWriter().noThread = true;
}

void ofWriteLogLine(const std::string& line)
{
    startOnce();
    LogWriter& writer = logWriter();
    if (writer.noThread) {
        writeOut(line + "\n");
        return;
    }
    {
        std::lock_guard lock(writer.mutex);
        if (writer.bytes + line.size() + 1 > kMostBytesQueued) {
            ++writer.dropped;
            return;
        }
        writer.lines.push_back(line + "\n");
        writer.bytes += line.size() + 1;
    }
    writer.queued.notify_one();
}

void ofFinishLogLines()
{
    LogWriter& writer = logWriter();
    std::unique_lock lock(writer.mutex);
    writer.idle.wait_for(lock, kExitWait, [&] { return writer.lines.empty() && !writer.writing; });
}
