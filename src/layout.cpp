// Screen geometry as plain arithmetic on the window size and font measures; no
// drawing and no game state here, so every quantity can be checked as a number.
#include "layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Fractions of integers are taken in double precision and truncated toward zero.
int truncatedFraction(int value, double fraction)
{
    return static_cast<int>(value * fraction);
}

}  // namespace

// slotCount must not be 1, since the width is divided by one less. With 1920 x 1080 and five slots
// the side is 480 and x is 1440, which puts the button right above the fourth slot, its bottom on
// the top edge storageRowGeometry gives the slots.
TurnButton turnButtonGeometry(int windowWidth, int windowHeight, int slotCount, float smallLineHeight)
{
    int size = windowWidth / (slotCount - 1);
    int labelBaseline = truncatedFraction(windowHeight, 0.6);
    // The line height is a float, so the subtraction is single precision.
    int top = static_cast<int>(static_cast<float>(labelBaseline - size) - smallLineHeight);
    return {windowWidth - size, top, size};
}

bool turnButtonContains(const TurnButton& button, int x, int y)
{
    return x >= button.x && x <= button.x + button.size && y >= button.y && y <= button.y + button.size;
}

int turnCaptionX(const TurnButton& button, float captionWidth)
{
    // The caption's width loses its fraction before the halving. A caption wider than the button
    // makes the difference negative and so starts left of it.
    return button.x + (button.size - static_cast<int>(captionWidth)) / 2;
}

int nextTurnCaptionY(const TurnButton& button, float captionHeight)
{
    // Text is placed by its baseline, so a quarter of its height is added below the button's
    // middle to make it look centred. Size 480 at y 148 with a height of 40 gives 10 + 388 = 398.
    return static_cast<int>(0.25f * captionHeight + static_cast<float>(button.size / 2 + button.y));
}

int newGameCaptionY(const TurnButton& button)
{
    // Multiplying before dividing keeps the pixels an early division would drop: a side of 483
    // gives 362, not 360.
    return button.y + (3 * button.size) / 4;
}

PlayerRow playerRowGeometry(int windowWidth, int windowHeight)
{
    PlayerRow row{};
    // At 1920 x 1080 the column is 380 wide, the picture 304, the label baseline 324 and the
    // picture top 263, from 294 - 30.4 truncated.
    row.columnWidth = (windowWidth - 20) / 5;
    row.pictureSize = truncatedFraction(row.columnWidth, 0.8);
    row.labelBaseline = truncatedFraction(windowHeight, 0.3);
    row.pictureTop = static_cast<int>((row.labelBaseline - 30) - row.pictureSize * 0.1);
    return row;
}

int scorePictureLeft(const PlayerRow& row, int column)
{
    // At a column width of 380, column 1 gives 390 - 38 = 352. Column 0 gives -28, so its picture
    // starts outside the window's left edge.
    return static_cast<int>((10 + column * row.columnWidth) - row.columnWidth * 0.1);
}

int playerLabelLeft(const PlayerRow& row, int column)
{
    return column * row.columnWidth + 10;
}

int scoreBaseline(const PlayerRow& row, float labelHeight)
{
    return row.labelBaseline + static_cast<int>(labelHeight + 30);
}

int resultLabelX(const PlayerRow& row, int column, float textWidth)
{
    // The text is centred on the picture, not on the column, so it follows the leftward shift of
    // scorePictureLeft. With the picture at 352, 304 wide, a text of 100 starts at 454.
    return scorePictureLeft(row, column) + (row.pictureSize - static_cast<int>(textWidth)) / 2;
}

int resultLabelY(const PlayerRow& row, float textHeight)
{
    return static_cast<int>(0.25f * textHeight + static_cast<float>(row.pictureSize / 2 + row.pictureTop));
}

int starSystemNameX(int windowWidth, float nameWidth)
{
    // The fraction is taken of the space the name leaves free, so a longer name starts further
    // left: 400 wide in 1920 starts at 1216 and leaves 304 at its right.
    return truncatedFraction(windowWidth - static_cast<int>(nameWidth), 0.8);
}

StorageRow storageRowGeometry(int windowWidth, int windowHeight, int slotCount, float smallLineHeight)
{
    StorageRow row{};
    row.slotSize = windowWidth / (slotCount - 1);
    // The slot size and this fraction match those in turnButtonGeometry; changing them in one
    // place alone would part the button from the slots below it.
    row.labelBaseline = truncatedFraction(windowHeight, 0.6);
    row.squareTop = static_cast<int>(static_cast<float>(row.labelBaseline) - smallLineHeight);
    return row;
}

