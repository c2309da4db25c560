// Fitting a 1920x1080 window to smaller displays: the framed window lies inside the
// usable area, the scale is one for both sides, and the logical size comes back whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "ofKitTesting.h"

namespace {

struct FitCase {
    const char* what;
    ofScreenArea display;
    ofScreenArea usable;
    ofWindowBorders borders;
    int width;    // of the drawing area expected
    int height;
};

void expectInside(const FitCase& c, const ofWindowPlacement& p)
{
    const ofScreenArea& a = p.area;
    EXPECT_GE(a.x - c.borders.left, c.usable.x) << c.what;
    EXPECT_GE(a.y - c.borders.top, c.usable.y) << c.what;
    EXPECT_LE(a.x + a.width + c.borders.right, c.usable.x + c.usable.width) << c.what;
    EXPECT_LE(a.y + a.height + c.borders.bottom, c.usable.y + c.usable.height) << c.what;
}

}  // namespace

TEST(WindowFit, DisplaysAtLeastTheSizeAskedChangeNothing)
{
    const ofScreenArea displays[] = {{0, 0, 1920, 1080}, {0, 0, 2560, 1440}, {1920, 0, 1920, 1200}};
    for (const ofScreenArea& display : displays) {
        // A panel that leaves less than 1080 rows usable does not shrink the window either.
        const ofScreenArea usable{display.x, display.y + 30, display.width, display.height - 30};
        const ofWindowPlacement p = ofFitWindow(1920, 1080, display, usable, {20, 1, 5, 1});
        EXPECT_FALSE(p.scaled);
        EXPECT_EQ(p.scale, 1.0);
        EXPECT_EQ(p.area.width, 1920);
        EXPECT_EQ(p.area.height, 1080);
    }
}

TEST(WindowFit, SmallerDisplaysShowTheWholeFrameAtOneScaleInsideTheUsableArea)
{
    const FitCase cases[] = {
        {"1366x768 with a title bar", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {20, 1, 5, 1}, 1312, 738},
        {"1280x720 without a window manager", {0, 0, 1280, 720}, {0, 0, 1280, 720}, {}, 1280, 720},
        {"1440x900 with a bottom panel", {0, 0, 1440, 900}, {0, 0, 1440, 870}, {20, 0, 0, 0}, 1440, 810},
        {"a second display, panel on top", {1920, 0, 1366, 768}, {1920, 28, 1366, 740}, {22, 2, 2, 2}, 1264, 711},
        {"wide but short", {0, 0, 2560, 1024}, {0, 0, 2560, 1024}, {30, 4, 4, 4}, 1760, 990},
    };
    for (const FitCase& c : cases) {
        const ofWindowPlacement p = ofFitWindow(1920, 1080, c.display, c.usable, c.borders);
        ASSERT_TRUE(p.scaled) << c.what;
        EXPECT_EQ(p.area.width, c.width) << c.what;
        EXPECT_EQ(p.area.height, c.height) << c.what;
        expectInside(c, p);
        EXPECT_EQ(ofLogicalLength(p.area.width, p.scale), 1920) << c.what;
        EXPECT_EQ(ofLogicalLength(p.area.height, p.scale), 1080) << c.what;
    }
}

TEST(WindowFit, SidesWithoutACommonFactorStillFitAndDegenerateAreasStayPositive)
{
    // 1001 and 1000 share no factor: whole-pixel sides would need scale 1/1000 steps of one.
    const FitCase odd{"odd size", {0, 0, 800, 600}, {0, 0, 800, 600}, {10, 0, 0, 0}, 590, 590};
    const ofWindowPlacement p = ofFitWindow(1001, 1000, odd.display, odd.usable, odd.borders);
    ASSERT_TRUE(p.scaled);
    expectInside(odd, p);
    EXPECT_NEAR(p.area.width, 1001 * p.scale, 1.0);
    EXPECT_NEAR(p.area.height, 1000 * p.scale, 1.0);
    EXPECT_NEAR(ofLogicalLength(p.area.height, p.scale), 1000, 1);

    // Borders larger than the usable area: a tiny window, never an empty or negative one.
    const ofWindowPlacement tiny = ofFitWindow(1920, 1080, {0, 0, 40, 30}, {0, 0, 40, 30}, {40, 30, 40, 30});
    EXPECT_GE(tiny.area.width, 1);
    EXPECT_GE(tiny.area.height, 1);
    EXPECT_GT(tiny.scale, 0.0);
}

// Every whole-pixel scale of 1920x1080 comes back to exactly 1920x1080 logical pixels;
// truncating the division instead loses a pixel at many of them.
TEST(WindowFit, LogicalSizeIsExactAtEveryWholePixelScale)
{
    for (int steps = 1; steps <= 120; ++steps) {
        const double scale = steps / 120.0;
        EXPECT_EQ(ofLogicalLength(16 * steps, scale), 1920) << steps;
        EXPECT_EQ(ofLogicalLength(9 * steps, scale), 1080) << steps;
    }
}

// A pointer anywhere in a scaled window lands on a logical pixel of the frame, in order,
// and the pixel under a slot's middle lands inside that slot.
TEST(WindowFit, WindowPixelsMapIntoTheLogicalFrameInOrder)
{
    ofDrawingTarget& window = ofGetRenderContext().window;
    const double saved = window.scale;
    window.scale = 82 / 120.0;   // 1920x1080 shown as 1312x738
    int previous = -1;
    for (int pixel = 0; pixel < 1312; ++pixel) {
        const int logical = ofWindowToLogical(pixel);
        EXPECT_GE(logical, previous);
        EXPECT_LT(logical, 1920);
        previous = logical;
    }
    EXPECT_EQ(ofWindowToLogical(0), 0);
    EXPECT_EQ(previous, 1919);
    const int slot2Middle = ofWindowToLogical(720 * 1312 / 1920);
    EXPECT_GT(slot2Middle, 480);
    EXPECT_LT(slot2Middle, 960);
    window.scale = 1.0;
    EXPECT_EQ(ofWindowToLogical(1234), 1234);
    window.scale = saved;
}

// The offscreen and dummy drivers report a nominal 1024x768 display that nobody sees;
// a window there keeps the size asked for, so headless frames match the ones on a real
// screen. Dummy stands for both here: offscreen loads EGL, whose leaks are not ours.
TEST(WindowFit, HeadlessDriversKeepTheSizeAsked)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    ASSERT_LT(display.w, 1920) << "the driver's display is large enough to prove nothing";
    ASSERT_TRUE(ofOpenWindow("Headless", 1920, 1080, false)) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(ofGetRenderContext().window.window, &w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(ofGetRenderContext().window.scale, 1.0);
    EXPECT_EQ(ofGetDrawingSize().width, 1920);
    ofCloseWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
