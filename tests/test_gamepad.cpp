// Game controllers, driven through SDL's virtual joystick: plugged in once the kit looks
// for them, pressed and pushed, unplugged and plugged in again; and a whole journey
// played with one, as a player on a sofa would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "ofApp.h"
#include "ofKitTesting.h"
#include "testSupport.h"
#include "window/ofGamepad.h"

namespace {

class ButtonRecorder : public ofBaseApp {
public:
    void gamepadPressed(int button) override { pressed.push_back(button); }
    std::vector<int> pressed;
};

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ofResetKit();
        ofStartGamepads(ofKit().window.gamepads);
        ASSERT_TRUE(ofKit().window.gamepads.started) << SDL_GetError();
    }
    void TearDown() override
    {
        unplug();
        ofStopGamepads(ofKit().window.gamepads);
    }

    // A pad of every standard button and axis, in SDL's order: A, B, X, Y, Back, Guide,
    // Start, ..., the D-pad last; the left stick's X first.
    void plugIn(ofBaseApp& app)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        pump(app);
        ASSERT_EQ(ofKit().window.gamepads.open.size(), 1u);
        joystick = SDL_GameControllerGetJoystick(ofKit().window.gamepads.open.begin()->second);
    }
    void unplug()
    {
        if (deviceIndex >= 0)
            SDL_JoystickDetachVirtual(deviceIndex);
        deviceIndex = -1;
        joystick = nullptr;
    }
    static void pump(ofBaseApp& app)
    {
        SDL_Event event;
        SDL_PumpEvents();
        while (SDL_PollEvent(&event))
            ofDeliverGamepad(ofKit().window.gamepads, event, app);
    }
    void press(SDL_GameControllerButton button, ofBaseApp& app)
    {
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
        pump(app);
        SDL_JoystickSetVirtualButton(joystick, button, SDL_RELEASED);
        pump(app);
    }
    void pushStick(Sint16 x, ofBaseApp& app)
    {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        pump(app);
    }

    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(Gamepad, ButtonsAndTheLeftStickPressOnceEach)
{
    ButtonRecorder app;
    plugIn(app);
    for (auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                        SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START,
                        SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                        SDL_CONTROLLER_BUTTON_GUIDE})
        press(button, app);
    // Pushed, held further, let back halfway, centred; then right.
    for (Sint16 x : {-30000, -32000, -12000, -20000, 0, 30000, 0})
        pushStick(x, app);
    const std::vector<int> expected = {OF_GAMEPAD_A,    OF_GAMEPAD_B,     OF_GAMEPAD_X,     OF_GAMEPAD_Y,
                                       OF_GAMEPAD_BACK, OF_GAMEPAD_START, OF_GAMEPAD_LEFT,  OF_GAMEPAD_RIGHT,
                                       OF_GAMEPAD_LEFT, OF_GAMEPAD_RIGHT};
    EXPECT_EQ(app.pressed, expected);
}

TEST_F(Gamepad, UnpluggedItClosesAndPluggedAgainItPlays)
{
    ButtonRecorder app;
    plugIn(app);
    unplug();
    pump(app);
    EXPECT_TRUE(ofKit().window.gamepads.open.empty());
    plugIn(app);
    press(SDL_CONTROLLER_BUTTON_A, app);
    EXPECT_EQ(app.pressed, std::vector<int>{OF_GAMEPAD_A});
}

// The state a player sees after each press: the star system, and the types in slots 1 and 2.
std::string journeyState(const ofApp& app)
{
    std::string state = std::to_string(app.starSystemIndex);
    for (size_t slot = 0; slot < 2; ++slot)
        state += slot < app.storage.size() ? " " + std::to_string(app.storage[slot].type) : " -";
    return state;
}

