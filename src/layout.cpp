// Screen geometry as plain arithmetic on the window size and font measures; no
// drawing and no game state here, so every quantity can be checked as a number.
#include "layout.h"

namespace {

// Fractions of integers are taken in double precision and truncated toward zero.
int truncatedFraction(int value, double fraction)
{
    return static_cast<int>(value * fraction);
}

}  // namespace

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
    return button.x + (button.size - static_cast<int>(captionWidth)) / 2;
}

int nextTurnCaptionY(const TurnButton& button, float captionHeight)
{
    return static_cast<int>(0.25f * captionHeight + static_cast<float>(button.size / 2 + button.y));
}

int newGameCaptionY(const TurnButton& button)
{
    return button.y + (3 * button.size) / 4;
}

PlayerRow playerRowGeometry(int windowWidth, int windowHeight)
{
    PlayerRow row{};
    row.columnWidth = (windowWidth - 20) / 5;
    row.pictureSize = truncatedFraction(row.columnWidth, 0.8);
    row.labelBaseline = truncatedFraction(windowHeight, 0.3);
    row.pictureTop = static_cast<int>((row.labelBaseline - 30) - row.pictureSize * 0.1);
    return row;
}

int scorePictureLeft(const PlayerRow& row, int column)
{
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
    return scorePictureLeft(row, column) + (row.pictureSize - static_cast<int>(textWidth)) / 2;
}

int resultLabelY(const PlayerRow& row, float textHeight)
{
    return static_cast<int>(0.25f * textHeight + static_cast<float>(row.pictureSize / 2 + row.pictureTop));
}

int starSystemNameX(int windowWidth, float nameWidth)
{
    return truncatedFraction(windowWidth - static_cast<int>(nameWidth), 0.8);
}

StorageRow storageRowGeometry(int windowWidth, int windowHeight, int slotCount, float smallLineHeight)
{
    StorageRow row{};
    row.slotSize = windowWidth / (slotCount - 1);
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
    return ofRectangle(captionBox.x + left, captionBox.y + baseline, captionBox.width, captionBox.height);
}

WinnerLinePoint winnerLinePosition(int windowWidth, int windowHeight)
{
    return {static_cast<float>(windowWidth * 0.1), static_cast<float>(windowHeight * 0.2)};
}

FrameLayout frameLayout(int windowWidth, int windowHeight, int slotCount, float smallLineHeight)
{
    FrameLayout layout{};
    layout.windowWidth = windowWidth;
    layout.windowHeight = windowHeight;
    layout.players = playerRowGeometry(windowWidth, windowHeight);
    layout.storage = storageRowGeometry(windowWidth, windowHeight, slotCount, smallLineHeight);
    for (int i = 0; i < slotCount; ++i)
        layout.slotSquares.push_back(slotSquare(layout.storage, i));
    layout.turnButton = turnButtonGeometry(windowWidth, windowHeight, slotCount, smallLineHeight);
    layout.winnerLine = winnerLinePosition(windowWidth, windowHeight);
    return layout;
}
