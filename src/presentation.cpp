// Drawing one frame from the game state: the header, the Collection Bay line, the
// storage slots, the players' row, the end screen's labels and the turn button,
// all placed by the frame's layout, designed or compact, and a gamepad's selection.
// Drawing only reads; the slot squares for clicks and the pictures' drawn sizes are set
// by the fit steps first. No colour is ever set.
#include "presentation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ofApp.h"
#include "textWrap.h"

namespace {

// The help line in the words of the hand that plays.
const char* const keysHelpText =
    "Press 1-4 to assign alien to storage slots, 9 for next star system, 'm' toggles music, esc quits";
const char* const touchHelpText =
    "Tap a slot to store the alien, Tap Next Turn to travel on, or the Throw away or Music button";
const char* const gamepadHelpText = "A stores in the selected slot, B travels on, X throws away, Back toggles music";
const ofInputKind inputKinds[] = {OF_INPUT_KEYS_AND_MOUSE, OF_INPUT_TOUCH, OF_INPUT_GAMEPAD};

// The help line for an input: keys and mouse, taps, or a gamepad's buttons.
const char* helpText(ofInputKind input)
{
    switch (input) {
    case OF_INPUT_TOUCH: return touchHelpText;
    case OF_INPUT_GAMEPAD: return gamepadHelpText;
    case OF_INPUT_KEYS_AND_MOUSE: break;
    }
    return keysHelpText;
}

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

std::string winnerText(const ofApp& app)
{
    int best = app.bestScore();
    std::string text = "WINNER: ";
    for (int player = 0; player < playerCount; ++player) {
        if (app.scoreOf(player) == best)
            text += "Player " + std::to_string(player + 1) + " ";
    }
    return text;
}

// The designed layout of the window's current size.
DesignedLayout designedLayoutOf(const ofApp& app)
{
    return designedLayout(ofGetWidth(), ofGetHeight(), ofApp::storageSlotCount, app.smallFont.getLineHeight(),
                          app.bannerFont.getStringBoundingBox(newGameCaption, 0, 0));
}

void drawHeader(const ofApp& app, const DesignedLayout& layout)
{
    app.smallFont.drawString(journeyText(app), headerLeft, journeyLineBaseline);
    app.smallFont.drawString(helpText(ofGetLastInputKind()), headerLeft, helpLineBaseline);
    app.smallFont.drawString(scoringText, headerLeft, scoringLineBaseline);
    if (!app.ejectNotice.empty())
        app.smallFont.drawString(app.ejectNotice, headerLeft, ejectNoticeBaseline);
    int nameX = starSystemNameX(layout.windowWidth, app.smallFont.stringWidth(app.starSystemName));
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
        app.largeFont.drawString(std::to_string(app.scoreOf(player)),
                                 static_cast<float>(left + scoreOffset), static_cast<float>(scoreY));
    }
}

void drawResultLabels(const ofApp& app, const PlayerRow& row)
{
    int best = app.bestScore();
    std::string results[playerCount];
    for (int player = 0; player < playerCount; ++player)
        results[player] = app.scoreOf(player) == best ? "WINNER" : "LOSER";
    for (int player = 0; player < playerCount; ++player) {
        const std::string& text = results[player];
        int x = resultLabelX(row, player, app.largeFont.stringWidth(text));
        int y = resultLabelY(row, app.largeFont.stringHeight(text));
        app.largeFont.drawString(text, static_cast<float>(x), static_cast<float>(y));
    }
}

void drawTurnPicture(const ofApp& app, const TurnButton& button)
{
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
    int x = turnCaptionX(button, app.bannerFont.stringWidth(nextTurnCaption));
    int y = nextTurnCaptionY(button, app.bannerFont.stringHeight(nextTurnCaption));
    app.bannerFont.drawString(nextTurnCaption, static_cast<float>(x), static_cast<float>(y));
}

// A band this thick just inside the selected slot or button, so that it never covers a
// neighbour.
const float selectionFrameWidth = 8;

