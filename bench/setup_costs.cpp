// What stands before the first frame, step by step: the game's set-up taken apart in
// its own order (music, fonts, name lists, pictures), then its first frame and the music
// that starts after it, each timed in CPU of this process and with the memory
// high-water after it. One fresh
// process gives one column of figures; bench/run runs it a few times.
// Opens the window through the kit, so it takes the same environment as the game.
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "ofApp.h"
#include "ofKitTesting.h"
#include "sound/ofSoundDevice.h"

namespace {

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// One line a step: name, CPU ms, peak RSS after it.
void step(const char* name, const std::function<void()>& work)
{
    const double start = cpuMs();
    work();
    std::printf("%s\t%.2f\t%.1f\n", name, cpuMs() - start, peakMb());
}

void loadFont(ofTrueTypeFont& font, int size)
{
    font.load("Montserrat-Bold.ttf", size, true, true, false, 0.3f, 0);
}

// The game's first frame as the run loop draws it.
void firstFrame(ofApp& app)
{
    SDL_Renderer* renderer = ofGetRenderContext().window.renderer;
    ofClearToBackground(renderer);
    app.draw();
    SDL_RenderPresent(renderer);
}

}  // namespace

int main()
{
    ofSetDataPathRoot(BENCH_DATA_DIR);
    step("window", [] { ofSetupOpenGL(1920, 1080, OF_WINDOW); });
    ofApp app;   // set up below in the order ofApp::setup keeps
    step("music_stream", [&] {
        app.music.load("vorlanthmusic.mp3");
        app.music.setLoop(true);
        app.music.play();
    });
    step("font_18", [&] { loadFont(app.smallFont, 18); });
    step("font_36_large", [&] { loadFont(app.largeFont, 36); });
    step("name_lists", [&] { app.loadAlienNames(); });
    step("font_36_banner", [&] { loadFont(app.bannerFont, 36); });
    step("font_16_help", [&] { loadFont(app.helpFont, 16); });
    step("slot_pictures", [&] {
        for (int i = 1; i <= ofApp::storageSlotCount; ++i) {
            ofImage picture;
            picture.load("emptySlot" + std::to_string(i) + ".jpg");
            app.emptySlotImages.push_back(picture);
        }
    });
    step("turn_picture", [&] { app.turnImage.load("turn.jpg"); });
    step("first_frame", [&] { firstFrame(app); });
    // The run loop opens the sound device and starts the music once the first frame
    // is on screen; until then the music step above only noted the load and the play.
    step("music_after_first_frame", [] { ofSoundFirstFrameShown(); });
    step("second_frame", [&] { firstFrame(app); });
    return 0;
}
