// The desktop's side of the browser tests: the game's frames as the desktop draws
// them (offscreen, 1920 x 1080, software renderer), replaying a player's presses from
// a journey's seed, and the logical points where those presses land. The browser
// test plays the same presses in the page and compares its frames with these.
//
// Usage: replay_frames DATA_DIR OUT_DIR [--seed N] [INPUT...]
//   k<c>  the key that types c          s<n>  a click on the middle of slot n
//   t     a click on the turn button    n     a click on the New Game caption
//   p<c>  the key c from one of the page's buttons, which leaves the input kind as it was
//   T<s<n>|t|n>  the same point tapped on a touch screen rather than clicked
//   r<w>x<h>x<ratio>  the surface becomes w x h points at ratio pixels a point, as a
//         page's room reports it: the frame is the one the game chooses for it
//   f<fact>  the frame drawn wrong by one fact, which is put back afterwards: score (a
//         digit of the player's score), turn (the turn number), name (one letter of the
//         waiting alien's name), type (the type of the alien in the first slot). The
//         comparisons' self-tests show each comparison failing on such a frame.
// An input ending in '@' saves the frame after it as OUT_DIR/after-<i>.png (i counts
// inputs from 1). OUT_DIR/start.png, the frame before any input, is always saved.
// Prints one JSON line: the points of the slots, the turn button and New Game, the
// state after the last input, and what narration said at the start and after each
// input ("said", as the page's live region should hold it).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layout.h"
#include "ofApp.h"
#include "ofKitTesting.h"
#include "presentation.h"