int slotLeft(const StorageRow& row, int index)
{
    return index * row.slotSize;
}

ofRectangle slotSquare(const StorageRow& row, int index)
{
    float size = static_cast<float>(row.slotSize);
    // Neighbouring squares share an edge, and the strict test of inside() gives a press exactly on
    // that edge to neither slot.
    return ofRectangle(static_cast<float>(slotLeft(row, index)), static_cast<float>(row.squareTop), size, size);
}

float slotContentBaseline(const StorageRow& row, float lineHeight, int line)
{
    return lineHeight * static_cast<float>(line + 1) + static_cast<float>(row.labelBaseline);
}

int slotNumberX(const StorageRow& row, int index, float numberWidth)
{
    return (row.slotSize - static_cast<int>(numberWidth)) / 2 + slotLeft(row, index);
}

int slotNumberY(const StorageRow& row, float numberHeight)
{
    return static_cast<int>(numberHeight * 0.5f + static_cast<float>(row.slotSize / 2 + row.squareTop));
}

bool collectionBayWraps(int windowWidth, float textWidth)
{
    // A text of exactly 960 in a window of 1920 stays on one line. The comparison keeps the half
    // pixel of an odd width, which collectionBayWrapLimit truncates.
    return static_cast<double>(textWidth) > windowWidth * 0.5;
}

int collectionBayWrapLimit(int windowWidth)
{
    return truncatedFraction(windowWidth, 0.5);
}

float wrappedLineBaseline(float lineHeight, int line, int y)
{
    return lineHeight * static_cast<float>(line) + static_cast<float>(y);
}

ofRectangle newGameArea(int windowWidth, int windowHeight, const ofRectangle& captionBox)
{
    float left = static_cast<float>(windowWidth / 2);
    float baseline = static_cast<float>(windowHeight / 2 + 50);
    // The box's own offsets are kept: its y is negative for text rising above the baseline, so the
    // area lies mostly above that line, which is at 590 in a window 1080 high.
    return ofRectangle(captionBox.x + left, captionBox.y + baseline, captionBox.width, captionBox.height);
}

WinnerLinePoint winnerLinePosition(int windowWidth, int windowHeight)
{
    return {static_cast<float>(windowWidth * 0.1), static_cast<float>(windowHeight * 0.2)};
}

DesignedLayout designedLayout(int windowWidth, int windowHeight, int slotCount, float smallLineHeight,
                              const ofRectangle& newGameCaptionBox)
{
    DesignedLayout layout;
    layout.windowWidth = windowWidth;
    layout.windowHeight = windowHeight;
    layout.players = playerRowGeometry(windowWidth, windowHeight);
    layout.storage = storageRowGeometry(windowWidth, windowHeight, slotCount, smallLineHeight);
    layout.winnerLine = winnerLinePosition(windowWidth, windowHeight);
    for (int i = 0; i < slotCount; ++i)
        layout.targets.slots.push_back(slotSquare(layout.storage, i));
    layout.targets.turnButton = turnButtonGeometry(windowWidth, windowHeight, slotCount, smallLineHeight);
    layout.targets.newGameArea = newGameArea(windowWidth, windowHeight, newGameCaptionBox);
    return layout;
}

// ---- The frame a surface gets -------------------------------------------------------

bool designedFrameFits(const ofSurface& surface)
{
    // Without this test a size of 0 would give a scale of 0 and choose the compact frame.
    if (surface.width <= 0 || surface.height <= 0)
        return true;
    // The smaller ratio is the one at which the whole frame fits. A surface of 1280 x 720 gives
    // 0.67 and text of 12 points, which passes; 960 x 1080 gives 0.5 and 9 points, which does not.
    double scale = std::min(static_cast<double>(surface.width) / designedFrameWidth,
                            static_cast<double>(surface.height) / designedFrameHeight);
    return designedTextSize * scale >= smallestDesignedTextShown;
}

FrameSize compactFrameSize(const ofSurface& surface, double scale)
{
    // A smaller scale means a larger logical frame, with more room for text of the same logical
    // size. At 14/18 a width of 390 points becomes 501. The scale must not be 0.
    return {static_cast<int>(std::lround(surface.width / scale)), static_cast<int>(std::lround(surface.height / scale))};
}

float lineBaselineFromTop(float top, float lineHeight, int line)
{
    // The font's ascent is about four fifths of its line height.
    return top + lineHeight * (static_cast<float>(line) + 0.8f);
}

