// Fuzzes the whole game: the input is a stream of events (keys of any code, clicks
// anywhere, gamepad presses, new window sizes from 1x1 to 8000x8000, surfaces of any
// size and density that choose the designed or a phone's compact frame, frames drawn on
// the software renderer, hostile names put into the lists) played on one game loaded
// with the real content. After every event the state must keep the game's invariants, and
// a frame may change nothing but the recorded slot squares.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzzSupport.h"
#include "ofApp.h"
#include "layout.h"
#include "ofKitTesting.h"

namespace {

constexpr int defaultWidth = 480;
constexpr int defaultHeight = 270;
// Frames and new canvases cost the most; an input gets only so many.
constexpr int maxFramesPerInput = 12;
constexpr int maxCanvasesPerInput = 4;

struct Loaded {
    ofApp app;
    std::map<int, std::vector<std::string>> names;
    std::unique_ptr<ofCanvas> canvas;
};

Loaded& loaded()
{
    static Loaded* once = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ofSetDataPathRoot(fuzz_support::realDataDir());
        auto* l = new Loaded;
        l->canvas = std::make_unique<ofCanvas>(defaultWidth, defaultHeight);
        l->app.setup();
        l->names = l->app.alienNames;
        return l;
    }();
    return *once;
}

// Back to the state right after set-up, so that every input starts alike. The
// pictures keep the size the last frame gave them, as they would in the game.
void resetGame(Loaded& l)
{
    ofApp& app = l.app;
    app.newGame();
    app.starSystemName.clear();
    app.slotRects.clear();
    app.alienNames = l.names;
    app.surface = ofSurface{};
    app.gamepadInUse = false;
    app.gamepadSelection = 1;
    if (!app.music.isPlaying())
        app.music.play();
    if (l.canvas->width() != defaultWidth || l.canvas->height() != defaultHeight) {
        l.canvas.reset();
        l.canvas = std::make_unique<ofCanvas>(defaultWidth, defaultHeight);
    }
    ofSeedRandom(1);
}

bool isFiller(const Alien& entry)
{
    return entry.type == 0 && entry.name == "Empty";
}

void checkInvariants(const ofApp& app)
{
    FUZZ_CHECK(app.storage.size() <= 5);
    for (const Alien& entry : app.storage)
        FUZZ_CHECK(isFiller(entry) || (entry.type >= 1 && entry.type <= 9));
    // Storage only grows up to the slot that receives an alien.
    FUZZ_CHECK(app.storage.empty() || app.storage.back().type != 0);
    FUZZ_CHECK(app.starSystemIndex >= 0 && app.starSystemIndex <= 9);
    for (int score : app.aiScores)
        FUZZ_CHECK(score >= 0 && score <= 6);
    FUZZ_CHECK(app.playerScore >= -8 && app.playerScore <= 8);
    FUZZ_CHECK(!app.storageChanged);
    const int baySize = static_cast<int>(app.collectionBay.size());
    if (app.starSystemIndex == 0)
        FUZZ_CHECK(baySize == 0);
    else
        FUZZ_CHECK(baySize >= 1 && baySize <= app.starSystemIndex);
    for (const Alien& alien : app.collectionBay)
        FUZZ_CHECK(alien.type >= 1 && alien.type <= 9);
    // The score shown is always the value of the storage as it stands.
    FUZZ_CHECK(storageScore(app.storage) == app.playerScore);
    // A gamepad's A acts on a slot from 1 or on the turn button, never on "slot 0".
    FUZZ_CHECK(app.gamepadSelection >= 1 && app.gamepadSelection <= ofApp::turnButtonSelection);
}

bool sameAliens(const std::vector<Alien>& a, const std::vector<Alien>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].type != b[i].type)
            return false;
    return true;
}

