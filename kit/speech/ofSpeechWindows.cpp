// Windows' voice: SAPI's ISpVoice, part of every Windows. COM loads SAPI when the voice is
// first made, on the first text, so the game starts and plays where it is missing or
// broken (one line in the log says so). The voice lives on the voice's own thread
// (speech/ofSpeechWorker.h), which initialises COM for itself: making a voice can take a
// while, and SDL's thread keeps whatever apartment it chose. Speak returns at once and
// cuts off what is still being said (SPF_ASYNC | SPF_PURGEBEFORESPEAK).
#include "speech/ofSpeechPlatform.h"

#include "speech/ofSpeechWorker.h"

#include <windows.h>
#include <sapi.h>

#include <cstdio>
#include <string>

namespace {

std::wstring wideFromUtf8(const std::string& text)
{
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string hresultText(HRESULT result)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
    return text;
}

// The thread's voice, made on its first text; null, said once, where SAPI cannot make one.
ISpVoice* voiceOf(ofSpeechWorker& worker)
{
    static ISpVoice* voice = [&worker]() -> ISpVoice* {
        HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (FAILED(result)) {
            worker.note("COM cannot start on the voice's thread (" + hresultText(result) +
                        "): narration is not spoken");
            return nullptr;
        }
        ISpVoice* made = nullptr;
        result = CoCreateInstance(__uuidof(SpVoice), nullptr, CLSCTX_ALL, __uuidof(ISpVoice),
                                  reinterpret_cast<void**>(&made));
        if (FAILED(result) || !made) {
            worker.note("no SAPI voice (" + hresultText(result) + "): narration is not spoken");
            return nullptr;
        }
        return made;
    }();
    return voice;
}

void speakThroughSapi(ofSpeechWorker& worker, const std::string& text)
{
    static bool told = false;
    ISpVoice* voice = voiceOf(worker);
    if (!voice)
        return;
    std::wstring wide = wideFromUtf8(text);
    HRESULT result = voice->Speak(wide.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr);
    if (FAILED(result) && !told) {
        worker.note("the SAPI voice did not speak (" + hresultText(result) + ")");
        told = true;
    }
}

}  // namespace

bool ofSpeechPlatformStartsOn()
{
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

void ofSpeechPlatformSay(const std::string& text)
{
    static ofSpeechWorker& worker = ofSpeechWorker::start(speakThroughSapi);
    worker.reportNotesAndPost(text);
}