namespace {

// The player and three rivals. The count must divide evenly by the columns placePlayerCards
// chooses, or its row count, and so the bottom it returns, would come out short.
const int cardCount = 4;
const int compactSlotCount = 4;

ofRectangle rectangle(int x, int y, int width, int height)
{
    return ofRectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height));
}

int ceiling(float value)
{
    return static_cast<int>(std::ceil(value));
}

// A score's row: the number with a gap above and below.
int scoreRowHeight(const CompactTextMeasures& text)
{
    return ceiling(text.numberHeight) + compactGap;
}

int cardHeight(CardForm form, const CompactTextMeasures& text)
{
    if (form == CardForm::line)
        return std::max(ceiling(text.lineHeight), scoreRowHeight(text)) + compactGap;
    return compactGap + ceiling(text.lineHeight) + scoreRowHeight(text);
}

// The picture, or WINNER or LOSER in its place, whichever is wider.
int pictureOrResultWidth(int pictureSide, const CompactTextMeasures& text)
{
    return std::max(pictureSide, ceiling(text.resultWidth));
}

int cardMinWidth(CardForm form, const CompactTextMeasures& text)
{
    int height = cardHeight(form, text);
    if (form == CardForm::line) {
        int row = ceiling(text.labelWidth) + ceiling(text.scoreWidth) + pictureOrResultWidth(height, text);
        return row + 4 * compactGap;
    }
    int scoreRow = ceiling(text.scoreWidth) + compactGap + pictureOrResultWidth(scoreRowHeight(text), text);
    return 2 * compactGap + std::max(ceiling(text.labelWidth), scoreRow);
}

struct CardArrangement {
    CardForm form;
    int columns;
};

// Four boxes side by side, two by two, or four lines: the first whose cards hold their
// texts in the width given.
CardArrangement arrangeCards(int width, const CompactTextMeasures& text)
{
    const CardArrangement arrangements[] = {{CardForm::box, 4}, {CardForm::box, 2}, {CardForm::line, 1}};
    for (const CardArrangement& arrangement : arrangements) {
        int cardWidth = (width - (arrangement.columns - 1) * compactGap) / arrangement.columns;
        if (cardWidth >= cardMinWidth(arrangement.form, text))
            return arrangement;
    }
    return arrangements[2];
}

// Returns the bottom of the cards.
int placePlayerCards(CompactLayout& layout, int left, int top, int width, const CompactTextMeasures& text)
{
    CardArrangement arrangement = arrangeCards(width, text);
    int columns = arrangement.columns;
    int cardWidth = (width - (columns - 1) * compactGap) / columns;
    int height = cardHeight(arrangement.form, text);
    for (int i = 0; i < cardCount; ++i) {
        int x = left + (i % columns) * (cardWidth + compactGap);
        int y = top + (i / columns) * (height + compactGap);
        layout.playerCards.push_back(rectangle(x, y, cardWidth, height));
    }
    layout.cardForm = arrangement.form;
    int rows = cardCount / columns;
    return top + rows * height + (rows - 1) * compactGap;
}

// The slots and the turn button share what the header and the cards leave, in one of
// three arrangements; the one whose slot pictures come out largest is taken.
struct SlotPlaces {
    std::vector<ofRectangle> slots;
    TurnButton button;
};

// All four slots side by side, then the turn button.
SlotPlaces slotsInARow(int left, int top, int inner, int height)
{
    SlotPlaces places;
    int turn = std::min(height, inner / 5);
    // Four gaps are taken off, the last one between slot 4 and the button. An inner width of 477
    // and a height of 300 give a button of 95 and slots 87 wide; pixels lost in the division widen
    // the gap before the button.
    int width = (inner - turn - compactSlotCount * compactGap) / compactSlotCount;
    for (int i = 0; i < compactSlotCount; ++i)
        places.slots.push_back(rectangle(left + i * (width + compactGap), top, width, height));
    places.button = {left + inner - turn, top, turn};
    return places;
}

// Two by two, the turn button beside them at the right.
SlotPlaces slotsInAGridWithButtonBeside(int left, int top, int inner, int height)
{
    SlotPlaces places;
    int turn = std::min(height, inner / 4);
    int width = (inner - turn - 2 * compactGap) / 2;
    // Both rows share the full height, as the button takes only width. In the same 477 x 300 space
    // the slots are 171 x 146.
    int slotHeight = (height - compactGap) / 2;
    for (int i = 0; i < compactSlotCount; ++i)
        places.slots.push_back(rectangle(left + (i % 2) * (width + compactGap), top + (i / 2) * (slotHeight + compactGap),
                                         width, slotHeight));
    places.button = {left + inner - turn, top, turn};
    return places;
}

