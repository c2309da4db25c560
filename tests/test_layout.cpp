// Screen geometry as numbers: the default window, odd sizes where the truncations
// show, a degenerate window, and the slot squares that a drawn frame records.
#include <gtest/gtest.h>

#include "frameSupport.h"
#include "layout.h"
#include "ofApp.h"
#include "presentation.h"
#include "testSupport.h"

namespace {

// Line height of the 18 point game font: face height 1219 of 1000 units per em, 24 px em.
constexpr float smallLineHeight = 29.256f;

struct WindowCase {
    int width;
    int height;
    PlayerRow row;
    int pictureLefts[5];
    int labelLefts[4];
    TurnButton button;
    StorageRow storage;
    int wrapLimit;
};

const WindowCase windowCases[] = {
    {1920, 1080, {380, 304, 324, 263}, {-28, 352, 732, 1112, 1492}, {10, 390, 770, 1150},
     {1440, 138, 480}, {480, 648, 618}, 960},
    {1921, 1079, {380, 304, 323, 262}, {-28, 352, 732, 1112, 1492}, {10, 390, 770, 1150},
     {1441, 137, 480}, {480, 647, 617}, 960},
    // Truncation is toward zero: the first picture's left edge -27.9 becomes -27.
    {1919, 1079, {379, 303, 323, 262}, {-27, 351, 730, 1109, 1488}, {10, 389, 768, 1147},
     {1440, 138, 479}, {479, 647, 617}, 959},
    // Nothing is clamped: a tiny window gives zero and negative sizes.
    {1, 1, {-3, -2, 0, -29}, {10, 7, 4, 1, -1}, {10, 7, 4, 1}, {1, -29, 0}, {0, 0, -29}, 0},
};

TEST(Layout, QuantitiesFollowTheWindowSize)
{
    for (const auto& c : windowCases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PlayerRow row = playerRowGeometry(c.width, c.height);
        EXPECT_EQ(row.columnWidth, c.row.columnWidth);
        EXPECT_EQ(row.pictureSize, c.row.pictureSize);
        EXPECT_EQ(row.labelBaseline, c.row.labelBaseline);
        EXPECT_EQ(row.pictureTop, c.row.pictureTop);
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(scorePictureLeft(row, column), c.pictureLefts[column]) << "picture " << column + 1;
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(playerLabelLeft(row, column), c.labelLefts[column]) << "label " << column + 1;

        TurnButton button = turnButtonGeometry(c.width, c.height, 5, smallLineHeight);
        EXPECT_EQ(button.x, c.button.x);
        EXPECT_EQ(button.y, c.button.y);
        EXPECT_EQ(button.size, c.button.size);

        StorageRow storage = storageRowGeometry(c.width, c.height, 5, smallLineHeight);
        EXPECT_EQ(storage.slotSize, c.storage.slotSize);
        EXPECT_EQ(storage.labelBaseline, c.storage.labelBaseline);
        EXPECT_EQ(storage.squareTop, c.storage.squareTop);

        EXPECT_EQ(collectionBayWrapLimit(c.width), c.wrapLimit);
    }
}

TEST(Layout, CollectionBayWrapsOnlyWhenWiderThanHalfTheWindow)
{
    EXPECT_FALSE(collectionBayWraps(1920, 960.0f));
    EXPECT_TRUE(collectionBayWraps(1920, 960.01f));
    // At an odd width the test compares with 960.5 while the limit stays 960.
    EXPECT_FALSE(collectionBayWraps(1921, 960.25f));
    EXPECT_TRUE(collectionBayWraps(1921, 960.75f));
}

TEST(Layout, TextPositionsTruncateTheFontMeasures)
{
    TurnButton button{1440, 138, 480};
    EXPECT_EQ(turnCaptionX(button, 200.9f), 1580);      // 1440 + (480 - 200) / 2
    EXPECT_EQ(nextTurnCaptionY(button, 35.5f), 386);    // 8.875 + 378
    EXPECT_EQ(newGameCaptionY(button), 498);
    EXPECT_EQ(newGameCaptionY(TurnButton{1440, 138, 479}), 497);   // 1437 / 4 drops the fraction

    PlayerRow row = playerRowGeometry(1920, 1080);
    EXPECT_EQ(scoreBaseline(row, 17.6f), 371);          // 324 + trunc(47.6)
    EXPECT_EQ(resultLabelX(row, 1, 150.7f), 429);       // 352 + (304 - 150) / 2
    EXPECT_EQ(resultLabelY(row, 35.2f), 423);           // trunc(8.8 + 415)
    EXPECT_EQ(starSystemNameX(1920, 300.7f), 1296);     // (1920 - 300) * 0.8
    EXPECT_EQ(starSystemNameX(1921, 300.7f), 1296);     // 1296.8 truncated

    StorageRow storage{480, 648, 618};
    EXPECT_EQ(slotNumberX(storage, 2, 30.9f), 1185);    // (480 - 30) / 2 + 960
    EXPECT_EQ(slotNumberX(StorageRow{3, 0, 0}, 0, 8.0f), -2);   // -5 / 2 toward zero
    EXPECT_EQ(slotNumberY(storage, 35.0f), 875);        // trunc(17.5 + 858)
    EXPECT_FLOAT_EQ(slotContentBaseline(storage, smallLineHeight, 0), 648 + smallLineHeight);
    EXPECT_FLOAT_EQ(wrappedLineBaseline(smallLineHeight, 2, 160), 160 + 2 * smallLineHeight);

    WinnerLinePoint at = winnerLinePosition(1921, 1079);
    EXPECT_FLOAT_EQ(at.x, 192.1f);
    EXPECT_FLOAT_EQ(at.y, 215.8f);
}

// The turn button of the default window: x 1440..1920, y 138..618. Every edge counts.
TEST(Layout, TurnButtonHitsIncludeEveryEdge)
{
    TurnButton button = turnButtonGeometry(1920, 1080, 5, smallLineHeight);
    struct Press {
        int x, y;
        bool hits;
    };
    const Press presses[] = {
        {1440, 300, true}, {1920, 300, true}, {1500, 138, true}, {1500, 618, true}, {1440, 138, true},
        {1439, 300, false}, {1921, 300, false}, {1500, 137, false}, {1500, 619, false}, {960, 540, false},
    };
    for (const Press& p : presses)
        EXPECT_EQ(turnButtonContains(button, p.x, p.y), p.hits) << p.x << "," << p.y;
    // A window too small for the layout has a button of no size at its right edge.
    EXPECT_TRUE(turnButtonContains(turnButtonGeometry(1, 1, 5, smallLineHeight), 1, -29));
    EXPECT_FALSE(turnButtonContains(turnButtonGeometry(1, 1, 5, smallLineHeight), 0, -29));
}

TEST(Layout, NewGameAreaSetsTheCaptionsBoxBelowTheCentre)
{
    const ofRectangle caption(1.5f, -26.25f, 200.75f, 27.0f);   // as a font measures it at the origin
    struct Case {
        int width, height;
        float x, y;
    };
    for (Case c : {Case{1920, 1080, 961.5f, 563.75f}, Case{1921, 1079, 961.5f, 562.75f}, Case{1, 1, 1.5f, 23.75f}}) {
        ofRectangle area = newGameArea(c.width, c.height, caption);
        EXPECT_FLOAT_EQ(area.x, c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(area.y, c.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(area.width, caption.width);
        EXPECT_FLOAT_EQ(area.height, caption.height);
    }
}

class DrawnSlots : public ::testing::Test {
protected:
    void SetUp() override { testing_support::loadRealContent(app); }
    ofApp app;
};

TEST_F(DrawnSlots, FontLineHeightIsTheOneTheNumbersAssume)
{
    EXPECT_NEAR(app.smallFont.getLineHeight(), smallLineHeight, 0.001f);
}

TEST_F(DrawnSlots, StoragePanelRecordsFiveSquaresFromTheWindowSize)
{
    struct Case {
        int width, height, size, top;
    };
    for (Case c : {Case{1920, 1080, 480, 618}, Case{1921, 1079, 480, 617}, Case{1000, 700, 250, 390}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ofCanvas canvas(c.width, c.height);
        canvas.beginFrame();
        app.slotRects.assign(7, ofRectangle(1, 2, 3, 4));   // whatever a last frame left
        ofFill();
        app.draw();
        ASSERT_EQ(app.slotRects.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const ofRectangle& square = app.slotRects[i];
            EXPECT_EQ(square.x, static_cast<float>(i * c.size)) << "slot " << i + 1;
            EXPECT_EQ(square.y, static_cast<float>(c.top));
            EXPECT_EQ(square.width, static_cast<float>(c.size));
            EXPECT_EQ(square.height, static_cast<float>(c.size));
        }
        EXPECT_FALSE(ofGetFill()) << "the panel leaves the fill mode on outline";
        for (const ofImage& picture : app.emptySlotImages) {
            EXPECT_EQ(picture.getWidth(), c.size);
            EXPECT_EQ(picture.getHeight(), c.size);
        }
    }
}

TEST_F(DrawnSlots, EjectNoticeFitsBetweenTheScoringLineAndTheCollectionBay)
{
    // Letters with ascenders and descenders give each line its full height.
    ofRectangle scoring = app.smallFont.getStringBoundingBox("Score +2 jy; neighbors score -2 ", 10, 100);
    ofRectangle notice = app.smallFont.getStringBoundingBox("Ejecting item from Storage 3 to make space...", 10, 130);
    ofRectangle bay = app.smallFont.getStringBoundingBox("Collection Bay: Qyjp (3)", 10, 160);
    EXPECT_LT(scoring.getBottom(), notice.getTop());
    EXPECT_LT(notice.getBottom(), bay.getTop());
}

// ---- The frame a surface gets ----

TEST(SurfaceLayout, DesignedFrameStaysWhereItsTextShowsAtTenPointsOrMore)
{
    struct Case {
        ofSurface surface;
        bool designed;
    };
    const Case cases[] = {
        {{1920, 1080, 1.0}, true}, {{1366, 768, 1.0}, true}, {{1280, 800, 1.0}, true},   // desktops, Steam Deck
        {{3840, 2160, 2.0}, true}, {{1366, 1024, 1.0}, true},
        {{1067, 600, 1.0}, true}, {{1066, 599, 1.0}, false},   // 10 points exactly, and just below
        {{1024, 768, 1.0}, false}, {{768, 1024, 2.0}, false}, {{390, 844, 3.0}, false}, {{844, 390, 3.0}, false},
        {{0, 0, 1.0}, true},   // no surface yet: as designed
    };
    for (const Case& c : cases)
        EXPECT_EQ(designedFrameFits(c.surface), c.designed) << c.surface.width << "x" << c.surface.height;
}

bool overlaps(const ofRectangle& a, const ofRectangle& b)
{
    return a.getLeft() < b.getRight() && b.getLeft() < a.getRight() && a.getTop() < b.getBottom() &&
           b.getTop() < a.getBottom();
}

bool inside(const ofRectangle& r, int width, int height)
{
    return r.getLeft() >= 0 && r.getTop() >= 0 && r.getRight() <= width && r.getBottom() <= height;
}

// Phones and tablets from 320 x 568 to 1366 x 1024 points, both ways round, with the
// game's own fonts and a journey whose names are long: wherever the designed frame does
// not fit, every place of the compact frame lies inside it, apart from the others and wide
// enough for its texts, and every tap target is at least 44 points a side. The small text
// shows at 14 points and the help lines at 12 or more, but on the smallest phones: 320 x
// 568 either way round, and phones up to 667 x 375 held sideways, where the page's buttons
// stand beside the frame. They cannot hold every line at that size and get the largest
// scale at which everything still fits.
TEST_F(DrawnSlots, CompactFramesFitEverySurfaceOfTheSweep)
{
    testing_support::showMidJourney(app);
    struct Case {
        int width, height;
        bool fullSize;   // text at 14 points
    };
    const Case cases[] = {
        {320, 568, false}, {568, 320, false}, {360, 640, true},  {640, 360, true},  {375, 667, true},
        {667, 375, true},  {390, 844, true},  {844, 390, true},  {390, 788, true},  {688, 390, true},  {412, 915, true},
        {915, 412, true},  {430, 932, true},  {932, 430, true},  {600, 960, true},  {960, 600, true},
        {768, 1024, true}, {1024, 768, true}, {810, 1080, true}, {1080, 810, true}, {1024, 1366, true},
        {1366, 1024, true},
        // The page's room on phones held sideways, with its buttons beside the frame.
        {460, 320, false}, {532, 360, false}, {559, 375, false}, {632, 360, true}, {672, 360, true},
        {704, 375, true}, {736, 390, true}, {788, 414, true}, {807, 412, true},
    };
    const CompactTextMeasures text = compactTextMeasures(app);
    int compactCount = 0;
    for (const Case& c : cases) {
        ofSurface surface{c.width, c.height, 2.0};
        if (designedFrameFits(surface))
            continue;
        ++compactCount;
        SCOPED_TRACE(std::to_string(surface.width) + "x" + std::to_string(surface.height));
        FrameSize frame = compactFrameSize(surface, compactScaleFor(surface, 5, text));
        double scale = shownScale(surface, frame);
        std::printf("%dx%d: small text at %.1f points, help lines at %.1f\n", surface.width, surface.height,
                    app.smallFont.getSize() * scale, app.helpFont.getSize() * scale);
        if (c.fullSize) {
            EXPECT_GE(app.smallFont.getSize() * scale, 14 - 0.05);
            EXPECT_GE(app.helpFont.getSize() * scale, 12);
        } else {
            EXPECT_LT(app.smallFont.getSize() * scale, 14 - 0.05);
        }
        FrameLayout layout = compactFrameLayout(frame.width, frame.height, 5, text, scale);
        ASSERT_EQ(layout.slotSquares.size(), 4u);
        std::vector<ofRectangle> places = {layout.compactPlaces.header};
        for (const ofRectangle& card : layout.compactPlaces.playerCards)
            places.push_back(card);
        const TurnButton& button = layout.turnButton;
        ofRectangle turn(button.x, button.y, button.size, button.size);
        std::vector<ofRectangle> targets = layout.slotSquares;
        targets.push_back(turn);
        places.insert(places.end(), targets.begin(), targets.end());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_TRUE(inside(places[i], frame.width, frame.height)) << "place " << i;
            for (size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(overlaps(places[i], places[j])) << "places " << i << " and " << j;
        }
        EXPECT_GE(layout.compactPlaces.header.height, text.headerHeight(layout.compactPlaces.header.width));
        for (const ofRectangle& card : layout.compactPlaces.playerCards)
            EXPECT_GE(card.width, text.labelWidth + 2 * compactGap);
        for (const ofRectangle& target : targets) {
            EXPECT_GE(target.width * scale, minimumTapPoints);
            EXPECT_GE(target.height * scale, minimumTapPoints);
        }
        for (const ofRectangle& slot : layout.slotSquares)
            EXPECT_GE(slot.width, text.slotLabelWidth);
    }
    EXPECT_EQ(compactCount, 29);   // all but 1366 x 1024 and 1080 x 810, which keep the designed frame
}

}  // namespace
