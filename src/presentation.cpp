// Drawing one frame from the game state: the header, the Collection Bay line, the
// storage slots, the players' row, the end screen's labels and the turn button.
// A frame only reads the state, apart from recording the slot squares for clicks
// and resizing pictures in place to their drawn size. No colour is ever set.
#include <algorithm>
#include <string>

#include "layout.h"
#include "ofApp.h"
#include "textWrap.h"

namespace {

const char* const helpText =
    "Press 1-4 to assign alien to storage slots, 9 for next star system, 'm' toggles music, esc quits";
// Neighbours that do not match cost two points, and the line says so.
const char* const scoringText =
    "Score +2 for alien types that either match or are sequential in adjacent storage slots; "
    "non-matching neighbors score -2 ";
const int scorePictureCount = 5;
const int playerCount = 1 + ofApp::rivalCount;

// Player 1 is the one at the keyboard; the rivals follow in the order of aiScores.
std::string playerLabel(int player)
{
    std::string who = player == 0 ? "(YOU)" : "(AI)";
    return who + " Player " + std::to_string(player + 1) + ":";
}

std::string journeyText(const ofApp& app)
{
    if (app.starSystemIndex == 0)
        return "Start journey ";
    if (app.isJourneyOver())
        return "End Journey ";
    return "Game Turn: " + std::to_string(app.starSystemIndex) + " of " + std::to_string(ofApp::journeyLength) + " ";
}

int playerScoreOf(const ofApp& app, int player)
{
    return player == 0 ? app.playerScore : app.aiScores[player - 1];
}

int bestScore(const ofApp& app)
{
    int best = app.playerScore;
    for (int score : app.aiScores)
        best = std::max(best, score);
    return best;
}

void drawHeader(const ofApp& app, int windowWidth)
{
    app.smallFont.drawString(journeyText(app), headerLeft, journeyLineBaseline);
    app.smallFont.drawString(helpText, headerLeft, helpLineBaseline);
    app.smallFont.drawString(scoringText, headerLeft, scoringLineBaseline);
    if (!app.ejectNotice.empty())
        app.smallFont.drawString(app.ejectNotice, headerLeft, ejectNoticeBaseline);
    int nameX = starSystemNameX(windowWidth, app.smallFont.stringWidth(app.starSystemName));
    app.smallFont.drawString(app.starSystemName, static_cast<float>(nameX), journeyLineBaseline);
}

// Read from disk in every frame and dropped once drawn; a missing file is logged
// by the picture loader and leaves a gap.
void drawScorePictures(const PlayerRow& row)
{
    for (int i = 1; i <= scorePictureCount; ++i) {
        ofImage picture;
        picture.load("score" + std::to_string(i) + ".jpg");
        picture.resize(row.pictureSize, row.pictureSize);
        picture.draw(static_cast<float>(scorePictureLeft(row, i - 1)), static_cast<float>(row.pictureTop));
    }
}

void drawPlayerLabelsAndScores(const ofApp& app, const PlayerRow& row)
{
    int scoreY = scoreBaseline(row, app.smallFont.stringHeight("Player 1:"));
    int scoreOffset = static_cast<int>(app.largeFont.stringWidth("XXX"));
    for (int player = 0; player < playerCount; ++player) {
        int left = playerLabelLeft(row, player);
        app.smallFont.drawString(playerLabel(player), static_cast<float>(left),
                                 static_cast<float>(row.labelBaseline));
        app.largeFont.drawString(std::to_string(playerScoreOf(app, player)),
                                 static_cast<float>(left + scoreOffset), static_cast<float>(scoreY));
    }
}

void drawResultLabels(const ofApp& app, const PlayerRow& row)
{
    int best = bestScore(app);
    std::string results[playerCount];
    for (int player = 0; player < playerCount; ++player)
        results[player] = playerScoreOf(app, player) == best ? "WINNER" : "LOSER";
    for (int player = 0; player < playerCount; ++player) {
        const std::string& text = results[player];
        int x = resultLabelX(row, player, app.largeFont.stringWidth(text));
        int y = resultLabelY(row, app.largeFont.stringHeight(text));
        app.largeFont.drawString(text, static_cast<float>(x), static_cast<float>(y));
    }
}

TurnButton turnButtonOf(const ofApp& app, int windowWidth, int windowHeight)
{
    return turnButtonGeometry(windowWidth, windowHeight, ofApp::storageSlotCount, app.smallFont.getLineHeight());
}

void drawTurnPicture(ofApp& app, const TurnButton& button)
{
    // Resampling happens only when the size changes: the resize keeps an equal size.
    app.turnImage.resize(button.size, button.size);
    app.turnImage.draw(static_cast<float>(button.x), static_cast<float>(button.y));
}

// "New Game" on the end screen, three quarters down the button; "Next Turn" centred.
void drawTurnCaption(const ofApp& app, const TurnButton& button)
{
    if (app.isJourneyOver()) {
        int x = turnCaptionX(button, app.bannerFont.stringWidth(newGameCaption));
        app.bannerFont.drawString(newGameCaption, static_cast<float>(x), static_cast<float>(newGameCaptionY(button)));
        return;
    }
    int x = turnCaptionX(button, app.bannerFont.stringWidth("Next Turn"));
    int y = nextTurnCaptionY(button, app.bannerFont.stringHeight("Next Turn"));
    app.bannerFont.drawString("Next Turn", static_cast<float>(x), static_cast<float>(y));
}

std::string collectionBayText(const std::vector<Alien>& collectionBay)
{
    if (collectionBay.empty())
        return "Collection Bay: Empty";
    const Alien& newest = collectionBay.back();
    return "Collection Bay: " + newest.name + " (" + std::to_string(newest.type) + ")";
}

// The text's width where it decides whether the Collection Bay line wraps: exact
// up to half the window; beyond, only as far as it takes to be sure it is wider.
float wrapDecidingWidth(const ofTrueTypeFont& font, const std::string& text, int windowWidth)
{
    ofTrueTypeFont::LineMeasure measure(font, static_cast<float>(windowWidth * 0.5 + 1));
    measure.append(text);
    return measure.width();
}

std::string slotContentText(const std::vector<Alien>& storage, int index)
{
    if (index >= static_cast<int>(storage.size()))
        return "Empty";
    const Alien& alien = storage[index];
    return alien.name + " (" + std::to_string(alien.type) + ")";
}

void drawSlotNumber(const ofApp& app, const StorageRow& row, int i)
{
    std::string number = std::to_string(app.storage[i].type);
    int x = slotNumberX(row, i, app.largeFont.stringWidth(number));
    int y = slotNumberY(row, app.largeFont.stringHeight(number));
    app.largeFont.drawString(number, static_cast<float>(x), static_cast<float>(y));
}

// How many lines of a wrapped text can show: each line lies lower than the one
// before, so none after the first below the drawing area can. A text has at most
// one line more than it has bytes.
template <typename Baseline>
size_t showableLineCount(const ofTrueTypeFont& font, size_t textSize, Baseline baselineOf)
{
    size_t count = 0;
    while (count <= textSize && !font.isLineBelowDrawingArea(baselineOf(static_cast<int>(count))))
        ++count;
    return count;
}

// Draws the lines of the wrapped text, building only those that can show: the
// lines are the first ones of wrapText()'s result, each at baselineOf(k).
template <typename Baseline>
void drawWrapped(const ofTrueTypeFont& font, const std::string& text, int maxWidth, float x, Baseline baselineOf)
{
    size_t shown = showableLineCount(font, text.size(), baselineOf);
    if (shown == 0)
        return;
    std::vector<std::string> lines = wrapWithFont(text, maxWidth, font, shown);
    for (int k = 0; k < static_cast<int>(lines.size()); ++k)
        font.drawString(lines[k], x, baselineOf(k));
}

// One slot, finished before the next: picture, outline, label, content, number.
// The square is recorded for the mouse as it is drawn.
void drawStorageSlot(ofApp& app, const StorageRow& row, int i)
{
    float left = static_cast<float>(slotLeft(row, i));
    float top = static_cast<float>(row.squareTop);
    if (i < static_cast<int>(app.emptySlotImages.size())) {
        app.emptySlotImages[i].resize(row.slotSize, row.slotSize);
        app.emptySlotImages[i].draw(left, top);
    }
    ofRectangle square(left, top, static_cast<float>(row.slotSize), static_cast<float>(row.slotSize));
    app.slotRects.push_back(square);
    ofNoFill();
    ofDrawRectangle(square);
    app.smallFont.drawString("Storage " + std::to_string(i + 1) + ":", left, static_cast<float>(row.labelBaseline));
    float lineHeight = app.smallFont.getLineHeight();
    drawWrapped(app.smallFont, slotContentText(app.storage, i), row.slotSize, left,
                [&](int k) { return slotContentBaseline(row, lineHeight, k); });
    if (i < static_cast<int>(app.storage.size()))
        drawSlotNumber(app, row, i);
}

}  // namespace

