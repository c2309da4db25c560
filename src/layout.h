// Screen geometry shared by drawing and hit testing, computed from the window size
// (and, where a text is placed, from font measures) each time; and the choice of frame
// for a surface, with the compact layout a phone gets. Nothing is clamped in the
// designed layout: a tiny window gives zero or negative sizes. Integer divisions and truncations are
// toward zero, as C++ does them; fractions of the window are taken in double
// precision and sums with font measures in single precision.
#pragma once

#include <optional>
#include <vector>

#include "ofAppRunner.h"
#include "ofRectangle.h"

// The frame the game is designed for, which every desktop shows.
constexpr int designedFrameWidth = 1920;
constexpr int designedFrameHeight = 1080;

// Fixed baselines of the header texts, the left end of each line at x 10.
constexpr float headerLeft = 10;
constexpr float journeyLineBaseline = 40;
constexpr float helpLineBaseline = 70;
constexpr float scoringLineBaseline = 100;
// The eject notice sits between the scoring line and the Collection Bay line.
constexpr float ejectNoticeBaseline = 130;
constexpr int collectionBayLeft = 10;
constexpr int collectionBayBaseline = 160;

struct TurnButton {
    int x;      // left edge; the right edge is the window's right edge
    int y;      // top edge
    int size;   // side of the square
};

TurnButton turnButtonGeometry(int windowWidth, int windowHeight, int slotCount, float smallLineHeight);
// Unlike the slots' strict test, every edge of the button counts.
bool turnButtonContains(const TurnButton& button, int x, int y);
// Centred across the button.
int turnCaptionX(const TurnButton& button, float captionWidth);
// "Next Turn" sits centred in the button, "New Game" three quarters of the way down.
int nextTurnCaptionY(const TurnButton& button, float captionHeight);
int newGameCaptionY(const TurnButton& button);

// The four players' columns with the five score pictures over them.
struct PlayerRow {
    int columnWidth;     // five columns share the width less a 20 pixel margin
    int pictureSize;     // side of a score picture
    int labelBaseline;
    int pictureTop;
};

PlayerRow playerRowGeometry(int windowWidth, int windowHeight);
// Column counted from 0; a picture is shifted left by a tenth of a column.
int scorePictureLeft(const PlayerRow& row, int column);
int playerLabelLeft(const PlayerRow& row, int column);
// Scores sit one label height and 30 pixels below the labels.
int scoreBaseline(const PlayerRow& row, float labelHeight);
// WINNER / LOSER, centred on the column's picture.
int resultLabelX(const PlayerRow& row, int column, float textWidth);
int resultLabelY(const PlayerRow& row, float textHeight);

int starSystemNameX(int windowWidth, float nameWidth);

// The storage slots: squares of one size side by side from x 0, labels below.
struct StorageRow {
    int slotSize;
    int labelBaseline;
    int squareTop;       // one line height above the labels
};

StorageRow storageRowGeometry(int windowWidth, int windowHeight, int slotCount, float smallLineHeight);
int slotLeft(const StorageRow& row, int index);
// Slot `index` (from 0)'s square, as drawn and as the mouse tests it.
ofRectangle slotSquare(const StorageRow& row, int index);
// Baseline of content line k (from 0); the content starts one line below the label.
float slotContentBaseline(const StorageRow& row, float lineHeight, int line);
// The type number, centred across the square with its baseline half its height
// below the square's middle.
int slotNumberX(const StorageRow& row, int index, float numberWidth);
int slotNumberY(const StorageRow& row, float numberHeight);

// The Collection Bay line wraps only when strictly wider than half the window.
bool collectionBayWraps(int windowWidth, float textWidth);
int collectionBayWrapLimit(int windowWidth);
// Baseline of wrapped line k (from 0) of a text whose first baseline is at y.
float wrappedLineBaseline(float lineHeight, int line, int y);

// The turn button's captions: during the journey, and on the end screen.
constexpr const char* nextTurnCaption = "Next Turn";
// On the end screen a press on this text's box starts a new journey. The box is not
// drawn: its baseline starts at the window's centre, 50 pixels down. captionBox is
// the text's box with its baseline starting at the origin, as the font measures it.
constexpr const char* newGameCaption = "New Game";
ofRectangle newGameArea(int windowWidth, int windowHeight, const ofRectangle& captionBox);

struct WinnerLinePoint {
    float x;
    float y;
};

// Not truncated to whole pixels.
WinnerLinePoint winnerLinePosition(int windowWidth, int windowHeight);

// What a press can reach, as the frame last fitted placed it: the slots, the turn button
// and, in the designed frame, the New Game area (live on the end screen only). Both
// layouts make one; the game records it when it fits the frame, and presses read it.
struct ClickTargets {
    std::vector<ofRectangle> slots;   // slot 1 first; in the compact frame, the slots shown
    TurnButton turnButton{};
    std::optional<ofRectangle> newGameArea;
};

// The designed frame: everything it places that does not hang on a text's measure; a
// text's own position follows from its measure by the functions above.
struct DesignedLayout {
    int windowWidth = 0;
    int windowHeight = 0;
    PlayerRow players{};
    StorageRow storage{};
    WinnerLinePoint winnerLine{};
    ClickTargets targets;
};

// newGameCaptionBox: the caption's box in the banner font, its baseline starting at the origin.
DesignedLayout designedLayout(int windowWidth, int windowHeight, int slotCount, float smallLineHeight,
                              const ofRectangle& newGameCaptionBox);

