// Frame costs at 1920x1080 against the raster floor, on the software renderer
// (offscreen, always) and on the OpenGL renderer (when a display is there), a phone's
// compact frames beside them, and the per-call cost of the rules: the turn engine, the
// score, text wrapping and laying a turned phone's frame out again.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "draw_recorder.h"
#include "frameSupport.h"
#include "layout.h"
#include "ofApp.h"
#include "ofKitTesting.h"
#include "presentation.h"
#include "ofFileUtils.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using StateSetter = void (*)(ofApp&);
struct GameState {
    const char* name;
    StateSetter set;
};
const GameState kStates[] = {{"mid_journey", testing_support::showMidJourney},
                             {"end_screen", testing_support::showEndOfJourneyWithTie}};

// One place frames are drawn to: an offscreen canvas, or a real window.
struct Backend {
    std::string name;
    std::unique_ptr<ofCanvas> canvas;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Uint32 surfaceFormat = 0;   // the canvas's pixels; windows are asked by the kit
    std::vector<std::unique_ptr<draw_recorder::Replay>> floors;   // one per game state
};

ofApp& game()
{
    static ofApp* app = [] {
        auto* made = new ofApp();   // lives to the end: its textures outlive every backend
        made->setup();
        return made;
    }();
    return *app;
}

// As the run loop does it: clear to the kit's grey, draw, present.
template <typename Draw>
void frame(SDL_Renderer* renderer, Draw draw)
{
    SDL_SetRenderDrawColor(renderer, 60, 60, 60, 255);
    SDL_RenderClear(renderer);
    draw();
    SDL_RenderPresent(renderer);
}

void makeCurrent(Backend& backend)
{
    if (ofGetRenderContext().target.renderer != backend.renderer)
        ofSetCurrentRenderer(backend.renderer, kWidth, kHeight, backend.surfaceFormat);
}

// The first frames on a new renderer make every texture, so the recorder sees all
// their pixels; each state's draws become that state's raster floor.
void recordFloors(Backend& backend)
{
    makeCurrent(backend);
    for (const GameState& state : kStates) {
        state.set(game());
        draw_recorder::startRecording();
        frame(backend.renderer, [] { game().draw(); });
        draw_recorder::Recording recording = draw_recorder::stopRecording();
        backend.floors.push_back(std::make_unique<draw_recorder::Replay>(recording, backend.renderer));
    }
    if (draw_recorder::unknownTextureCopies() > 0) {
        std::fprintf(stderr, "frame_bench: %d copies from textures made before recording\n",
                     draw_recorder::unknownTextureCopies());
        std::exit(1);
    }
}

std::unique_ptr<Backend> softwareBackend()
{
    auto backend = std::make_unique<Backend>();
    backend->name = "software";
    backend->canvas = std::make_unique<ofCanvas>(kWidth, kHeight);
    backend->renderer = ofGetRenderContext().target.renderer;
    backend->surfaceFormat = SDL_PIXELFORMAT_RGBA8888;   // as ofCanvas makes it
    return backend->renderer ? std::move(backend) : nullptr;
}