ofRectangle turnButtonSquare(const TurnButton& button)
{
    const float size = static_cast<float>(button.size);
    return ofRectangle(static_cast<float>(button.x), static_cast<float>(button.y), size, size);
}

// Four filled bands; the fill mode is given back as the frame had it.
void drawSelectionFrame(const ofRectangle& square)
{
    const bool filled = ofGetFill();
    ofFill();
    const float band = std::min({selectionFrameWidth, square.width / 2, square.height / 2});
    ofDrawRectangle(square.x, square.y, square.width, band);
    ofDrawRectangle(square.x, square.y + square.height - band, square.width, band);
    ofDrawRectangle(square.x, square.y, band, square.height);
    ofDrawRectangle(square.x + square.width - band, square.y, band, square.height);
    if (!filled)
        ofNoFill();
}

// What a gamepad's A would act on, framed, once a gamepad is in use.
void drawGamepadSelection(const ofApp& app, const ClickTargets& targets)
{
    if (!app.gamepadInUse)
        return;
    if (app.gamepadSelection == ofApp::turnButtonSelection)
        drawSelectionFrame(turnButtonSquare(targets.turnButton));
    else if (app.gamepadSelection >= 1 && app.gamepadSelection <= static_cast<int>(targets.slots.size()))
        drawSelectionFrame(targets.slots[app.gamepadSelection - 1]);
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
void drawStorageSlot(const ofApp& app, const DesignedLayout& layout, int i)
{
    const StorageRow& row = layout.storage;
    const ofRectangle& square = layout.targets.slots[i];
    if (i < static_cast<int>(app.emptySlotImages.size()))
        app.emptySlotImages[i].draw(square.x, square.y);
    ofNoFill();
    ofDrawRectangle(square);
    app.smallFont.drawString("Storage " + std::to_string(i + 1) + ":", square.x,
                             static_cast<float>(row.labelBaseline));
    float lineHeight = app.smallFont.getLineHeight();
    drawWrapped(app.smallFont, slotContentText(app.storage, i), row.slotSize, square.x,
                [&](int k) { return slotContentBaseline(row, lineHeight, k); });
    if (i < static_cast<int>(app.storage.size()))
        drawSlotNumber(app, row, i);
}

// ---- The compact frame ----------------------------------------------------------------
// Every text of the designed frame, in the same fonts, placed for a small surface: the
// header's texts wrapped line under line, the players' cards, the slots and the button.
// Lines are broken by the rule that keeps them inside their room (textWrap.h).

std::vector<std::string> wrapToRoom(const std::string& text, int room, const ofTrueTypeFont& font,
                                    size_t maxLines = SIZE_MAX)
{
    LineRoom lineRoom;
    lineRoom.width = room;
    lineRoom.maxLines = maxLines;
    return wrapInsideWithFont(text, lineRoom, font);
}

float linesHeight(const ofTrueTypeFont& font, size_t lines)
{
    return static_cast<float>(lines) * font.getLineHeight();
}

// A name list may hold names of any length: the Collection Bay line keeps the rows its
// longest name can take, up to three, and ends in "..." where a longer one goes on; a
// slot shows what fits in the slot. The winner line takes the same rows, in the small
// font, where it fits with four winners.
const size_t bayLinesMost = 3;

// Star systems and aliens without a name list are named by a number from 1000 to 9999
// with six decimals: the widest such number has the widest digits.
std::string widestNameNumber(const ofTrueTypeFont& font)
{
    std::string digit = "0";
    auto widthOf = [&](char d) {
        digit[0] = d;
        return font.stringWidth(digit);
    };
    auto widest = [&](char from) {
        char best = from;
        for (char d = from; d <= '9'; ++d)
            if (widthOf(d) > widthOf(best))
                best = d;
        return best;
    };
    std::string number(11, widest('0'));   // four digits, the point, six digits
    number[0] = widest('1');
    number[4] = '.';
    return number;
}

std::string widestStarSystemName(const ofTrueTypeFont& font)
{
    return "Star System " + widestNameNumber(font);
}

// The rows the longest text of the Collection Bay's takes at this width: the empty bay,
// each named alien, an unnamed one where a type has no names, and the winner line with
// four winners. A text narrower than the room with its trailing blank is one row without
// wrapping it; the names share the measure of the line's start, and a measure stops at
// the room.
size_t bayLinesNeeded(const ofApp& app, int width)
{
    const ofTrueTypeFont& font = app.smallFont;
    const float oneRow = static_cast<float>(wrapWidthFor(width));
    size_t most = 1;
    auto count = [&](const std::string& text) {
        most = std::max(most, wrapToRoom(text, width, font, bayLinesMost).size());
    };
    std::string allWin = "WINNER: ";
    for (int player = 0; player < playerCount; ++player)
        allWin += "Player " + std::to_string(player + 1) + " ";
    count(allWin);
    count(collectionBayText({}));
    bool anyUnnamed = false;
    const std::string prefix = "Collection Bay: ";
    ofTrueTypeFont::LineMeasure afterPrefix(font, oneRow);
    afterPrefix.append(prefix);
    for (int type = 1; type <= ofApp::highestAlienType && most < bayLinesMost; ++type) {
        auto names = app.alienNames.find(type);
        if (names == app.alienNames.end() || names->second.empty()) {
            anyUnnamed = true;
            continue;
        }
        const std::string suffix = " (" + std::to_string(type) + ") ";
        for (const std::string& name : names->second) {
            ofTrueTypeFont::LineMeasure measure = afterPrefix;
            measure.append(name);
            measure.append(suffix);
            if (measure.width() >= oneRow)
                count(prefix + name + suffix.substr(0, suffix.size() - 1));
            if (most == bayLinesMost)
                break;
        }
    }
    if (anyUnnamed)
        count(collectionBayText({Alien{"Alien " + widestNameNumber(font), ofApp::highestAlienType}}));
    return most;
}

// Each line one of its font's line heights below the one before; `top` moves past them.
void appendWrapped(std::vector<CompactHeaderLine>& lines, float& top, const ofTrueTypeFont& font,
                   const std::string& text, int width, size_t maxLines = SIZE_MAX)
{
    for (std::string& line : wrapToRoom(text, width, font, maxLines)) {
        lines.push_back({&font, std::move(line), 0, top});
        top += font.getLineHeight();
    }
}

// The journey line with the star system's name at its right where the longest of both
// fit, else below, in the room the longest name takes: the lines below stay where they
// are from turn to turn.
void appendJourneyLines(std::vector<CompactHeaderLine>& lines, float& top, const ofApp& app, int width)
{
    const ofTrueTypeFont& font = app.smallFont;
    std::string longestJourney = "Game Turn: " + std::to_string(ofApp::journeyLength) + " of " +
                                 std::to_string(ofApp::journeyLength) + " ";
    const std::string longestName = widestStarSystemName(font);
    bool sideBySide =
        font.stringWidth(longestJourney) + compactGap + font.stringWidth(longestName) <= wrapWidthFor(width);
    lines.push_back({&font, journeyText(app), 0, top});
    top += font.getLineHeight();
    if (sideBySide) {
        int nameX = width - static_cast<int>(font.stringWidth(app.starSystemName));
        lines.push_back({&font, app.starSystemName, nameX, lines.back().top});
        return;
    }
    float nameTop = top;
    float nameRoom = linesHeight(font, wrapToRoom(longestName, width, font).size());
    appendWrapped(lines, top, font, app.starSystemName, width);
    top = std::max(top, nameTop + nameRoom);
}

// The help line of the input in use, in the room the longest of the three takes, so that
// picking up a gamepad or tapping moves nothing below it.
void appendHelpLines(std::vector<CompactHeaderLine>& lines, float& top, const ofApp& app, int width)
{
    const ofTrueTypeFont& font = app.helpFont;
    size_t room = 0;
    for (ofInputKind kind : inputKinds)
        room = std::max(room, wrapToRoom(helpText(kind), width, font).size());
    float helpTop = top;
    appendWrapped(lines, top, font, helpText(ofGetLastInputKind()), width);
    top = std::max(top, helpTop + linesHeight(font, room));
}

// The notice and the Collection Bay line (the winner line on the end screen) keep room for
// their longest texts, so the slots and the turn button stay where they are from turn to
// turn and on the end screen.
void appendNoticeAndBay(std::vector<CompactHeaderLine>& lines, float& top, const ofApp& app, int width)
{
    const ofTrueTypeFont& font = app.smallFont;
    std::string longestNotice = "Ejecting item from Storage " + std::to_string(ofApp::storageSlotCount) +
                                " to make space...";
    float noticeRoom = linesHeight(font, wrapToRoom(longestNotice, width, font).size());
    float noticeTop = top;
    if (!app.ejectNotice.empty())
        appendWrapped(lines, top, font, app.ejectNotice, width);
    top = std::max(top, noticeTop + noticeRoom);
    float bayTop = top;
    const size_t bayLines = bayLinesNeeded(app, width);
    std::string text = app.isJourneyOver() ? winnerText(app) : collectionBayText(app.collectionBay);
    appendWrapped(lines, top, font, text, width, bayLines);
    top = bayTop + linesHeight(font, bayLines);
}

// The header's lines at a width and the height they take with the rows kept for longer
// texts, which lies below the last line wherever such a row is empty.
struct CompactHeader {
    std::vector<CompactHeaderLine> lines;
    float height = 0;
};

// The help lines in a font of their own, smaller than the rest.
CompactHeader compactHeader(const ofApp& app, int width)
{
    CompactHeader header;
    float top = 0;
    appendJourneyLines(header.lines, top, app, width);
    appendHelpLines(header.lines, top, app, width);
    appendWrapped(header.lines, top, app.helpFont, scoringText, width);
    appendNoticeAndBay(header.lines, top, app, width);
    header.height = top;
    return header;
}

// The lines as compactHeader() gave them at the header's width.
void drawCompactHeader(const std::vector<CompactHeaderLine>& lines, const ofRectangle& header)
{
    for (const CompactHeaderLine& line : lines) {
        float baseline = lineBaselineFromTop(header.y + line.top, line.font->getLineHeight(), 0);
        line.font->drawString(line.text, header.x + static_cast<float>(line.x), baseline);
    }
}

// A card: the label, the score at the left under it or beside it, and at the right the
// player's score picture as a square, or on the end screen WINNER or LOSER in its place.
void drawPlayerCard(const ofApp& app, const CompactLayout& layout, const CompactTextMeasures& text, int player,
                    int best)
{
    const ofRectangle& card = layout.playerCards[player];
    const CardForm form = layout.cardForm;
    float lineHeight = app.smallFont.getLineHeight();
    float left = card.x + compactGap;
    float right = card.x + card.width - compactGap;
    float bottom = card.y + card.height;
    float scoreBaseline = bottom - compactGap;
    float labelTop = form == CardForm::line ? card.y + (card.height - lineHeight) / 2 : card.y + compactGap;
    app.smallFont.drawString(playerLabel(player), left, lineBaselineFromTop(labelTop, lineHeight, 0));
    int score = app.scoreOf(player);
    float scoreX = form == CardForm::line ? left + text.labelWidth + compactGap : left;
    app.largeFont.drawString(std::to_string(score), scoreX, scoreBaseline);
    if (app.isJourneyOver()) {
        std::string result = score == best ? "WINNER" : "LOSER";
        app.smallFont.drawString(result, right - app.smallFont.stringWidth(result), scoreBaseline);
        return;
    }
    ofImage picture;
    picture.load("score" + std::to_string(player + 1) + ".jpg");
    int side = cardPictureSide(card, form, text);
    picture.resize(side, side);
    picture.draw(card.x + card.width - static_cast<float>(side), bottom - static_cast<float>(side));
}

// A slot: its picture as a square in the middle, its outline, the label and the content
// at the top left, the type number at the bottom right. The content takes the slot's
// width down to the number's row and leaves the number its room beside it.
void drawCompactSlot(const ofApp& app, const CompactLayout& layout, const CompactTextMeasures& text, int i)
{
    const ofRectangle& slot = layout.targets.slots[i];
    float side = static_cast<float>(layout.slotPictureSide);
    if (i < static_cast<int>(app.emptySlotImages.size()))
        app.emptySlotImages[i].draw(slot.x + (slot.width - side) / 2, slot.y + (slot.height - side) / 2);
    ofNoFill();
    ofDrawRectangle(slot);
    float lineHeight = app.smallFont.getLineHeight();
    float left = slot.x + compactGap / 2;
    float top = slot.y + compactGap / 2;
    app.smallFont.drawString("Storage " + std::to_string(i + 1) + ":", left, lineBaselineFromTop(top, lineHeight, 0));
    bool stored = i < static_cast<int>(app.storage.size());
    std::string number = stored ? std::to_string(app.storage[i].type) : "";
    float numberWidth = stored ? app.largeFont.stringWidth(number) + compactGap : 0;
    // Without a font every line is 0 high and draws nothing: one line is as good as any.
    auto linesDown = [&](float bottom) {
        float fitting = lineHeight > 0 ? (bottom - top) / lineHeight - 1 : 1;
        return static_cast<size_t>(std::max(0.0f, fitting));
    };
    LineRoom room;
    room.width = static_cast<int>(slot.width) - compactGap;
    room.maxLines = std::max<size_t>(1, linesDown(slot.y + slot.height - compactGap / 2));
    room.linesAtWidth = std::min(room.maxLines, linesDown(slot.y + slot.height - compactGap - text.numberHeight));
    room.narrowerWidth = static_cast<int>(slot.width - numberWidth) - compactGap;
    std::vector<std::string> lines = wrapInsideWithFont(slotContentText(app.storage, i), room, app.smallFont);
    for (int k = 0; k < static_cast<int>(lines.size()); ++k)
        app.smallFont.drawString(lines[k], left, lineBaselineFromTop(top, lineHeight, k + 1));
    if (stored) {
        float numberX = slot.x + slot.width - numberWidth;
        app.largeFont.drawString(number, numberX, slot.y + slot.height - compactGap);
    }
}

// The caption in the small font, wrapped to the button and centred on it.
void drawCompactTurnButton(const ofApp& app, const TurnButton& button)
{
    app.turnImage.draw(static_cast<float>(button.x), static_cast<float>(button.y));
    const ofTrueTypeFont& font = app.smallFont;
    std::vector<std::string> lines = wrapToRoom(app.turnButtonCaption(), button.size - compactGap, font);
    float lineHeight = font.getLineHeight();
    float top = static_cast<float>(button.y) + (button.size - lineHeight * lines.size()) / 2;
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        float x = static_cast<float>(button.x) + (button.size - font.stringWidth(lines[k])) / 2;
        font.drawString(lines[k], x, lineBaselineFromTop(top, lineHeight, k));
    }
}