// The compact frame's places: a header of wrapped text lines, the players' cards, the
// storage slots and the turn button. The header runs across the top, or down the left
// where a wide surface has no height to spare.
enum class CardForm {
    box,    // the label above, the score and the picture below it
    line,   // the label, the score and the picture on one line
};

struct CompactLayout {
    int windowWidth = 0;
    int windowHeight = 0;
    ofRectangle header;                     // its lines run down from the top, as wide as it is
    std::vector<ofRectangle> playerCards;   // player 1 first
    CardForm cardForm = CardForm::box;
    int slotPictureSide = 0;                // each slot shows its picture as a square
    ClickTargets targets;                   // only the slots shown; the rest answer keys only
};

// ---- The frame a surface gets -------------------------------------------------------
// Sizes as a player sees them, in points (CSS pixels): the designed frame stays wherever
// its small text shows at 10 points or more; elsewhere a compact frame of the surface's
// own shape shows that text at 14 points.
constexpr double designedTextSize = 18;
constexpr double smallestDesignedTextShown = 10;
constexpr double compactTextShown = 14;
// Points a logical pixel of the compact frame takes.
constexpr double compactFrameScale = compactTextShown / designedTextSize;

// True where the designed frame, scaled into the surface, shows its text large enough.
// A surface of no size (no window yet, or a canvas) keeps the designed frame.
bool designedFrameFits(const ofSurface& surface);

struct FrameSize {
    int width;
    int height;
};

// The compact frame's logical size: the surface's, at the scale given (points a logical
// pixel takes).
FrameSize compactFrameSize(const ofSurface& surface, double scale = compactFrameScale);

// What the compact layout needs of the texts: the small font's line height, the large
// font's numbers and the widest of the texts a card or a slot must hold.
struct CompactTextMeasures {
    float lineHeight = 0;
    float numberHeight = 0;     // a large-font number's height
    float labelWidth = 0;       // the widest player's label
    float scoreWidth = 0;       // the widest score, in the large font
    float resultWidth = 0;      // the wider of WINNER and LOSER
    float slotLabelWidth = 0;   // the widest slot label
    float captionWordWidth = 0; // the widest word of the turn button's captions
};

// Margin and gaps of the compact frame, in logical pixels.
constexpr int compactMargin = 12;
constexpr int compactGap = 8;

// A card's score picture: a square at the card's bottom right, as high as the card where
// the label leaves room beside it, else as high as the score's row; on the end screen
// WINNER or LOSER stands in its place.
int cardPictureSide(const ofRectangle& card, CardForm form, const CompactTextMeasures& text);

// The header's width in each arrangement: across the top, or down the left beside the
// cards and the slots, which take half the frame or as much more as their texts need.
struct HeaderWidths {
    int stacked;
    int sideBySide;
};
HeaderWidths compactHeaderWidths(int windowWidth, const CompactTextMeasures& text, double scale);

// The compact frame of windowWidth x windowHeight at `scale` points a logical pixel, its
// header headerHeight high as its texts measure at the arrangement's header width: the
// header across the top, the four players' cards below it and then the slots with the
// turn button, each in the largest arrangement that holds its texts; or the header down
// the left with the cards and the slots beside it. The frame takes the first where it
// fits (compactLayoutFits), else the second where that fits, else the first: the second
// is for wide surfaces whose slots the first leaves out of reach. Only the first four
// slots get a place.
CompactLayout stackedCompactLayout(int windowWidth, int windowHeight, int slotCount, const CompactTextMeasures& text,
                                   float headerHeight);
CompactLayout sideBySideCompactLayout(int windowWidth, int windowHeight, int slotCount,
                                      const CompactTextMeasures& text, float headerHeight, double scale);

// True when every place of a compact layout lies inside its frame, clear of the others,
// wide enough for its texts, and the slots and the turn button at least
// minimumTapPoints a side at the scale given.
constexpr double minimumTapPoints = 44;
bool compactLayoutFits(const CompactLayout& layout, const CompactTextMeasures& text, double scale);

// The compact frame's scale for a surface is compactFrameScale, unless the surface is too
// small to hold everything at that size (the smallest phones, a browser window made tiny);
// then the largest of the smaller scales, a step apart, at which everything fits, so that
// no slot is out of reach. Half the full size is the floor: below it nothing is readable.
constexpr double compactScaleStep = 0.02;
constexpr double compactScaleFloor = 0.5 * compactFrameScale;

// A surface too small for the compact frame even at the floor gets the frame the floor
// gives the smallest larger surface of the same shape that holds everything, a tenth
// larger at a time: the whole frame, every place where it belongs, shown scaled down into
// the real surface (text below 7 points, targets below 44), never cut off or overlapping.
// Only a sliver, thousands of times wider than high or the other way, that no frame of
// its shape can hold, keeps the last frame tried, four designed frames wide or high.
constexpr double belowFloorGrowth = 1.1;

// The scale a compact frame of that size is laid out at: the scale it is shown at, or the
// floor for a frame shown below it, which was laid out at the floor.
double compactLayoutScale(const ofSurface& surface, int frameWidth, int frameHeight);

// Points a logical pixel takes when a frame of that size is scaled into the surface.
double shownScale(const ofSurface& surface, FrameSize frame);

// Baseline of line k (from 0) of a block of lines whose top is at y.
float lineBaselineFromTop(float top, float lineHeight, int line);
