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

FrameLayout frameLayout(int windowWidth, int windowHeight, int slotCount, float smallLineHeight)
{
    // Value initialisation leaves compact false and the compact places empty, which is how callers
    // tell this frame from the other.
    FrameLayout layout{};
    layout.windowWidth = windowWidth;
    layout.windowHeight = windowHeight;
    layout.players = playerRowGeometry(windowWidth, windowHeight);
    layout.storage = storageRowGeometry(windowWidth, windowHeight, slotCount, smallLineHeight);
    // Every slot gets a square here, even one outside the window: with five slots in a width of
    // 1920 the last starts at x 1920.
    for (int i = 0; i < slotCount; ++i)
        layout.slotSquares.push_back(slotSquare(layout.storage, i));
    layout.turnButton = turnButtonGeometry(windowWidth, windowHeight, slotCount, smallLineHeight);
    layout.winnerLine = winnerLinePosition(windowWidth, windowHeight);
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

// A label's line and a score's number, with a gap above, between and below.
int playerCardHeight(const CompactTextMeasures& text)
{
    return static_cast<int>(std::ceil(text.lineHeight + text.numberHeight)) + 3 * compactGap;
}

// Four cards side by side where each is wide enough for its label, else two by two.
// Returns the bottom of the cards.
int placePlayerCards(FrameLayout& layout, int top, const CompactTextMeasures& text)
{
    int inner = layout.windowWidth - 2 * compactMargin;
    // The label decides the columns: a window 501 wide leaves 477 inside, so four cards get 113
    // each. If a label needs 120, two columns are used and each card is 234 wide.
    int columns = (inner - 3 * compactGap) / cardCount >= text.cardMinWidth ? cardCount : 2;
    int width = (inner - (columns - 1) * compactGap) / columns;
    int height = playerCardHeight(text);
    for (int i = 0; i < cardCount; ++i) {
        int x = compactMargin + (i % columns) * (width + compactGap);
        int y = top + (i / columns) * (height + compactGap);
        layout.compactPlaces.playerCards.push_back(rectangle(x, y, width, height));
    }
    int rows = cardCount / columns;
    // No gap follows the last row; the caller adds its own before the slots.
    return top + rows * height + (rows - 1) * compactGap;
}

// The slots and the turn button share what the header and the cards leave, in one of
// three arrangements; the one whose slot pictures come out largest is taken.
enum class SlotArrangement { row, gridWithButtonBeside, gridWithButtonBelow };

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

// Slots too narrow for their label come last; among the others the largest picture wins.
SlotPlaces arrangeSlots(int left, int top, int inner, int height, float slotMinWidth)
{
    const SlotPlaces candidates[] = {slotsInARow(left, top, inner, height),
                                     slotsInAGridWithButtonBeside(left, top, inner, height),
                                     slotsInAGridWithButtonBelow(left, top, inner, height)};
    const SlotPlaces* best = &candidates[0];
    auto score = [slotMinWidth](const SlotPlaces& places) {
        bool labelFits = places.slots.front().width >= slotMinWidth;
        // Pairs compare their first member first, so a fitting label beats any picture size. If no
        // label fits, or all do, the side decides: 87, 146 and 92 in a 477 x 300 space pick the
        // grid with the button beside. The strict comparison below keeps the earlier candidate on
        // a tie.
        return std::make_pair(labelFits, pictureSide(places));
    };
    for (const SlotPlaces& candidate : candidates)
        if (score(candidate) > score(*best))
            best = &candidate;
    return *best;
}

}  // namespace