// A compact layout with what was measured to make it: the header's lines at the width it
// gives the header, which drawing reuses, and whether everything fits (compactLayoutFits).
struct MeasuredCompactLayout {
    CompactLayout layout;
    CompactHeader header;
    bool fits = false;
};

// The header is measured at the second arrangement's width only when the first does not fit.
MeasuredCompactLayout measuredCompactLayout(const ofApp& app, const CompactTextMeasures& text, int width, int height,
                                            double scale)
{
    const HeaderWidths widths = compactHeaderWidths(width, text, scale);
    const int slots = ofApp::storageSlotCount;
    CompactHeader stackedHeader = compactHeader(app, widths.stacked);
    CompactLayout stacked = stackedCompactLayout(width, height, slots, text, stackedHeader.height);
    if (compactLayoutFits(stacked, text, scale))
        return {std::move(stacked), std::move(stackedHeader), true};
    CompactHeader sideHeader = compactHeader(app, widths.sideBySide);
    CompactLayout side = sideBySideCompactLayout(width, height, slots, text, sideHeader.height, scale);
    if (compactLayoutFits(side, text, scale))
        return {std::move(side), std::move(sideHeader), true};
    return {std::move(stacked), std::move(stackedHeader), false};
}

// The scale the compact frame is laid out at for a surface: the largest, a step apart
// from the full size down to the floor, at which everything fits; 0 where none does.
double fittingCompactScale(const ofApp& app, const CompactTextMeasures& text, const ofSurface& surface)
{
    for (double scale = compactFrameScale; scale > compactScaleFloor; scale -= compactScaleStep) {
        FrameSize size = compactFrameSize(surface, scale);
        double shown = shownScale(surface, size);
        if (measuredCompactLayout(app, text, size.width, size.height, shown).fits)
            return scale;
    }
    return 0;
}

