// The rules of a journey: the turn engine and the storage score. Works on ofApp's
// plain fields and the kit's random function only; nothing here reads input, draws
// or touches a platform type.
#include <algorithm>
#include <cstdio>

#include "ofApp.h"

namespace {

constexpr int lowestComputerScore = 0;
constexpr int highestComputerScore = 6;
const char* const fillerName = "Empty";

// Every conversion of a random float to an int truncates toward zero, which is
// exactly what the cast does; the ranges below rely on it (see each draw).
int truncatedRandom(float lo, float hi)
{
    return static_cast<int>(ofRandom(lo, hi));
}

// A name number keeps the float's own precision: widened to double and printed
// with "%f", so 1234.56 reads 1234.560059.
std::string drawNameNumber()
{
    double number = ofRandom(1000, 9999);
    char text[32];
    std::snprintf(text, sizeof text, "%f", number);
    return text;
}

std::string pickName(const std::vector<std::string>& names)
{
    // The float of a very long list's size may round up past the last index.
    int last = static_cast<int>(names.size()) - 1;
    int index = truncatedRandom(0, static_cast<float>(names.size()));
    return names[std::clamp(index, 0, last)];
}

// random(-3, 3) truncated gives -2..2; the sum is then held to 0..6.
int driftedScore(int score)
{
    int drifted = score + truncatedRandom(-3, 3);
    return std::clamp(drifted, lowestComputerScore, highestComputerScore);
}

// Grows storage so that `slot` exists, the new entries being fillers. Only new
// entries: an alien already stored keeps its place even when its name is empty
// (an empty line in a name list gives such names).
void growStorageTo(std::vector<Alien>& storage, int slot)
{
    if (static_cast<int>(storage.size()) < slot)
        storage.resize(slot, Alien{fillerName, 0});
}

bool consecutiveOrEqual(int a, int b)
{
    return a - b >= -1 && a - b <= 1;
}

// The waiting alien left behind, or none when the bay was empty.
LastMove passedMove(const ofApp& app)
{
    return LastMove{MoveKind::passed, 0, app.waitingAlien(), Alien{}};
}

}  // namespace

// ---- Turn engine ----

void ofApp::spawnAlien()
{
    int type = truncatedRandom(1, highestAlienType + 1);
    auto names = alienNames.find(type);
    bool hasNames = names != alienNames.end() && !names->second.empty();
    std::string name = hasNames ? pickName(names->second) : "Alien " + drawNameNumber();
    collectionBay.push_back(Alien{name, type});
}

void ofApp::storeAlien(int slot)
{
    // A slot outside 1..count stores nothing but, like an empty bay, still moves on.
    bool canStore = slot >= 1 && slot <= storageSlotCount && !collectionBay.empty();
    if (canStore) {
        growStorageTo(storage, slot);
        Alien& target = storage[slot - 1];
        lastMove = LastMove{MoveKind::stored, slot, collectionBay.back(), holdsAlien(target) ? target : Alien{}};
        if (holdsAlien(target))
            ejectNotice = "Ejecting item from Storage " + std::to_string(slot) + " to make space...";
        target = collectionBay.back();
        collectionBay.pop_back();
        storageChanged = true;
    } else {
        lastMove = passedMove(*this);
    }
    if (storageChanged) {
        playerScore = 0;
        updateScore();
    }
    nextStarSystem();
}

void ofApp::travelOn()
{
    lastMove = passedMove(*this);
    nextStarSystem();
}

void ofApp::throwAwayAlien()
{
    lastMove = LastMove{MoveKind::threwAway, 0, waitingAlien(), Alien{}};
    if (!collectionBay.empty())
        collectionBay.pop_back();
    nextStarSystem();
}

void ofApp::nextStarSystem()
{
    starSystemName = "Star System " + drawNameNumber();
    spawnAlien();
    starSystemIndex++;
    if (storageChanged) {
        playerScore = 0;
        updateScore();
        storageChanged = false;
    }
    for (int& score : aiScores)
        score = driftedScore(score);
    // Leaving the end screen (index 9) starts the next journey at once.
    if (starSystemIndex > journeyLength + 1)
        newGame();
}

void ofApp::newGame()
{
    starSystemIndex = 0;
    playerScore = 0;
    for (int& score : aiScores)
        score = 0;
    storage.clear();
    collectionBay.clear();
    storageChanged = false;
    // The notice belongs to the journey that just ended.
    ejectNotice.clear();
    lastMove = LastMove{MoveKind::newJourney, 0, Alien{}, Alien{}};
    gamepadSelection = 1;
}

// What the slot holds decides, not its name: a filler is type 0, an alien 1 to 9.
bool holdsAlien(const Alien& entry)
{
    return entry.type >= 1 && entry.type <= ofApp::highestAlienType;
}

// ---- Scoring ----

int ofApp::bestScore() const
{
    int best = playerScore;
    for (int score : aiScores)
        best = std::max(best, score);
    return best;
}


// Walks the slots once; slots past the last one of the game take no part.
int storageScore(const std::vector<Alien>& storage)
{
    int score = 0;
    int previousType = 0;   // 0: the previous slot was empty, or there was none
    bool lone = false;      // the previous slot holds an alien with no alien to its left
    const size_t slots = std::min(storage.size(), static_cast<size_t>(ofApp::storageSlotCount));
    for (size_t i = 0; i < slots; i++) {
        int type = storage[i].type;
        if (type == 0) {
            if (lone)
                score += 1;
            lone = false;
        } else if (previousType == 0) {
            lone = true;
        } else {
            score += consecutiveOrEqual(type, previousType) ? 2 : -2;
            lone = false;
        }
        previousType = type;
    }
    return score;
}