void drawFrame(Loaded& l)
{
    ofApp& app = l.app;
    const std::vector<Alien> bay = app.collectionBay, storage = app.storage;
    const int index = app.starSystemIndex, score = app.playerScore;
    const std::string name = app.starSystemName, notice = app.ejectNotice;
    l.canvas->beginFrame();
    app.draw();
    FUZZ_CHECK(sameAliens(bay, app.collectionBay) && sameAliens(storage, app.storage));
    FUZZ_CHECK(index == app.starSystemIndex && score == app.playerScore);
    FUZZ_CHECK(name == app.starSystemName && notice == app.ejectNotice);
    // A compact frame gives slot 5 no place: only its key reaches it.
    FUZZ_CHECK(app.slotRects.size() == (designedFrameFits(app.surface) ? 5u : 4u));
}


// Reads the event stream; a byte past the end reads as 0.
struct Stream {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool done() const { return pos >= size; }
    uint8_t next() { return pos < size ? data[pos++] : 0; }
};

// Sides of 0 to 4095 points, a density of 0.25 to 4 pixels a point.
int surfaceSide(Stream& in)
{
    const int high = in.next();
    return ((high << 8) | in.next()) % 4096;
}

ofSurface surface(Stream& in)
{
    ofSurface s;
    s.width = surfaceSide(in);
    s.height = surfaceSide(in);
    s.density = 0.25 * (1 + in.next() % 16);
    return s;
}

// Sides up to 2048 usually; a first byte of 0xF0 or more allows up to 8000.
int canvasSide(Stream& in)
{
    const int high = in.next();
    const int value = (high << 8) | in.next();
    return 1 + value % (high >= 0xF0 ? 8000 : 2048);
}

// A coarse byte places the point across the window, a fine byte moves it by
// -128..127 pixels, so every edge and the outside can be reached.
int position(Stream& in, int side)
{
    const int coarse = in.next();
    const int fine = in.next();
    return static_cast<int>(static_cast<long long>(side) * coarse / 255) + fine - 128;
}

void addName(ofApp& app, Stream& in)
{
    const int type = in.next() % 10;
    const size_t length = in.next();
    std::string name;
    while (name.size() < length && !in.done())
        name += static_cast<char>(in.next());
    app.alienNames[type].push_back(name);
}

// Up to 64 KiB of one byte, or of that byte and blanks in turn (many short words).
void addLongName(ofApp& app, Stream& in)
{
    const int type = in.next() % 10;
    const char fill = static_cast<char>(in.next());
    const uint8_t shape = in.next();
    const size_t length = (static_cast<size_t>(shape & 0x7F) + 1) * 512;
    std::string name(length, fill);
    if (shape & 0x80)
        for (size_t i = 1; i < length; i += 2)
            name[i] = ' ';
    app.alienNames[type].push_back(name);
}

struct Budget {
    int frames = maxFramesPerInput;
    int canvases = maxCanvasesPerInput;
};

void playEvent(Loaded& l, Stream& in, Budget& budget)
{
    ofApp& app = l.app;
    const uint8_t op = in.next();
    switch (op) {
    case '#':
        if (budget.frames-- > 0)
            drawFrame(l);
        return;
    case '@': {
        const int x = position(in, ofGetWidth());
        const int y = position(in, ofGetHeight());
        app.mousePressed(x, y, in.next() % 3);
        return;
    }
    case '!': {
        const int w = canvasSide(in), h = canvasSide(in);
        if (budget.canvases-- > 0) {
            l.canvas.reset();
            l.canvas = std::make_unique<ofCanvas>(w, h);
        }
        return;
    }
    case '~': app.surface = surface(in); return;
    case '^': app.gamepadPressed(in.next() % (OF_GAMEPAD_DOWN + 1)); return;
    case '$': addName(app, in); return;
    case '%': addLongName(app, in); return;
    case '&': app.alienNames.clear(); return;
    case '*': ofSeedRandom(in.next()); return;
    default:
        // Bytes above 127 stand for key codes beyond the printable ones, negative ones too.
        app.keyPressed(op < 0x80 ? op : (op - 0x80) * 331 - 20000);
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ofKeepKitOnOneThread();
    loaded();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Loaded& l = loaded();
    resetGame(l);
    Stream in{data, size};
    Budget budget;
    while (!in.done()) {
        playEvent(l, in, budget);
        checkInvariants(l.app);
    }
    return 0;
}