// Two by two, the turn button below them at the right.
SlotPlaces slotsInAGridWithButtonBelow(int left, int top, int inner, int height)
{
    SlotPlaces places;
    // The button costs height here, so a third of it is the most it may take. In 477 x 300 it is
    // 100, leaving slots of 234 x 92, and the two rows, two gaps and button add up to exactly 300.
    int turn = std::min(inner / 3, height / 3);
    int width = (inner - compactGap) / 2;
    int slotHeight = (height - turn - 2 * compactGap) / 2;
    for (int i = 0; i < compactSlotCount; ++i)
        places.slots.push_back(rectangle(left + (i % 2) * (width + compactGap), top + (i / 2) * (slotHeight + compactGap),
                                         width, slotHeight));
    places.button = {left + inner - turn, top + 2 * (slotHeight + compactGap), turn};
    return places;
}

float pictureSide(const SlotPlaces& places)
{
    // The first slot stands for the rest, because an arrangement gives its four slots one size.
    const ofRectangle& slot = places.slots.front();
    return std::min(slot.width, slot.height);
}

float slotMinWidth(const CompactTextMeasures& text)
{
    return text.slotLabelWidth + compactGap;
}

// Slots too narrow for their label come last; among the others the largest picture wins.
SlotPlaces arrangeSlots(int left, int top, int inner, int height, const CompactTextMeasures& text)
{
    const SlotPlaces candidates[] = {slotsInARow(left, top, inner, height),
                                     slotsInAGridWithButtonBeside(left, top, inner, height),
                                     slotsInAGridWithButtonBelow(left, top, inner, height)};
    const SlotPlaces* best = &candidates[0];
    auto score = [&text](const SlotPlaces& places) {
        bool labelFits = places.slots.front().width >= slotMinWidth(text);
        return std::make_pair(labelFits, pictureSide(places));
    };
    for (const SlotPlaces& candidate : candidates)
        if (score(candidate) > score(*best))
            best = &candidate;
    return *best;
}

CompactLayout emptyCompactLayout(int windowWidth, int windowHeight)
{
    CompactLayout layout;
    layout.windowWidth = windowWidth;
    layout.windowHeight = windowHeight;
    return layout;
}

void placeSlots(CompactLayout& layout, int left, int top, int width, int height, int slotCount,
                const CompactTextMeasures& text)
{
    SlotPlaces places = arrangeSlots(left, top, width, height, text);
    places.slots.resize(std::min(slotCount, compactSlotCount));
    layout.targets.slots = places.slots;
    layout.targets.turnButton = places.button;
    // Pictures keep their aspect: each slot shows its picture as a square.
    if (!places.slots.empty()) {
        const ofRectangle& first = places.slots.front();
        layout.slotPictureSide = static_cast<int>(std::min(first.width, first.height));
    }
}

}  // namespace

// Header, cards and slots one under the other, each as wide as the frame.
CompactLayout stackedCompactLayout(int windowWidth, int windowHeight, int slotCount, const CompactTextMeasures& text,
                                   float headerHeight)
{
    CompactLayout layout = emptyCompactLayout(windowWidth, windowHeight);
    int inner = windowWidth - 2 * compactMargin;
    int height = ceiling(headerHeight);
    layout.header = rectangle(compactMargin, compactMargin, inner, height);
    int cardsBottom = placePlayerCards(layout, compactMargin, compactMargin + height + compactGap, inner, text);
    int slotsTop = cardsBottom + compactGap;
    placeSlots(layout, compactMargin, slotsTop, inner, windowHeight - compactMargin - slotsTop, slotCount, text);
    return layout;
}

namespace {

// The narrowest the slots two by two with the turn button beside them can be.
int slotGridMinWidth(const CompactTextMeasures& text, double scale)
{
    int smallestButton = static_cast<int>(std::ceil(minimumTapPoints / scale));
    return 2 * ceiling(slotMinWidth(text)) + 2 * compactGap + smallestButton;
}

// Half the frame, or as much more as the cards' and the slots' texts need.
int sideColumnWidth(int inner, const CompactTextMeasures& text, double scale)
{
    int cardsWidth = std::min(cardMinWidth(CardForm::line, text), 2 * cardMinWidth(CardForm::box, text) + compactGap);
    return std::max({(inner - compactGap) / 2, cardsWidth, slotGridMinWidth(text, scale)});
}

}  // namespace

