// Fitting a 1920x1080 window to the usable area: the framed window lies inside it, the
// scale is one for both sides, and the logical size comes back whole; full screen
// letterboxes the frame, and pointer positions map back into it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "ofKitTesting.h"
#include "ofTrueTypeFont.h"

namespace {

struct FitCase {
    const char* what;
    ofIntRect usable;
    ofWindowBorders borders;
    int width;    // of the drawing area expected
    int height;
};

void expectInside(const FitCase& c, const ofWindowPlacement& p)
{
    const ofIntRect& a = p.area;
    EXPECT_GE(a.x - c.borders.left, c.usable.x) << c.what;
    EXPECT_GE(a.y - c.borders.top, c.usable.y) << c.what;
    EXPECT_LE(a.x + a.width + c.borders.right, c.usable.x + c.usable.width) << c.what;
    EXPECT_LE(a.y + a.height + c.borders.bottom, c.usable.y + c.usable.height) << c.what;
}

}  // namespace

TEST(WindowFit, FramedWindowsThatFitTheUsableAreaChangeNothing)
{
    const FitCase cases[] = {
        {"1920x1080 without a window manager", {0, 0, 1920, 1080}, {}, 1920, 1080},
        {"2560x1440 with a panel and a title bar", {0, 40, 2560, 1400}, {20, 1, 5, 1}, 1920, 1080},
        {"a second display of 1920x1200, panel on top", {1920, 30, 1920, 1170}, {24, 0, 0, 0}, 1920, 1080},
    };
    for (const FitCase& c : cases) {
        const ofWindowPlacement p = ofFitWindow(1920, 1080, c.usable, c.borders);
        EXPECT_FALSE(p.scaled) << c.what;
        EXPECT_EQ(p.scale, 1.0) << c.what;
        EXPECT_EQ(p.area.width, 1920) << c.what;
        EXPECT_EQ(p.area.height, 1080) << c.what;
    }
}