// Below the floor: the surface grown, keeping its shape, until the floor's frame of it
// holds everything (layout.h). Growing stops at a frame four designed frames wide or high.
FrameSize belowFloorFrame(const ofApp& app, const CompactTextMeasures& text, const ofSurface& surface)
{
    const int largest = 4 * designedFrameWidth;
    FrameSize size = compactFrameSize(surface, compactScaleFloor);
    for (double growth = belowFloorGrowth; size.width < largest && size.height < largest; growth *= belowFloorGrowth) {
        ofSurface grown{static_cast<int>(std::lround(surface.width * growth)),
                        static_cast<int>(std::lround(surface.height * growth)), surface.density};
        size = compactFrameSize(grown, compactScaleFloor);
        if (measuredCompactLayout(app, text, size.width, size.height, compactScaleFloor).fits)
            break;
    }
    return size;
}

}  // namespace

CompactTextMeasures compactTextMeasures(const ofApp& app)
{
    CompactTextMeasures text;
    text.lineHeight = app.smallFont.getLineHeight();
    text.numberHeight = app.largeFont.stringHeight("-0123456789");
    for (int player = 0; player < playerCount; ++player)
        text.labelWidth = std::max(text.labelWidth, app.smallFont.stringWidth(playerLabel(player)));
    // Wide enough for any score the journey can give: -8 is four unlike neighbours.
    for (int score = -8; score <= 9; ++score)
        text.scoreWidth = std::max(text.scoreWidth, app.largeFont.stringWidth(std::to_string(score)));
    text.resultWidth = std::max(app.smallFont.stringWidth("WINNER"), app.smallFont.stringWidth("LOSER"));
    text.slotLabelWidth = app.smallFont.stringWidth("Storage " + std::to_string(ofApp::storageSlotCount) + ":");
    for (const char* word : {"Next", "Turn", "New", "Game"})
        text.captionWordWidth = std::max(text.captionWordWidth, app.smallFont.stringWidth(word));
    return text;
}