namespace {

struct Point {
    int x;
    int y;
};

Point middle(const ofRectangle& box)
{
    return {static_cast<int>(box.x + box.width / 2), static_cast<int>(box.y + box.height / 2)};
}

// Where the last frame drawn put the button; start.png is drawn before any input.
Point turnButtonMiddle(ofApp& app)
{
    const TurnButton button = app.turnButtonRect.value_or(TurnButton{});
    return {button.x + button.size / 2, button.y + button.size / 2};
}

// The compact frame's New Game is its turn button.
Point newGameMiddle(ofApp& app)
{
    if (!app.newGameRect)
        return turnButtonMiddle(app);
    return middle(*app.newGameRect);
}

// Draws a frame, as the run loop does after every press: drawing records the slots'
// rectangles that the next click is tested against.
void drawFrame(ofApp& app, ofCanvas& canvas)
{
    canvas.beginFrame();
    app.draw();
}

// The frame the game chooses for a surface, as a canvas of its logical size.
std::unique_ptr<ofCanvas> frameFor(ofApp& app, const ofSurface& surface)
{
    app.surface = surface;
    if (designedFrameFits(surface))
        return std::make_unique<ofCanvas>(designedFrameWidth, designedFrameHeight);
    FrameSize size = compactFrameFor(app, surface);
    return std::make_unique<ofCanvas>(size.width, size.height);
}

bool surfaceChange(const std::string& input, ofSurface& surface)
{
    return input.size() > 1 && input[0] == 'r' &&
           std::sscanf(input.c_str() + 1, "%dx%dx%lf", &surface.width, &surface.height, &surface.density) == 3;
}

// The kit hears of the hand that pressed before the game does, as its run loop does.
bool press(ofApp& app, std::string input)
{
    ofInputKind& lastInput = ofKit().window.lastInput;
    if (input.size() >= 2 && input[0] == 'p') {
        app.keyPressed(static_cast<unsigned char>(input[1]));
        return true;
    }
    const bool tap = input.size() >= 2 && input[0] == 'T';
    if (tap)
        input.erase(0, 1);
    lastInput = tap ? OF_INPUT_TOUCH : OF_INPUT_KEYS_AND_MOUSE;
    if (input.size() >= 2 && input[0] == 'k') {
        app.keyPressed(static_cast<unsigned char>(input[1]));
        return true;
    }
    Point point{};
    if (input.size() >= 2 && input[0] == 's') {
        const size_t slot = static_cast<size_t>(std::atoi(input.c_str() + 1));
        if (slot < 1 || slot > app.slotRects.size())
            return false;
        point = middle(app.slotRects[slot - 1]);
    } else if (input[0] == 't') {
        point = turnButtonMiddle(app);
    } else if (input[0] == 'n') {
        point = newGameMiddle(app);
    } else {
        return false;
    }
    app.mousePressed(point.x, point.y, 0);
    return true;
}

// One letter of a name, the second where there is one, becomes the next in the alphabet.
void changeOneLetter(std::string& name)
{
    const size_t at = name.size() > 1 ? 1 : 0;
    if (at >= name.size())
        name = "x";
    else if (std::isalpha(static_cast<unsigned char>(name[at])))
        name[at] = name[at] == 'z' ? 'a' : name[at] == 'Z' ? 'A' : static_cast<char>(name[at] + 1);
    else
        name[at] = 'x';
}

// Changes one fact of the game as a faulty frame would show it, and returns what puts
// it back; false for a fact it does not know or cannot change in this state.
bool changeFact(ofApp& app, const std::string& fact, std::function<void()>& putBack)
{
    if (fact == "score") {
        const int score = app.playerScore;
        app.playerScore = score >= 0 && score < 8 ? score + 1 : score - 1;   // one digit, no new sign
        putBack = [&app, score] { app.playerScore = score; };
    } else if (fact == "turn" && app.starSystemIndex >= 1 && app.starSystemIndex <= 8) {
        const int index = app.starSystemIndex;
        app.starSystemIndex = index < 8 ? index + 1 : index - 1;
        putBack = [&app, index] { app.starSystemIndex = index; };
    } else if (fact == "name" && !app.collectionBay.empty()) {
        const std::string name = app.collectionBay.back().name;
        changeOneLetter(app.collectionBay.back().name);
        putBack = [&app, name] { app.collectionBay.back().name = name; };
    } else if (fact == "type" && !app.storage.empty() && app.storage[0].type != 0) {
        const int type = app.storage[0].type;
        app.storage[0].type = type % ofApp::highestAlienType + 1;
        putBack = [&app, type] { app.storage[0].type = type; };
    } else {
        return false;
    }
    return true;
}

std::string json(const Point& point)
{
    return "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]";
}

// A JSON string; the kit's bound leaves no control characters, but any is escaped.
std::string json(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void printPointsAndState(ofApp& app, const std::vector<std::string>& said)
{
    std::string texts;
    for (const std::string& text : said)
        texts += (texts.empty() ? "" : ",") + json(text);
    std::string slots;
    for (const ofRectangle& rect : app.slotRects)
        slots += (slots.empty() ? "" : ",") + json(middle(rect));
    std::string storage;
    for (const Alien& alien : app.storage)
        storage += (storage.empty() ? "" : ",") + std::to_string(alien.type);
    std::printf("{\"frame\":[%d,%d],\"slots\":[%s],\"turn\":%s,\"newGame\":%s,\"starSystemIndex\":%d,"
                "\"journeyOver\":%s,\"storageTypes\":[%s],\"bay\":%zu,\"said\":[%s]}\n",
                ofGetWidth(), ofGetHeight(), slots.c_str(), json(turnButtonMiddle(app)).c_str(),
                json(newGameMiddle(app)).c_str(),
                app.starSystemIndex, app.isJourneyOver() ? "true" : "false", storage.c_str(),
                app.collectionBay.size(), texts.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUT_DIR [--seed N] [INPUT...]\n", argv[0]);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // What narration says is read from the kit's state: the desktop's speech service,
    // which this address does not lead to, hears none of it.
    setenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/collection-bay-tests/speechd.sock", 1);
    const std::string out = argv[2];
    ofSetDataPathRoot(argv[1]);
    // The frame the game sees for its whole life, as a window would be: presses read its size.
    auto canvas = std::make_unique<ofCanvas>(designedFrameWidth, designedFrameHeight);
    ofApp app;
    // As in the browser, where narration starts on.
    ofSetNarration(true);
    app.setup();
    std::vector<std::string> said{ofKit().speech.lastSaid};
    int next = 3;
    if (argc > 4 && std::string(argv[3]) == "--seed") {
        ofSeedRandom(static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)));
        next = 5;
    }
    // A surface given first is the one the game starts on.
    ofSurface surface;
    if (next < argc && surfaceChange(argv[next], surface)) {
        canvas.reset();
        canvas = frameFor(app, surface);
        ++next;
    }
    drawFrame(app, *canvas);
    if (!canvas->savePng(out + "/start.png"))
        return 1;
    for (int i = next; i < argc; ++i) {
        std::string input = argv[i];
        const bool save = !input.empty() && input.back() == '@';
        if (save)
            input.pop_back();
        std::function<void()> putBack = [] {};
        if (surfaceChange(input, surface)) {
            canvas.reset();   // one drawing target at a time
            canvas = frameFor(app, surface);
        } else if (input.size() > 1 && input[0] == 'f') {
            if (!changeFact(app, input.substr(1), putBack)) {
                std::fprintf(stderr, "no fact \"%s\" to change here\n", argv[i]);
                return 2;
            }
        } else if (input.empty() || !press(app, input)) {
            std::fprintf(stderr, "unknown input \"%s\"\n", argv[i]);
            return 2;
        }
        said.push_back(ofKit().speech.lastSaid);
        drawFrame(app, *canvas);
        if (save && !canvas->savePng(out + "/after-" + std::to_string(i - next + 1) + ".png"))
            return 1;
        putBack();
    }
    printPointsAndState(app, said);
    return 0;
}