FrameLayout compactFrameLayout(int windowWidth, int windowHeight, int slotCount, const CompactTextMeasures& text)
{
    FrameLayout layout{};
    layout.windowWidth = windowWidth;
    layout.windowHeight = windowHeight;
    layout.compact = true;
    int inner = windowWidth - 2 * compactMargin;
    // text.headerLines must hold a function, as calling an empty one throws. The height is rounded
    // up so that the last line is not cut short.
    int headerHeight = static_cast<int>(std::ceil(text.headerLines(inner) * text.lineHeight));
    layout.compactPlaces.header = rectangle(compactMargin, compactMargin, inner, headerHeight);
    int cardsBottom = placePlayerCards(layout, compactMargin + headerHeight + compactGap, text);
    int slotsTop = cardsBottom + compactGap;
    // What the header and cards leave may be too little or even negative. Nothing is corrected
    // here; compactLayoutFits rejects such a layout and compactScaleFor then tries a smaller
    // scale.
    int slotsHeight = windowHeight - compactMargin - slotsTop;
    SlotPlaces places = arrangeSlots(compactMargin, slotsTop, inner, slotsHeight, text.slotMinWidth);
    layout.slotSquares = places.slots;
    layout.turnButton = places.button;
    // With five slots this is 4. The fifth has no rectangle, so a hit test over these squares
    // cannot return it.
    layout.compactPlaces.shownSlots = std::min(slotCount, compactSlotCount);
    layout.slotSquares.resize(layout.compactPlaces.shownSlots);
    // Pictures keep their aspect: each slot shows its picture as a square.
    if (!layout.slotSquares.empty()) {
        const ofRectangle& first = layout.slotSquares.front();
        // The slot size is the one field of layout.storage set here; its other fields and
        // layout.players stay zero in a compact frame.
        layout.storage.slotSize = static_cast<int>(std::min(first.width, first.height));
    }
    layout.winnerLine = {static_cast<float>(compactMargin), 0};
    return layout;
}

namespace {

bool within(const ofRectangle& place, int width, int height)
{
    return place.getLeft() >= 0 && place.getTop() >= 0 && place.getRight() <= width && place.getBottom() <= height;
}

bool tappable(const ofRectangle& target, double scale)
{
    // The scale turns logical pixels into points. At 14/18 a side of 57 passes with 44.3 points
    // and 56 fails with 43.6.
    return target.width * scale >= minimumTapPoints && target.height * scale >= minimumTapPoints;
}

}  // namespace

bool compactLayoutFits(const FrameLayout& layout, double scale)
{
    const TurnButton& button = layout.turnButton;
    ofRectangle turn(static_cast<float>(button.x), static_cast<float>(button.y), static_cast<float>(button.size),
                     static_cast<float>(button.size));
    std::vector<ofRectangle> targets = layout.slotSquares;
    targets.push_back(turn);
    // Cards and header need only lie inside the frame; the slots and the button join them in that
    // test and must also be large enough to tap.
    std::vector<ofRectangle> places = layout.compactPlaces.playerCards;
    places.push_back(layout.compactPlaces.header);
    places.insert(places.end(), targets.begin(), targets.end());
    for (const ofRectangle& place : places)
        if (!within(place, layout.windowWidth, layout.windowHeight))
            return false;
    for (const ofRectangle& target : targets)
        if (!tappable(target, scale))
            return false;
    return true;
}

double compactScaleFor(const ofSurface& surface, int slotCount, const CompactTextMeasures& text)
{
    // Steps of a fiftieth down to half the designed size; below that nothing is readable.
    const double step = 0.02;
    const double smallest = 0.5 * compactFrameScale;
    double scale = compactFrameScale;
    // The layout is rebuilt at each step, since the scale changes the frame's size and with it the
    // wrapping and arrangement. Going downward makes the first fit the largest of the scales
    // tried.
    for (; scale > smallest; scale -= step) {
        FrameSize size = compactFrameSize(surface, scale);
        if (compactLayoutFits(compactFrameLayout(size.width, size.height, slotCount, text), scale))
            return scale;
    }
    // Reached when no step fitted; this scale is returned without a test of its own, so a caller
    // cannot take the result as proof that everything fits.
    return smallest;
}