float compactHeaderHeight(const ofApp& app, int width)
{
    return compactHeader(app, width).height;
}

std::vector<CompactHeaderLine> compactHeaderLines(const ofApp& app, int width)
{
    return compactHeader(app, width).lines;
}

CompactLayout compactLayoutOf(const ofApp& app, int width, int height, double scale)
{
    return measuredCompactLayout(app, compactTextMeasures(app), width, height, scale).layout;
}

FrameSize compactFrameFor(const ofApp& app, const ofSurface& surface)
{
    const CompactTextMeasures text = compactTextMeasures(app);
    double scale = fittingCompactScale(app, text, surface);
    return scale > 0 ? compactFrameSize(surface, scale) : belowFloorFrame(app, text, surface);
}

void fitFrame(ofApp& app, ClickTargets targets, int slotPictureSide, int turnPictureSide)
{
    // Resampling happens only when a size changes: a resize to the size a picture has
    // does nothing.
    size_t fitted = std::min(app.emptySlotImages.size(), targets.slots.size());
    for (size_t i = 0; i < fitted; ++i)
        app.emptySlotImages[i].resize(slotPictureSide, slotPictureSide);
    if (turnPictureSide >= 0)
        app.turnImage.resize(turnPictureSide, turnPictureSide);
    app.slotRects = std::move(targets.slots);
    app.turnButtonRect = targets.turnButton;
    app.newGameRect = targets.newGameArea;
}

