// Linux's voice: speech-dispatcher, the desktop's speech service, which the player's
// screen reader speaks through too. libspeechd is opened at run time, on the first text,
// so the game starts and plays where it is missing (one line in the log says so). Its
// calls wait on the server's socket for every reply, so they are made on the voice's own
// thread (speech/ofSpeechWorker.h): a server that hangs or dies costs the game nothing.
#include "speech/ofSpeechPlatform.h"

#include "ofLog.h"
#include "speech/ofScreenReaderLinux.h"
#include "speech/ofSpeechWorker.h"

#include <SDL.h>
#include <libspeechd.h>
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

// libspeechd's name on Linux, the same since speech-dispatcher 0.8.
constexpr const char* kSpeechdLibraryName = "libspeechd.so.2";

struct SpeechdLibrary {
    decltype(&spd_open2) open2;
    decltype(&spd_say) say;
    decltype(&spd_cancel) cancel;
    decltype(&spd_close) close;
};

bool lookUpSpeechd(SpeechdLibrary& table)
{
    void* library = SDL_LoadObject(kSpeechdLibraryName);
    if (!library)
        return false;
    table.open2 = reinterpret_cast<decltype(table.open2)>(SDL_LoadFunction(library, "spd_open2"));
    table.say = reinterpret_cast<decltype(table.say)>(SDL_LoadFunction(library, "spd_say"));
    table.cancel = reinterpret_cast<decltype(table.cancel)>(SDL_LoadFunction(library, "spd_cancel"));
    table.close = reinterpret_cast<decltype(table.close)>(SDL_LoadFunction(library, "spd_close"));
    return table.open2 && table.say && table.cancel && table.close;
}

// Null, with one line in the log, where the library is missing.
const SpeechdLibrary* speechd()
{
    static SpeechdLibrary table{};
    static const bool found = [] {
        if (lookUpSpeechd(table))
            return true;
        ofLogWarning("ofSpeech", std::string("no speech-dispatcher library (") + SDL_GetError() +
                                     "): narration is not spoken");
        return false;
    }();
    return found ? &table : nullptr;
}

// The rest runs on the voice's thread alone.

// A server that died leaves a socket that raises SIGPIPE on the next write, which would
// end the program: this thread takes the write's error instead.
void ignoreBrokenPipes()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// Connects to the desktop's server: the one SPEECHD_ADDRESS names, else the user's own,
// started if none runs, as speech-dispatcher's clients do. A server named by its address
// is someone else's to start (speech-dispatcher refuses to start on another's socket).
SPDConnection* openConnection(ofSpeechWorker& worker, const SpeechdLibrary& spd, bool& told)
{
    char* error = nullptr;
    const int startServer = std::getenv("SPEECHD_ADDRESS") ? 0 : 1;
    SPDConnection* connection =
        spd.open2("collection-bay", "narration", nullptr, SPD_MODE_SINGLE, nullptr, startServer, &error);
    if (!connection && !told) {
        worker.note(std::string("cannot reach speech-dispatcher: ") + (error ? error : "no reason given"));
        told = true;
    }
    std::free(error);
    return connection;
}

// Cuts off what this game is still saying, then says the text. A connection that fails
// is dropped, and the text tried once more on a new one: a server that died and was
// started again still hears it.
void speakThroughSpeechd(ofSpeechWorker& worker, const std::string& text)
{
    static const SpeechdLibrary& spd = *speechd();
    static SPDConnection* connection = nullptr;
    static bool told = false;   // about the trouble now going on, so that it is said once
    static bool ready = [] { ignoreBrokenPipes(); return true; }();
    (void)ready;
    for (int attempt = 0; attempt < 2; attempt++) {
        if (!connection && !(connection = openConnection(worker, spd, told)))
            return;
        if (spd.cancel(connection) == 0 && spd.say(connection, SPD_MESSAGE, text.c_str()) >= 0) {
            told = false;
            return;
        }
        spd.close(connection);
        connection = nullptr;
    }
    if (!told)
        worker.note("speech-dispatcher stopped answering; narration goes on when it is back");
    told = true;
}

}  // namespace

bool ofSpeechPlatformStartsOn()
{
    return ofScreenReaderRunning();
}

void ofSpeechPlatformSay(const std::string& text)
{
    static ofSpeechWorker* worker = speechd() ? &ofSpeechWorker::start(speakThroughSpeechd) : nullptr;
    if (!worker)
        return;
    worker->reportNotesAndPost(text);
}
