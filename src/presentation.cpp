// Drawing one frame from the game state: the header, the Collection Bay line, the
// storage slots, the players' row, the end screen's labels and the turn button,
// all placed by the frame's layout, designed or compact, and a gamepad's selection.
// Drawing only reads; the slot squares for clicks and the pictures' drawn sizes are set
// by the fit steps first. No colour is ever set.
#include "presentation.h"

#include <algorithm>
#include <string>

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

std::string winnerText(const ofApp& app)
{
    int best = bestScore(app);
    std::string text = "WINNER: ";
    for (int player = 0; player < playerCount; ++player) {
        if (playerScoreOf(app, player) == best)
            text += "Player " + std::to_string(player + 1) + " ";
    }
    return text;
}

// One line of the compact frame's header: a text in a font, at x from the header's
// left, its top `top` below the header's.
struct HeaderLine {
    const ofTrueTypeFont* font;
    std::string text;
    int x;
    float top;
};

void drawHeader(const ofApp& app, const FrameLayout& layout)
{
    app.smallFont.drawString(journeyText(app), headerLeft, journeyLineBaseline);
    app.smallFont.drawString(helpText, headerLeft, helpLineBaseline);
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
    int x = turnCaptionX(button, app.bannerFont.stringWidth("Next Turn"));
    int y = nextTurnCaptionY(button, app.bannerFont.stringHeight("Next Turn"));
    app.bannerFont.drawString("Next Turn", static_cast<float>(x), static_cast<float>(y));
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
void drawGamepadSelection(const ofApp& app, const FrameLayout& layout)
{
    if (!app.gamepadInUse)
        return;
    if (app.gamepadSelection == ofApp::turnButtonSelection)
        drawSelectionFrame(turnButtonSquare(layout.turnButton));
    else if (app.gamepadSelection >= 1 && app.gamepadSelection <= static_cast<int>(layout.slotSquares.size()))
        drawSelectionFrame(layout.slotSquares[app.gamepadSelection - 1]);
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
void drawStorageSlot(const ofApp& app, const FrameLayout& layout, int i)
{
    const StorageRow& row = layout.storage;
    const ofRectangle& square = layout.slotSquares[i];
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


// Text is drawn at the screen's own size, where hinting makes a line a few percent wider
// than its logical measure: lines are wrapped to a little less than their room.
int wrapWidthFor(int room)
{
    return room * 24 / 25;
}

// The byte after the character that starts at `at`.
size_t nextCharacterStart(const std::string& text, size_t at)
{
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

// A line wider than the room, which only a single long word makes, is broken between its
// letters, as a phone's browser breaks it, rather than run over its neighbours. Each piece
// holds at least one letter. Stops once maxLines pieces are done.
void appendBroken(std::vector<std::string>& lines, const std::string& line, int room, const ofTrueTypeFont& font,
                  size_t maxLines)
{
    const float limit = static_cast<float>(wrapWidthFor(room));
    size_t end = line.find_last_not_of(' ');
    const std::string text = end == std::string::npos ? line : line.substr(0, end + 1);
    if (font.stringWidth(text) <= limit) {
        lines.push_back(line);
        return;
    }
    size_t start = 0;
    while (start < text.size() && lines.size() < maxLines) {
        size_t cut = nextCharacterStart(text, start);
        for (size_t next = cut; next < text.size(); next = nextCharacterStart(text, next)) {
            size_t after = nextCharacterStart(text, next);
            if (font.stringWidth(text.substr(start, after - start)) > limit)
                break;
            cut = after;
        }
        // The last piece keeps the line's blanks: the lines stay runs of the text.
        lines.push_back(line.substr(start, cut < text.size() ? cut - start : std::string::npos));
        start = cut;
    }
}

// How much of the text the lines hold, from its start.
size_t lengthOf(const std::vector<std::string>& lines)
{
    size_t length = 0;
    for (const std::string& line : lines)
        length += line.size();
    return length;
}

// Every word measured, the last one too (wrapWithFont leaves it unmeasured, as the
// designed frame's panels want): a trailing blank makes it a word like the others. A first
// word wider than the room starts the line itself rather than leaving a line empty.
std::vector<std::string> wrapInside(const std::string& text, int room, const ofTrueTypeFont& font,
                                    size_t maxLines = SIZE_MAX)
{
    size_t asked = maxLines == SIZE_MAX ? maxLines : maxLines + 1;
    std::vector<std::string> wrapped = wrapWithFont(text + " ", wrapWidthFor(room), font, asked);
    if (wrapped.size() > 1 && wrapped.front().empty())
        wrapped.erase(wrapped.begin());
    if (wrapped.size() > 1 && wrapped.back().empty())
        wrapped.pop_back();
    std::vector<std::string> lines;
    for (const std::string& line : wrapped) {
        if (lines.size() >= maxLines)
            break;
        appendBroken(lines, line, room, font, maxLines);
    }
    return lines;
}

// A name list may hold names of any length: the Collection Bay line shows what fits in
// three lines, and a slot what fits in the slot. The winner line takes the same three
// lines, in the small font, where it fits with four winners.
const size_t bayLinesShown = 3;

// Each line one of its font's line heights below the one before; `top` moves past them.
void appendWrapped(std::vector<HeaderLine>& lines, float& top, const ofTrueTypeFont& font, const std::string& text,
                   int width, size_t maxLines = SIZE_MAX)
{
    for (std::string& line : wrapInside(text, width, font, maxLines)) {
        lines.push_back({&font, std::move(line), 0, top});
        top += font.getLineHeight();
    }
}

// Star systems are named "Star System " and a number from 1000 to 9999 with six decimals:
// the widest such name has the widest digits.
std::string widestStarSystemName(const ofTrueTypeFont& font)
{
    auto widest = [&font](char from) {
        char best = from;
        for (char digit = from; digit <= '9'; ++digit)
            if (font.stringWidth(std::string(1, digit)) > font.stringWidth(std::string(1, best)))
                best = digit;
        return best;
    };
    const char first = widest('1'), other = widest('0');
    return "Star System " + std::string(1, first) + std::string(3, other) + "." + std::string(6, other);
}

// The journey line with the star system's name at its right where the longest of both
// fit, else below, in the room the longest name takes: the lines below stay where they
// are from turn to turn.
void appendJourneyLines(std::vector<HeaderLine>& lines, float& top, const ofApp& app, int width)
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
    float nameRoom = static_cast<float>(wrapInside(longestName, width, font).size()) * font.getLineHeight();
    appendWrapped(lines, top, font, app.starSystemName, width);
    top = std::max(top, nameTop + nameRoom);
}

// The notice and the Collection Bay line (the winner line on the end screen) keep room for
// their longest texts, so the slots and the turn button stay where they are from turn to
// turn and on the end screen.
void appendNoticeAndBay(std::vector<HeaderLine>& lines, float& top, const ofApp& app, int width)
{
    const ofTrueTypeFont& font = app.smallFont;
    std::string longestNotice = "Ejecting item from Storage " + std::to_string(ofApp::storageSlotCount) +
                                " to make space...";
    float noticeRoom = static_cast<float>(wrapInside(longestNotice, width, font).size()) * font.getLineHeight();
    float noticeTop = top;
    if (!app.ejectNotice.empty())
        appendWrapped(lines, top, font, app.ejectNotice, width);
    top = std::max(top, noticeTop + noticeRoom);
    float bayTop = top;
    std::string text = app.isJourneyOver() ? winnerText(app) : collectionBayText(app.collectionBay);
    appendWrapped(lines, top, font, text, width, bayLinesShown);
    top = bayTop + static_cast<float>(bayLinesShown) * font.getLineHeight();
}

// The help lines in a font of their own, smaller than the rest.
std::vector<HeaderLine> compactHeader(const ofApp& app, int width)
{
    std::vector<HeaderLine> lines;
    float top = 0;
    appendJourneyLines(lines, top, app, width);
    appendWrapped(lines, top, app.helpFont, helpText, width);
    appendWrapped(lines, top, app.helpFont, scoringText, width);
    appendNoticeAndBay(lines, top, app, width);
    lines.push_back({nullptr, "", 0, top});   // marks the header's end
    return lines;
}

float compactHeaderHeight(const std::vector<HeaderLine>& lines)
{
    return lines.empty() ? 0 : lines.back().top;
}

void drawCompactHeader(const ofApp& app, const FrameLayout& layout)
{
    const ofRectangle& header = layout.compactPlaces.header;
    for (const HeaderLine& line : compactHeader(app, static_cast<int>(header.width))) {
        if (!line.font)
            continue;
        float baseline = lineBaselineFromTop(header.y + line.top, line.font->getLineHeight(), 0);
        line.font->drawString(line.text, header.x + static_cast<float>(line.x), baseline);
    }
}

// A card: the label, the score at the left under it or beside it, and at the right the
// player's score picture as a square, or on the end screen WINNER or LOSER in its place.
void drawPlayerCard(const ofApp& app, const FrameLayout& layout, const CompactTextMeasures& text, int player,
                    int best)
{
    const ofRectangle& card = layout.compactPlaces.playerCards[player];
    const CardForm form = layout.compactPlaces.cardForm;
    float lineHeight = app.smallFont.getLineHeight();
    float left = card.x + compactGap;
    float right = card.x + card.width - compactGap;
    float bottom = card.y + card.height;
    float scoreBaseline = bottom - compactGap;
    float labelTop = form == CardForm::line ? card.y + (card.height - lineHeight) / 2 : card.y + compactGap;
    app.smallFont.drawString(playerLabel(player), left, lineBaselineFromTop(labelTop, lineHeight, 0));
    int score = playerScoreOf(app, player);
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
void drawCompactSlot(const ofApp& app, const FrameLayout& layout, const CompactTextMeasures& text, int i)
{
    const ofRectangle& slot = layout.slotSquares[i];
    float side = static_cast<float>(layout.storage.slotSize);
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
    size_t linesShown = std::max<size_t>(1, linesDown(slot.y + slot.height - compactGap / 2));
    size_t linesAboveNumber = std::min(linesShown, linesDown(slot.y + slot.height - compactGap - text.numberHeight));
    std::string content = slotContentText(app.storage, i);
    int fullWidth = static_cast<int>(slot.width) - compactGap;
    std::vector<std::string> lines = wrapInside(content, fullWidth, app.smallFont, linesAboveNumber);
    size_t consumed = lines.empty() ? 0 : lengthOf(lines);
    if (consumed < content.size() && lines.size() < linesShown) {
        int besideNumber = static_cast<int>(slot.width - numberWidth) - compactGap;
        for (std::string& line :
             wrapInside(content.substr(consumed), besideNumber, app.smallFont, linesShown - lines.size()))
            lines.push_back(std::move(line));
    }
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
    const char* caption = app.isJourneyOver() ? newGameCaption : "Next Turn";
    const ofTrueTypeFont& font = app.smallFont;
    std::vector<std::string> lines = wrapInside(caption, button.size - compactGap, font);
    float lineHeight = font.getLineHeight();
    float top = static_cast<float>(button.y) + (button.size - lineHeight * lines.size()) / 2;
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        float x = static_cast<float>(button.x) + (button.size - font.stringWidth(lines[k])) / 2;
        font.drawString(lines[k], x, lineBaselineFromTop(top, lineHeight, k));
    }
}

void drawCompactFrame(const ofApp& app, const FrameLayout& layout)
{
    drawCompactHeader(app, layout);
    int best = bestScore(app);
    const CompactTextMeasures text = compactTextMeasures(app);
    const std::vector<ofRectangle>& cards = layout.compactPlaces.playerCards;
    for (int player = 0; player < playerCount && player < static_cast<int>(cards.size()); ++player)
        drawPlayerCard(app, layout, text, player, best);
    for (int i = 0; i < static_cast<int>(layout.slotSquares.size()); ++i)
        drawCompactSlot(app, layout, text, i);
    drawCompactTurnButton(app, layout.turnButton);
}

}  // namespace

FrameLayout frameLayoutOf(const ofApp& app)
{
    if (designedFrameFits(app.surface))
        return frameLayout(ofGetWidth(), ofGetHeight(), ofApp::storageSlotCount, app.smallFont.getLineHeight());
    double scale = shownScale(app.surface, {ofGetWidth(), ofGetHeight()});
    return compactFrameLayout(ofGetWidth(), ofGetHeight(), ofApp::storageSlotCount, compactTextMeasures(app), scale);
}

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
    text.headerHeight = [&app](int width) { return compactHeaderHeight(compactHeader(app, width)); };
    return text;
}

void fitStorageToLayout(ofApp& app, const FrameLayout& layout)
{
    app.slotRects = layout.slotSquares;
    size_t fitted = std::min(app.emptySlotImages.size(), layout.slotSquares.size());
    for (size_t i = 0; i < fitted; ++i)
        app.emptySlotImages[i].resize(layout.storage.slotSize, layout.storage.slotSize);
}

void fitFrameToLayout(ofApp& app, const FrameLayout& layout)
{
    fitStorageToLayout(app, layout);
    app.turnImage.resize(layout.turnButton.size, layout.turnButton.size);   // nothing while the size holds
}

void drawFrame(const ofApp& app, const FrameLayout& layout)
{
    if (layout.compact) {
        drawCompactFrame(app, layout);
        drawGamepadSelection(app, layout);
        return;
    }
    drawHeader(app, layout);
    drawCollectionBayPanel(app, layout, collectionBayLeft, collectionBayBaseline);
    drawStoragePanel(app, layout);
    drawScorePictures(layout.players);
    drawPlayerLabelsAndScores(app, layout.players);
    if (app.isJourneyOver())
        drawResultLabels(app, layout.players);
    drawTurnPicture(app, layout.turnButton);
    // The winner line lies over the button's picture and under its caption.
    if (app.isJourneyOver())
        drawWinnerLine(app, layout);
    drawTurnCaption(app, layout.turnButton);
    drawGamepadSelection(app, layout);
}

void drawCollectionBayPanel(const ofApp& app, const FrameLayout& layout, int x, int y)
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

void drawStoragePanel(const ofApp& app, const FrameLayout& layout)
{
    for (int i = 0; i < static_cast<int>(layout.slotSquares.size()); ++i)
        drawStorageSlot(app, layout, i);
}

void drawWinnerLine(const ofApp& app, const FrameLayout& layout)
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
    FrameSize size = compactFrameSize(surface, compactScaleFor(surface, storageSlotCount, compactTextMeasures(*this)));
    ofSetFrameSize(size.width, size.height);
}

void ofApp::windowResized(int /*w*/, int /*h*/)
{
    fitFrameToSurface();
}

void ofApp::draw()
{
    FrameLayout layout = frameLayoutOf(*this);
    fitFrameToLayout(*this, layout);
    drawFrame(*this, layout);
}