// The header down the left; the cards and below them the slots down the right.
CompactLayout sideBySideCompactLayout(int windowWidth, int windowHeight, int slotCount,
                                      const CompactTextMeasures& text, float headerHeight, double scale)
{
    CompactLayout layout = emptyCompactLayout(windowWidth, windowHeight);
    int inner = windowWidth - 2 * compactMargin;
    int right = sideColumnWidth(inner, text, scale);
    int headerWidth = inner - compactGap - right;
    layout.header = rectangle(compactMargin, compactMargin, headerWidth, ceiling(headerHeight));
    int left = compactMargin + headerWidth + compactGap;
    int slotsTop = placePlayerCards(layout, left, compactMargin, right, text) + compactGap;
    placeSlots(layout, left, slotsTop, right, windowHeight - compactMargin - slotsTop, slotCount, text);
    return layout;
}

// As high as the card where the label leaves room for that beside it, as on a tablet.
int cardPictureSide(const ofRectangle& card, CardForm form, const CompactTextMeasures& text)
{
    const int whole = static_cast<int>(card.height);
    if (form == CardForm::line || card.width >= 3 * compactGap + ceiling(text.labelWidth) + whole)
        return whole;
    return scoreRowHeight(text);
}

HeaderWidths compactHeaderWidths(int windowWidth, const CompactTextMeasures& text, double scale)
{
    int inner = windowWidth - 2 * compactMargin;
    return {inner, inner - compactGap - sideColumnWidth(inner, text, scale)};
}

namespace {

bool within(const ofRectangle& place, int width, int height)
{
    return place.getLeft() >= 0 && place.getTop() >= 0 && place.getRight() <= width && place.getBottom() <= height;
}

bool overlap(const ofRectangle& a, const ofRectangle& b)
{
    return a.getLeft() < b.getRight() && b.getLeft() < a.getRight() && a.getTop() < b.getBottom() &&
           b.getTop() < a.getBottom();
}

bool tappable(const ofRectangle& target, double scale)
{
    // The scale turns logical pixels into points. At 14/18 a side of 57 passes with 44.3 points
    // and 56 fails with 43.6.
    return target.width * scale >= minimumTapPoints && target.height * scale >= minimumTapPoints;
}

// A slot holds its label with the type number's row below it; the button, each word of
// its caption.
bool textsFit(const CompactLayout& layout, const CompactTextMeasures& text)
{
    for (const ofRectangle& card : layout.playerCards)
        if (card.width < cardMinWidth(layout.cardForm, text))
            return false;
    const float slotMinHeight = compactGap / 2 + text.lineHeight + static_cast<float>(scoreRowHeight(text));
    for (const ofRectangle& slot : layout.targets.slots)
        if (slot.width < slotMinWidth(text) || slot.height < slotMinHeight)
            return false;
    return static_cast<float>(layout.targets.turnButton.size) >= text.captionWordWidth + compactGap;
}

}  // namespace

bool compactLayoutFits(const CompactLayout& layout, const CompactTextMeasures& text, double scale)
{
    const TurnButton& button = layout.targets.turnButton;
    ofRectangle turn(static_cast<float>(button.x), static_cast<float>(button.y), static_cast<float>(button.size),
                     static_cast<float>(button.size));
    std::vector<ofRectangle> targets = layout.targets.slots;
    targets.push_back(turn);
    std::vector<ofRectangle> places = layout.playerCards;
    places.push_back(layout.header);
    places.insert(places.end(), targets.begin(), targets.end());
    for (size_t i = 0; i < places.size(); ++i) {
        if (!within(places[i], layout.windowWidth, layout.windowHeight))
            return false;
        for (size_t j = i + 1; j < places.size(); ++j)
            if (overlap(places[i], places[j]))
                return false;
    }
    for (const ofRectangle& target : targets)
        if (!tappable(target, scale))
            return false;
    return textsFit(layout, text);
}

double compactLayoutScale(const ofSurface& surface, int frameWidth, int frameHeight)
{
    return std::max(shownScale(surface, {frameWidth, frameHeight}), compactScaleFloor);
}

double shownScale(const ofSurface& surface, FrameSize frame)
{
    if (frame.width <= 0 || frame.height <= 0)
        return compactFrameScale;
    return std::min(static_cast<double>(surface.width) / frame.width, static_cast<double>(surface.height) / frame.height);
}