// Whatever the display's size: a title bar or a panel that leaves too little room is
// enough to scale the window down.
TEST(WindowFit, FramedWindowsLargerThanTheUsableAreaShowTheWholeFrameAtOneScaleInside)
{
    const FitCase cases[] = {
        {"1920x1080 under a title bar", {0, 0, 1920, 1080}, {20, 1, 5, 1}, 1872, 1053},
        {"1920x1080 with a 40 px panel and a title bar", {0, 0, 1920, 1040}, {20, 1, 5, 1}, 1792, 1008},
        {"1920x1080 with a 30 px panel, no window manager's frame", {0, 0, 1920, 1050}, {}, 1856, 1044},
        {"1366x768 with a title bar", {0, 0, 1366, 768}, {20, 1, 5, 1}, 1312, 738},
        {"1280x720 without a window manager", {0, 0, 1280, 720}, {}, 1280, 720},
        {"1440x900 with a bottom panel", {0, 0, 1440, 870}, {20, 0, 0, 0}, 1440, 810},
        {"a second display, panel on top", {1920, 28, 1366, 740}, {22, 2, 2, 2}, 1264, 711},
        {"wide but short", {0, 0, 2560, 1024}, {30, 4, 4, 4}, 1760, 990},
    };
    for (const FitCase& c : cases) {
        const ofWindowPlacement p = ofFitWindow(1920, 1080, c.usable, c.borders);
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
    const FitCase odd{"odd size", {0, 0, 800, 600}, {10, 0, 0, 0}, 590, 590};
    const ofWindowPlacement p = ofFitWindow(1001, 1000, odd.usable, odd.borders);
    ASSERT_TRUE(p.scaled);
    expectInside(odd, p);
    EXPECT_NEAR(p.area.width, 1001 * p.scale, 1.0);
    EXPECT_NEAR(p.area.height, 1000 * p.scale, 1.0);
    EXPECT_NEAR(ofLogicalLength(p.area.height, p.scale), 1000, 1);

    // Borders larger than the usable area: a tiny window, never an empty or negative one.
    const ofWindowPlacement tiny = ofFitWindow(1920, 1080, {0, 0, 40, 30}, {40, 30, 40, 30});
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

// Full screen: the 1920x1080 frame scaled up or down to the display, centred, with bars
// where the display's shape differs; pixel for pixel where the display is the frame's size.
TEST(WindowView, FullScreenScalesTheFrameToTheDisplayAndCentresIt)
{
    struct Case {
        const char* what;
        int displayWidth, displayHeight;
        ofIntRect frame;
    };
    const Case cases[] = {
        {"the frame's own size", 1920, 1080, {0, 0, 1920, 1080}},
        {"1366x768: bars of a few pixels", 1366, 768, {3, 1, 1360, 765}},
        {"1920x1200: bars above and below", 1920, 1200, {0, 60, 1920, 1080}},
        {"1280x1024: tall bars", 1280, 1024, {0, 152, 1280, 720}},
        {"2560x1440: scaled up", 2560, 1440, {0, 0, 2560, 1440}},
        {"3440x1440: bars beside", 3440, 1440, {440, 0, 2560, 1440}},
    };
    const ofWindowDesign design{1920, 1080, 82 / 120.0};   // the window was fitted smaller
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ofWindowView view = ofViewOf(c.displayWidth, c.displayHeight, true, design);
        EXPECT_EQ(view.frame, c.frame);
        EXPECT_EQ(view.logicalWidth, 1920);
        EXPECT_EQ(view.logicalHeight, 1080);
        EXPECT_DOUBLE_EQ(view.scale * 1920, c.frame.width);
        const ofIntRect& f = c.frame;
        EXPECT_EQ(ofViewToLogical(view, f.x, f.y), (ofLogicalPoint{0, 0}));
        EXPECT_EQ(ofViewToLogical(view, f.x + f.width - 1, f.y + f.height - 1), (ofLogicalPoint{1919, 1079}));
        // A click in a bar lies outside the frame, never on its edge.
        const ofLogicalPoint beyond = ofViewToLogical(view, f.x + f.width, f.y + f.height);
        EXPECT_GE(beyond.x, 1920);
        EXPECT_GE(beyond.y, 1080);
        if (f.x > 0)
            EXPECT_LT(ofViewToLogical(view, f.x - 1, f.y).x, 0);
        if (f.y > 0)
            EXPECT_LT(ofViewToLogical(view, f.x, f.y - 1).y, 0);
    }
}

// In a window the frame fills the drawing area at the window's scale, resized or not.
TEST(WindowView, AWindowLaysOutItsOwnSizeAtItsScale)
{
    const ofWindowDesign design{1920, 1080, 82 / 120.0};
    const ofWindowView fitted = ofViewOf(1312, 738, false, design);
    EXPECT_EQ(fitted.frame, (ofIntRect{0, 0, 1312, 738}));
    EXPECT_EQ(fitted.logicalWidth, 1920);
    EXPECT_EQ(fitted.logicalHeight, 1080);
    const ofWindowView resized = ofViewOf(656, 369, false, design);
    EXPECT_EQ(resized.logicalWidth, 960);
    EXPECT_EQ(resized.logicalHeight, 540);
    const ofWindowView unscaled = ofViewOf(1920, 1080, false, ofWindowDesign{1920, 1080, 1.0});
    EXPECT_EQ(ofViewToLogical(unscaled, 1234, 567), (ofLogicalPoint{1234, 567}));
}

// A frame the game asks for is scaled into the drawing area, windowed or full screen,
// whatever the window's own scale: a phone's 1170 x 2364 pixels show a 501 x 1013 frame
// at 2.33 pixels a logical pixel, and a tap maps back into it.
TEST(WindowView, AnAskedFrameIsScaledIntoTheDrawingArea)
{
    ofWindowDesign design{1920, 1080, 82 / 120.0};
    design.frameWidth = 501;
    design.frameHeight = 1013;
    for (bool fullscreen : {false, true}) {
        const ofWindowView view = ofViewOf(1170, 2364, fullscreen, design);
        EXPECT_EQ(view.logicalWidth, 501);
        EXPECT_EQ(view.logicalHeight, 1013);
        EXPECT_NEAR(view.scale, 1170 / 501.0, 0.01);
        EXPECT_LE(view.frame.width, 1170);
        EXPECT_LE(view.frame.height, 2364);
        EXPECT_GE(view.frame.width, 1168) << "the frame has the surface's shape: at most a pixel of bar";
        const int right = view.frame.x + view.frame.width - 1, bottom = view.frame.y + view.frame.height - 1;
        EXPECT_EQ(ofViewToLogical(view, right, bottom), (ofLogicalPoint{500, 1012}));
        EXPECT_EQ(ofViewToLogical(view, view.frame.x, view.frame.y), (ofLogicalPoint{0, 0}));
    }
    design.frameWidth = 0;   // asking for none gives back the window's own view
    EXPECT_EQ(ofViewOf(1312, 738, false, design).logicalWidth, 1920);
}

// A pointer anywhere in a scaled frame lands on a logical pixel of the frame, in order,
// and the pixel under a slot's middle lands inside that slot.
TEST(WindowView, FramePixelsMapIntoTheLogicalFrameInOrder)
{
    const ofWindowDesign design{1920, 1080, 82 / 120.0};
    const ofWindowView views[] = {ofViewOf(1312, 738, false, design), ofViewOf(1366, 768, true, design)};
    for (const ofWindowView& view : views) {
        int previous = -1;
        for (int pixel = view.frame.x; pixel < view.frame.x + view.frame.width; ++pixel) {
            const int logical = ofViewToLogical(view, pixel, view.frame.y).x;
            EXPECT_GE(logical, previous);
            EXPECT_LT(logical, 1920);
            previous = logical;
        }
        EXPECT_EQ(previous, 1919);
        const ofLogicalPoint slot2Middle = ofViewToLogical(
            view, view.frame.x + 720 * view.frame.width / 1920, view.frame.y + 849 * view.frame.height / 1080);
        EXPECT_GT(slot2Middle.x, 480);
        EXPECT_LT(slot2Middle.x, 960);
        EXPECT_GT(slot2Middle.y, 618);
    }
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

namespace {

// The tallest glyph a text's copies take from their atlas: its height in atlas pixels.
int tallestGlyph(const ofTrueTypeFont& font)
{
    ofDrawList list;
    ofBeginRecording(list);
    font.drawString("Collection Bay", 100, 200);
    ofEndRecording();
    int tallest = 0;
    for (const ofDrawCommand& command : list.commands)
        tallest = std::max(tallest, command.source.height);
    return tallest;
}

uint32_t pixelAt(SDL_Renderer* renderer, int x, int y)
{
    const SDL_Rect one{x, y, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
    return pixel;
}

}  // namespace

// Full screen on the dummy driver's 1024x768 display, through the render context as the
// run loop drives it: the game still lays out 1920x1080, the frame is drawn at 8/15 in a
// band of 1024x576 with grey bars above and below, clicks map through the same offset,
// and text is drawn from glyphs rendered anew at the new scale. Back in the window,
// everything is as it was.
TEST(WindowView, FullScreenLetterboxesTheFrameAndRendersTextAtItsScale)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(ofOpenWindow("Full screen", 1920, 1080, false)) << SDL_GetError();
    SDL_Window* window = ofGetRenderContext().window.window;
    SDL_Renderer* renderer = ofGetRenderContext().window.renderer;
    ofTrueTypeFont font;
    ASSERT_TRUE(font.load(std::string(TEST_DATA_DIR) + "/Montserrat-Bold.ttf", 40));
    const int windowedGlyph = tallestGlyph(font);

    ofSetFullscreen(window, true);
    ofWindowResized();   // what the run loop does on the size SDL reports
    ASSERT_TRUE(ofIsFullscreen(window));
    EXPECT_EQ(ofGetDrawingSize().width, 1920);
    EXPECT_EQ(ofGetDrawingSize().height, 1080);
    EXPECT_DOUBLE_EQ(ofGetRenderContext().target.scale, 64 / 120.0);
    EXPECT_EQ(ofWindowToLogical(512, 96), (ofLogicalPoint{960, 0}));
    EXPECT_LT(ofWindowToLogical(512, 95).y, 0);
    const int fullGlyph = tallestGlyph(font);
    EXPECT_NEAR(fullGlyph, windowedGlyph * 64 / 120.0, 2.0) << "drawn from glyphs of the loaded size";

    ofDrawList frame;
    ofBeginRecording(frame);
    ofSubmitRectangle(ofRectangle{0, 0, 1920, 1080}, true, ofDrawColor{255, 255, 255, 255});
    ofSubmitRectangle(ofRectangle{-100, -100, 2120, 50}, true, ofDrawColor{255, 0, 0, 255});   // off the frame
    ofEndRecording();
    ofDrawListOn(frame, renderer);
    SDL_RenderSetViewport(renderer, nullptr);   // SDL reads pixels only inside the viewport
    const uint32_t grey = 0x3C3C3CFF, white = 0xFFFFFFFF;
    EXPECT_EQ(pixelAt(renderer, 10, 10), grey);
    EXPECT_EQ(pixelAt(renderer, 1000, 95), grey);
    EXPECT_EQ(pixelAt(renderer, 0, 96), white);
    EXPECT_EQ(pixelAt(renderer, 1023, 671), white);
    EXPECT_EQ(pixelAt(renderer, 1000, 672), grey);

    ofSetFullscreen(window, false);
    ofWindowResized();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(ofGetRenderContext().target.scale, 1.0);
    EXPECT_EQ(ofWindowToLogical(512, 96), (ofLogicalPoint{512, 96}));
    EXPECT_EQ(tallestGlyph(font), windowedGlyph);
    ofCloseWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