void drawDesignedFrame(const ofApp& app, const DesignedLayout& layout)
{
    drawHeader(app, layout);
    drawCollectionBay(app, layout, collectionBayLeft, collectionBayBaseline);
    drawStorage(app, layout);
    drawScorePictures(layout.players);
    drawPlayerLabelsAndScores(app, layout.players);
    if (app.isJourneyOver())
        drawResultLabels(app, layout.players);
    drawTurnPicture(app, layout.targets.turnButton);
    // The winner line lies over the button's picture and under its caption.
    if (app.isJourneyOver())
        drawWinner(app, layout);
    drawTurnCaption(app, layout.targets.turnButton);
    drawGamepadSelection(app, layout.targets);
}

void drawCompactFrame(const ofApp& app, const CompactLayout& layout, const CompactTextMeasures& text,
                      const std::vector<CompactHeaderLine>& header)
{
    drawCompactHeader(header, layout.header);
    int best = app.bestScore();
    const std::vector<ofRectangle>& cards = layout.playerCards;
    for (int player = 0; player < playerCount && player < static_cast<int>(cards.size()); ++player)
        drawPlayerCard(app, layout, text, player, best);
    for (int i = 0; i < static_cast<int>(layout.targets.slots.size()); ++i)
        drawCompactSlot(app, layout, text, i);
    drawCompactTurnButton(app, layout.targets.turnButton);
    drawGamepadSelection(app, layout.targets);
}

