// The game told in words (narration.h). Texts use the frame's own words where the frame
// has them ("Game Turn", "Collection Bay", "WINNER") and read like a person telling a
// friend what happened: short sentences, the move first, numbers as digits.
#include "narration.h"

#include "ofApp.h"
#include "textWrap.h"

namespace {

// A name list may hold a name of any length; a few dozen bytes of it say enough, and
// the rest of the sentence still fits the kit's bound on an utterance. The cut is made
// at a character's boundary.
constexpr size_t longestSpokenName = 48;

std::string spokenName(const std::string& name)
{
    if (name.size() <= longestSpokenName)
        return name;
    return name.substr(0, characterStartAt(name, longestSpokenName)) + "\xE2\x80\xA6";
}

// As the frame writes an alien: its name, then its type in brackets.
std::string alienText(const Alien& alien)
{
    return spokenName(alien.name) + " (" + std::to_string(alien.type) + ")";
}

std::string moveText(const LastMove& move)
{
    switch (move.kind) {
    case MoveKind::stored: {
        std::string text = "Stored " + alienText(move.alien) + " in slot " + std::to_string(move.slot);
        if (holdsAlien(move.ejected))
            text += ", ejecting " + spokenName(move.ejected.name);
        return text + ".";
    }
    case MoveKind::passed:
        return holdsAlien(move.alien) ? "Passed " + alienText(move.alien) + " by." : "Travelled on.";
    case MoveKind::threwAway:
        return holdsAlien(move.alien) ? "Threw " + alienText(move.alien) + " away." : "Travelled on.";
    case MoveKind::newJourney: return "New journey.";
    case MoveKind::none: break;
    }
    return "";
}

// The journey line's words as a sentence: no colon after "Game Turn", and a full stop
// where the frame leaves a trailing blank.
std::string turnText(const ofApp& app)
{
    if (app.starSystemIndex == 0)
        return "Start journey.";
    if (app.isJourneyOver())
        return "End Journey.";
    return "Game Turn " + std::to_string(app.starSystemIndex) + " of " + std::to_string(ofApp::journeyLength) + ".";
}

// Before the first star system the name is empty, or still the last journey's.
std::string starSystemText(const ofApp& app)
{
    if (app.starSystemIndex == 0 || app.starSystemName.empty())
        return "";
    return spokenName(app.starSystemName) + ".";
}

std::string spokenBayText(const ofApp& app)
{
    if (app.isJourneyOver())
        return "";
    return "Collection Bay: " + (app.collectionBay.empty() ? std::string("Empty") : alienText(app.waitingAlien())) + ".";
}

std::string scoresText(const ofApp& app)
{
    std::string text = "Your score " + std::to_string(app.playerScore) + ";";
    for (int rival = 0; rival < ofApp::rivalCount; rival++)
        text += std::string(rival ? "," : "") + " Player " + std::to_string(rival + 2) + ": " + std::to_string(app.aiScores[rival]);
    return text + ".";
}

// Every player with the best score, as the winner line names them.
std::string winnersText(const ofApp& app)
{
    if (!app.isJourneyOver())
        return "";
    const int best = app.bestScore();
    std::string names;
    auto name = [&](const std::string& player) { names += (names.empty() ? "" : ", ") + player; };
    if (app.playerScore == best)
        name("Player 1 (you)");
    for (int rival = 0; rival < ofApp::rivalCount; rival++)
        if (app.aiScores[rival] == best)
            name("Player " + std::to_string(rival + 2));
    return "WINNER: " + names + ". Any move starts a new journey.";
}

// At a journey's start a player who cannot read the help lines hears the keys.
std::string keysText(const ofApp& app)
{
    if (app.starSystemIndex != 0)
        return "";
    return "Keys 1 to " + std::to_string(ofApp::storageSlotCount) + " store the waiting alien, 9 travels on, " +
           ofApp::throwAwayKey + " throws it away, " + ofApp::readAllKey + " reads everything.";
}

std::string sentences(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        if (!part.empty())
            text += (text.empty() ? "" : " ") + part;
    return text;
}

std::string slotContent(const ofApp& app, int slot)
{
    const size_t index = static_cast<size_t>(slot - 1);
    const bool holds = index < app.storage.size() && holdsAlien(app.storage[index]);
    return holds ? alienText(app.storage[index]) : "Empty";
}

}  // namespace

std::string moveNarration(const ofApp& app)
{
    return sentences({moveText(app.lastMove), app.ejectNotice, turnText(app), starSystemText(app), spokenBayText(app),
                      scoresText(app), winnersText(app), keysText(app)});
}

std::string frameNarration(const ofApp& app)
{
    std::string slots;
    for (int slot = 1; slot <= ofApp::storageSlotCount; slot++)
        slots += (slot > 1 ? " " : "") + slotNarration(app, slot) + ".";
    return sentences({turnText(app), starSystemText(app), app.ejectNotice, spokenBayText(app), slots, scoresText(app),
                      winnersText(app)});
}

std::string slotNarration(const ofApp& app, int slot)
{
    return "Slot " + std::to_string(slot) + ": " + slotContent(app, slot);
}

std::string turnButtonNarration(const ofApp& app)
{
    return app.turnButtonCaption();
}

std::vector<ofControl> controlsOf(const ofApp& app, bool musicOn)
{
    std::vector<ofControl> controls;
    for (int slot = 1; slot <= ofApp::storageSlotCount; slot++)
        controls.push_back({'0' + slot, slotNarration(app, slot)});
    controls.push_back({'9', turnButtonNarration(app)});
    controls.push_back({ofApp::throwAwayKey, "Throw away"});
    controls.push_back({ofApp::musicKey, "Music", musicOn ? ofControlSwitch::on : ofControlSwitch::off});
    controls.push_back({ofApp::readAllKey, "Read everything"});
    return controls;
}

std::string musicNarration(bool musicOn)
{
    return musicOn ? "Music on." : "Music off.";
}