TEST_F(Gamepad, PlaysAWholeJourney)
{
    testing_support::useRealData();
    ofApp app;
    app.setup();
    plugIn(app);
    EXPECT_FALSE(app.gamepadInUse);

    press(SDL_CONTROLLER_BUTTON_A, app);   // slot 1 with an empty bay: travels on
    EXPECT_TRUE(app.gamepadInUse);
    ASSERT_EQ(journeyState(app), "1 - -");
    const int first = app.collectionBay.back().type;
    press(SDL_CONTROLLER_BUTTON_A, app);
    EXPECT_EQ(journeyState(app), "2 " + std::to_string(first) + " -");
    pushStick(30000, app);
    pushStick(0, app);
    const int second = app.collectionBay.back().type;
    press(SDL_CONTROLLER_BUTTON_A, app);
    EXPECT_EQ(journeyState(app), "3 " + std::to_string(first) + " " + std::to_string(second));

    // Right stops at the turn button, where A travels on; B and X as 9 and 0.
    for (int step = 0; step < 6; ++step)
        press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, app);
    EXPECT_EQ(app.gamepadSelection, ofApp::turnButtonSelection);
    press(SDL_CONTROLLER_BUTTON_A, app);
    press(SDL_CONTROLLER_BUTTON_B, app);
    const size_t bayBefore = app.collectionBay.size();
    press(SDL_CONTROLLER_BUTTON_X, app);
    EXPECT_EQ(app.collectionBay.size(), bayBefore);   // one thrown away, one arrived
    EXPECT_EQ(journeyState(app), "6 " + std::to_string(first) + " " + std::to_string(second));

    // Unplugged mid-journey: nothing happens to it; plugged again, it goes on.
    unplug();
    pump(app);
    EXPECT_EQ(journeyState(app), "6 " + std::to_string(first) + " " + std::to_string(second));
    plugIn(app);
    press(SDL_CONTROLLER_BUTTON_B, app);
    press(SDL_CONTROLLER_BUTTON_B, app);
    press(SDL_CONTROLLER_BUTTON_B, app);
    ASSERT_TRUE(app.isJourneyOver());

    // Start on the end screen begins a new journey, with the selection on slot 1 again.
    press(SDL_CONTROLLER_BUTTON_START, app);
    EXPECT_EQ(journeyState(app), "0 - -");
    EXPECT_EQ(app.gamepadSelection, 1);
    press(SDL_CONTROLLER_BUTTON_START, app);   // only the end screen listens to Start
    EXPECT_EQ(app.starSystemIndex, 0);

    // The selection is shown until the next key or click.
    app.keyPressed('9');
    EXPECT_FALSE(app.gamepadInUse);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, app);
    EXPECT_TRUE(app.gamepadInUse);
    app.mousePressed(0, 0, 0);
    EXPECT_FALSE(app.gamepadInUse);
}

// The selection stops at either end, whatever the presses before: Left on slot 1 stays
// there, so A stores the waiting alien in slot 1 (a selection of 0 would make A the key
// that throws it away), and Right on the turn button stays there, so A travels on.
TEST(GamepadSelection, StopsAtSlotOneAndAtTheTurnButton)
{
    constexpr int left = OF_GAMEPAD_LEFT, right = OF_GAMEPAD_RIGHT, turn = ofApp::turnButtonSelection;
    struct Case {
        const char* what;
        int from;
        std::vector<int> presses;
        int selection;
    };
    const Case cases[] = {
        {"Left at slot 1", 1, {left}, 1},
        {"Left past slot 1 from slot 3", 3, {left, left, left, left}, 1},
        {"Right at the turn button", turn, {right}, turn},
        {"Right past the turn button from slot 2", 2, {right, right, right, right, right}, turn},
        {"Right at the turn button, then Left", turn, {right, left}, turn - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ofApp app;
        app.keyPressed('9');   // an alien waits in the bay
        app.gamepadSelection = c.from;
        for (int button : c.presses)
            app.gamepadPressed(button);
        EXPECT_EQ(app.gamepadSelection, c.selection);
        const Alien waiting = app.collectionBay.back();
        app.gamepadPressed(OF_GAMEPAD_A);
        EXPECT_EQ(app.starSystemIndex, 2);
        if (c.selection == turn) {
            EXPECT_TRUE(app.storage.empty());
            ASSERT_EQ(app.collectionBay.size(), 2u) << "the waiting alien stays in the bay";
            EXPECT_EQ(app.collectionBay.front(), waiting);
        } else {
            ASSERT_EQ(app.storage.size(), static_cast<size_t>(c.selection));
            EXPECT_EQ(app.storage.back(), waiting);
        }
    }
}

// On the end screen A, B and X begin the next journey too, as the keys do.
TEST_F(Gamepad, EveryActionButtonLeavesTheEndScreen)
{
    testing_support::useRealData();
    for (auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X}) {
        ofApp app;
        app.setup();
        plugIn(app);
        while (!app.isJourneyOver())
            app.keyPressed('9');
        press(button, app);
        EXPECT_EQ(app.starSystemIndex, 0) << "button " << button;
        unplug();
        pump(app);
    }
}

}  // namespace