void drawCollectionBay(const ofApp& app, const DesignedLayout& layout, int x, int y)
{
    if (app.isJourneyOver())
        return;
    const ofTrueTypeFont& font = app.smallFont;
    std::string text = collectionBayText(app.collectionBay);
    if (!collectionBayWraps(layout.windowWidth, wrapDecidingWidth(font, text, layout.windowWidth))) {
        font.drawString(text, static_cast<float>(x), static_cast<float>(y));
        return;
    }
    float lineHeight = font.getLineHeight();
    drawWrapped(font, text, collectionBayWrapLimit(layout.windowWidth), static_cast<float>(x),
                [&](int k) { return wrappedLineBaseline(lineHeight, k, y); });
}

void drawStorage(const ofApp& app, const DesignedLayout& layout)
{
    for (int i = 0; i < static_cast<int>(layout.targets.slots.size()); ++i)
        drawStorageSlot(app, layout, i);
}

void drawWinner(const ofApp& app, const DesignedLayout& layout)
{
    app.bannerFont.drawString(winnerText(app), layout.winnerLine.x, layout.winnerLine.y);
}

// ---- The members the kit and the tests call ----

void ofApp::fitFrameToSurface()
{
    surface = ofGetSurface();
    if (designedFrameFits(surface)) {
        ofSetFrameSize(0, 0);
        return;
    }
    FrameSize size = compactFrameFor(*this, surface);
    ofSetFrameSize(size.width, size.height);
}

void ofApp::windowResized(int /*w*/, int /*h*/)
{
    fitFrameToSurface();
}

// The frame is laid out once, its targets recorded and its pictures fitted, then drawn.
void ofApp::draw()
{
    if (designedFrameFits(surface)) {
        DesignedLayout layout = designedLayoutOf(*this);
        fitFrame(*this, layout.targets, layout.storage.slotSize, layout.targets.turnButton.size);
        drawDesignedFrame(*this, layout);
        return;
    }
    const int width = ofGetWidth(), height = ofGetHeight();
    const CompactTextMeasures text = compactTextMeasures(*this);
    MeasuredCompactLayout frame =
        measuredCompactLayout(*this, text, width, height, compactLayoutScale(surface, width, height));
    const CompactLayout& layout = frame.layout;
    fitFrame(*this, layout.targets, layout.slotPictureSide, layout.targets.turnButton.size);
    drawCompactFrame(*this, layout, text, frame.header.lines);
}