// A window of the game's size on SDL's OpenGL renderer, without vsync so that a frame
// is timed, not the display.
std::unique_ptr<Backend> openGlBackend()
{
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    auto backend = std::make_unique<Backend>();
    backend->name = "opengl";
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    backend->window = SDL_CreateWindow("frame_bench", 0, 0, kWidth, kHeight, 0);
    if (backend->window)
        backend->renderer = SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (!backend->renderer || SDL_GetRendererInfo(backend->renderer, &info) != 0 || std::string(info.name) != "opengl") {
        std::fprintf(stderr, "frame_bench: no OpenGL renderer (%s); software only\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(backend->renderer, SDL_BLENDMODE_BLEND);
    return backend;
}

void registerFrames(Backend& backend)
{
    const std::string prefix = backend.name + "/";
    Backend* b = &backend;
    benchmark::RegisterBenchmark((prefix + "empty_frame").c_str(), [b](benchmark::State& run) {
        makeCurrent(*b);
        for (auto _ : run)
            frame(b->renderer, [] {});
    })->Unit(benchmark::kMicrosecond);
    for (size_t i = 0; i < std::size(kStates); ++i) {
        const GameState* state = &kStates[i];
        benchmark::RegisterBenchmark((prefix + "raster_floor/" + state->name).c_str(), [b, i](benchmark::State& run) {
            makeCurrent(*b);
            for (auto _ : run)
                frame(b->renderer, [&] { b->floors[i]->draw(); });
            run.counters["draws"] = static_cast<double>(b->floors[i]->drawCount());
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "game_frame/" + state->name).c_str(), [b, state](benchmark::State& run) {
            makeCurrent(*b);
            state->set(game());
            for (auto _ : run)
                frame(b->renderer, [] { game().draw(); });
        })->Unit(benchmark::kMicrosecond);
    }
}

// ---- Compact frames -------------------------------------------------------------
// A phone's frames, drawn into the corner of the same target at the compact frame's
// logical size; laying the frame out again, as a turned phone does, is timed beside them.
struct PhoneSurface {
    const char* name;
    ofSurface surface;
};
const PhoneSurface kPhones[] = {{"390x844", {390, 788, 3.0}}, {"844x390", {700, 390, 3.0}}};

FrameSize compactFrameOf(const ofSurface& surface)
{
    return compactFrameFor(game(), surface);
}

void registerCompactFrames(Backend& backend)
{
    Backend* b = &backend;
    for (const PhoneSurface& phone : kPhones) {
        const PhoneSurface* p = &phone;
        for (const GameState& state : kStates) {
            const GameState* s = &state;
            std::string name = backend.name + "/compact_frame/" + p->name + "/" + s->name;
            benchmark::RegisterBenchmark(name.c_str(), [b, p, s](benchmark::State& run) {
                game().surface = p->surface;
                FrameSize size = compactFrameOf(p->surface);
                ofSetCurrentRenderer(b->renderer, size.width, size.height, b->surfaceFormat);
                s->set(game());
                for (auto _ : run)
                    frame(b->renderer, [] { game().draw(); });
                game().surface = ofSurface{};
                ofSetCurrentRenderer(b->renderer, kWidth, kHeight, b->surfaceFormat);
            })->Unit(benchmark::kMicrosecond);
        }
    }
}

// What a turned phone costs before its next frame: the frame's scale and size for the new
// surface, and the layout drawing and taps share.
void relayout(benchmark::State& run)
{
    testing_support::showMidJourney(game());
    int turn = 0;
    for (auto _ : run) {
        const ofSurface& surface = kPhones[turn++ % std::size(kPhones)].surface;
        game().surface = surface;
        FrameSize size = compactFrameOf(surface);
        CompactLayout layout = compactLayoutOf(game(), size.width, size.height, compactLayoutScale(surface, size.width, size.height));
        benchmark::DoNotOptimize(layout);
    }
    game().surface = ofSurface{};
}

// ---- Hostile names ------------------------------------------------------------

std::string repeatedTo(const std::string& piece, size_t totalBytes)
{
    std::string text;
    while (text.size() < totalBytes)
        text += piece;
    return text;
}

// A name list whose one line is a megabyte: every alien carries it, the one in the
// Collection Bay and all five stored, so every wrapped text of the frame is huge.
struct HostileName {
    const char* name;
    std::string text;
};

const std::vector<HostileName>& hostileNames()
{
    static const std::vector<HostileName> names = {{"short_words_1MB", repeatedTo("ab ", 1 << 20)},
                                                   {"blanks_1MB", std::string(1 << 20, ' ')},
                                                   {"one_word_1MB", std::string(1 << 20, 'W')}};
    return names;
}

void showHostileName(ofApp& app, const std::string& name)
{
    testing_support::showMidJourney(app);
    app.collectionBay.back().name = name;
    app.storage.assign(5, Alien{name, 7});
}

void registerHostileFrames(Backend& backend)
{
    Backend* b = &backend;
    for (const HostileName& hostile : hostileNames()) {
        const HostileName* h = &hostile;
        benchmark::RegisterBenchmark((backend.name + "/game_frame/hostile_" + h->name).c_str(),
                                     [b, h](benchmark::State& run) {
                                         makeCurrent(*b);
                                         showHostileName(game(), h->text);
                                         for (auto _ : run)
                                             frame(b->renderer, [] { game().draw(); });
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

// ---- The rules, per call --------------------------------------------------------

ofApp& rulesOnly()
{
    static ofApp* app = [] {
        auto* made = new ofApp();
        made->loadAlienNames();
        return made;
    }();
    return *app;
}

void turnEngine(benchmark::State& run)
{
    ofApp& app = rulesOnly();
    int slot = 0;
    // Store after store: every tenth call leaves the end screen and starts a new journey.
    for (auto _ : run) {
        app.storeAlien(slot % 5 + 1);
        slot++;
        benchmark::DoNotOptimize(app.playerScore);
    }
}

void score(benchmark::State& run)
{
    const std::vector<Alien> storage = {{"Vexa", 3}, {"Empty", 0}, {"Mimblewick", 4}, {"Quarr", 9}, {"Glorp", 8}};
    for (auto _ : run)
        benchmark::DoNotOptimize(storageScore(storage));
}

// The longest texts the game wraps: a long alien name in a 480-pixel slot, and the
// Collection Bay line at half the window.
void wrapText(benchmark::State& run, std::string text, int width)
{
    ofApp& app = game();
    for (auto _ : run)
        benchmark::DoNotOptimize(app.wrapText(text, width, app.smallFont));
}

void registerRules()
{
    benchmark::RegisterBenchmark("rules/turn_engine_storeAlien", turnEngine);
    benchmark::RegisterBenchmark("rules/storageScore", score);
    benchmark::RegisterBenchmark("rules/wrapText_slot", wrapText,
                                 std::string("Mimblewick the Unending Wanderer of Nine Suns (4)"), 480);
    benchmark::RegisterBenchmark(
        "rules/wrapText_collection_bay", wrapText,
        std::string("Collection Bay: Xal'thuun, Keeper of the Seventeen Silent Moons of Orrindal Prime (6)"), 960);
}

// ---- The machine ----------------------------------------------------------------

// What touching a page of fresh memory costs here: the page fault the first write
// takes. Start-up is mostly such first touches (decoded pictures, textures, the
// window's buffers), so this figure says how much of it the machine sets.
void firstTouchPerPage(benchmark::State& run)
{
    constexpr size_t kBytes = size_t{8} << 20;
    const long page = sysconf(_SC_PAGESIZE);
    for (auto _ : run) {
        void* memory = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            run.SkipWithError("mmap failed");
            break;
        }
        auto* bytes = static_cast<volatile char*>(memory);
        for (size_t offset = 0; offset < kBytes; offset += static_cast<size_t>(page))
            bytes[offset] = 1;
        munmap(memory, kBytes);
    }
    run.counters["pages"] = static_cast<double>(kBytes / static_cast<size_t>(page));
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);   // the music is loaded as the game does, but not heard
    benchmark::Initialize(&argc, argv);
    ofSetDataPathRoot(BENCH_DATA_DIR);
    SDL_Init(SDL_INIT_AUDIO);
    game();
    std::vector<std::unique_ptr<Backend>> backends;
    for (auto make : {softwareBackend, openGlBackend})
        if (auto backend = make()) {
            recordFloors(*backend);
            backends.push_back(std::move(backend));
        }
    for (auto& backend : backends) {
        registerFrames(*backend);
        registerCompactFrames(*backend);
        registerHostileFrames(*backend);
    }
    benchmark::RegisterBenchmark("rules/relayout_for_a_turned_phone", relayout)->Unit(benchmark::kMicrosecond);
    registerRules();
    benchmark::RegisterBenchmark("machine/first_touch_per_page", firstTouchPerPage)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