void ofApp::draw()
{
    int windowWidth = ofGetWidth();
    int windowHeight = ofGetHeight();
    drawHeader(*this, windowWidth);
    drawCollectionBay(collectionBayLeft, collectionBayBaseline);
    drawStorage();
    PlayerRow row = playerRowGeometry(windowWidth, windowHeight);
    drawScorePictures(row);
    drawPlayerLabelsAndScores(*this, row);
    if (isJourneyOver())
        drawResultLabels(*this, row);
    TurnButton button = turnButtonOf(*this, windowWidth, windowHeight);
    drawTurnPicture(*this, button);
    // The winner line lies over the button's picture and under its caption.
    if (isJourneyOver())
        drawWinner();
    drawTurnCaption(*this, button);
}

void ofApp::drawCollectionBay(int x, int y)
{
    if (isJourneyOver())
        return;
    std::string text = collectionBayText(collectionBay);
    if (!collectionBayWraps(ofGetWidth(), wrapDecidingWidth(smallFont, text, ofGetWidth()))) {
        smallFont.drawString(text, static_cast<float>(x), static_cast<float>(y));
        return;
    }
    float lineHeight = smallFont.getLineHeight();
    drawWrapped(smallFont, text, collectionBayWrapLimit(ofGetWidth()), static_cast<float>(x),
                [&](int k) { return wrappedLineBaseline(lineHeight, k, y); });
}

void ofApp::drawStorage()
{
    float lineHeight = smallFont.getLineHeight();
    StorageRow row = storageRowGeometry(ofGetWidth(), ofGetHeight(), storageSlotCount, lineHeight);
    slotRects.clear();
    for (int i = 0; i < storageSlotCount; ++i)
        drawStorageSlot(*this, row, i);
}

void ofApp::drawWinner()
{
    int best = bestScore(*this);
    std::string text = "WINNER: ";
    for (int player = 0; player < playerCount; ++player) {
        if (playerScoreOf(*this, player) == best)
            text += "Player " + std::to_string(player + 1) + " ";
    }
    WinnerLinePoint at = winnerLinePosition(ofGetWidth(), ofGetHeight());
    bannerFont.drawString(text, at.x, at.y);
}
