// The game's one application object: the whole state of a journey, the facts of the
// game, and the members the kit calls, each defined in the file of its part.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layout.h"
#include "ofMain.h"

struct Alien {
    std::string name;
    int type = 0;   // 1..9 for an alien that arrived; 0 marks an empty storage slot
};

// True for an alien, false for a filler or the none of an empty bay (core.cpp).
bool holdsAlien(const Alien& entry);

// The score of the storage slots as they stand; nothing else takes part (core.cpp).
int storageScore(const std::vector<Alien>& storage);

// What the player's last move did, as narration tells it (narration.h). The turn engine
// records it as it acts; the input handlers only call the move.
enum class MoveKind { none, stored, passed, threwAway, newJourney };

struct LastMove {
    MoveKind kind = MoveKind::none;   // none: no move yet since the game started
    int slot = 0;                     // stored: the slot, from 1
    Alien alien;                      // the alien stored, passed by or thrown away; none when the bay was empty
    Alien ejected;                    // stored over an alien: the one ejected; none otherwise
};

class ofApp : public ofBaseApp {
public:
    void setup() override;
    void draw() override;
    // Input
    void keyPressed(int key) override;
    void mousePressed(int x, int y, int button) override;
    void gamepadPressed(int button) override;
    // The surface changed: the frame is chosen for it again.
    void windowResized(int w, int h) override;

    // Facts of the game, stated once: key ranges, labels, loops and texts derive from them.
    static constexpr int storageSlotCount = 5;
    static constexpr int journeyLength = 8;       // star systems before the end screen
    static constexpr int rivalCount = 3;          // computer players beside the player
    static constexpr int highestAlienType = 9;    // alien types run from 1
    // A gamepad selects among the slots drawn (all but the last, which is reached by its
    // key) and the turn button, which stands where the last slot's square would be.
    static constexpr int turnButtonSelection = storageSlotCount;
    // The keys that throw the waiting alien away and switch the music, which the browser's
    // page also sends from its buttons, and the music, which it fetches only once the
    // first frame is up: web/web.cmake reads all three from here.
    static constexpr char throwAwayKey = '0';
    static constexpr char musicKey = 'm';
    // Reads the whole frame aloud; the page offers it as a button named by narration.h.
    static constexpr char readAllKey = 'r';
    // Switches the spoken narration, for players who do not see the frame.
    static constexpr char narrationKey = 'v';
    static constexpr const char* musicFile = "vorlanthmusic.mp3";

    // Turn engine
    void spawnAlien();
    void storeAlien(int slot);   // slot counted from 1
    // Travelling on with the waiting alien left behind, or thrown away first; each move
    // is recorded in lastMove, as storeAlien records its own.
    void travelOn();
    void throwAwayAlien();
    void nextStarSystem();
    void newGame();

    // The newest alien of the bay, the one a move takes; none (empty name, type 0) when empty.
    Alien waitingAlien() const { return collectionBay.empty() ? Alien{} : collectionBay.back(); }

    // Narration: the move just made said aloud and the controls' names brought up to date,
    // from input.cpp after every move and from setup at the first journey's start.
    void tellMove();
    void showControls() const;

    // Scoring: adds storageScore() to playerScore, which the turn engine sets to 0 first.
    void updateScore() { playerScore += storageScore(storage); }
    // Player 0 is the one at the keyboard; the rivals follow in the order of aiScores.
    int scoreOf(int player) const { return player == 0 ? playerScore : aiScores[player - 1]; }
    // The highest of the four scores: every player who has it is a winner.
    int bestScore() const;
    // The end screen: the journey's last star system has been left.
    bool isJourneyOver() const { return journeyLength < starSystemIndex; }
    // What the turn button says, drawn and spoken alike.
    const char* turnButtonCaption() const { return isJourneyOver() ? newGameCaption : nextTurnCaption; }

    // Content
    void loadAlienNames();

    // Presentation: draw() forwards to presentation.h, over this frame's layout, after
    // recording the click targets (slotRects among them) and fitting the pictures to
    // their drawn size.
    std::vector<std::string> wrapText(const std::string& text, int maxWidth, const ofTrueTypeFont& font) const;
    // Reads the surface from the kit and asks for the designed frame where it fits, else
    // for a compact frame of the surface's shape.
    void fitFrameToSurface();

    // State, in this order; each field starts at its initial value.
    std::vector<Alien> collectionBay;           // oldest first; only the newest is ever used
    std::vector<Alien> storage;                 // slot n is element n - 1
    int starSystemIndex = 0;                    // 0 before the journey, 1..8, 9 the end screen
    int playerScore = 0;
    int aiScores[rivalCount] = {};               // Players 2, 3 and 4
    bool storageChanged = false;
    ofTrueTypeFont smallFont;                   // size 18
    ofTrueTypeFont bannerFont;                  // size 36
    ofTrueTypeFont largeFont;                   // size 36
    ofTrueTypeFont helpFont;                    // size 16: the help lines of a phone's compact frame
    std::string starSystemName;
    std::map<int, std::vector<std::string>> alienNames;
    std::vector<ofRectangle> slotRects;         // as the last frame drew the slots
    // What else a press can reach, as the last frame placed it: the turn button, and the
    // designed frame's New Game area (the compact frame's turn button says New Game).
    // None before the first frame.
    std::optional<TurnButton> turnButtonRect;
    std::optional<ofRectangle> newGameRect;
    std::vector<ofImage> emptySlotImages;
    ofImage turnImage;
    ofSoundPlayer music;

    // Shown from a store that ejected an alien until the player's next input;
    // empty when there is nothing to show.
    std::string ejectNotice;

    LastMove lastMove;

    // What a gamepad's A acts on: a slot from 1, or turnButtonSelection. Shown only from
    // a gamepad's press until the next key, click or tap.
    int gamepadSelection = 1;
    bool gamepadInUse = false;

    // The surface the frame is shown on, as the kit last reported it; none until then,
    // which keeps the designed frame.
    ofSurface surface;
};
