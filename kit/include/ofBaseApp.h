// The application base class: a set of hooks that the run loop calls.
// Every hook has an empty body, so an application overrides only what it needs.
#pragma once

// A game controller's buttons, named as on the common pad whose bottom face button is A.
// The left stick pushed left or right also presses OF_GAMEPAD_LEFT or OF_GAMEPAD_RIGHT.
enum ofGamepadButton {
    OF_GAMEPAD_A,
    OF_GAMEPAD_B,
    OF_GAMEPAD_X,
    OF_GAMEPAD_Y,
    OF_GAMEPAD_BACK,
    OF_GAMEPAD_START,
    OF_GAMEPAD_LEFT,
    OF_GAMEPAD_RIGHT,
    OF_GAMEPAD_UP,
    OF_GAMEPAD_DOWN,
};

class ofBaseApp {
public:
    virtual ~ofBaseApp() = default;

    virtual void setup() {}
    virtual void draw() {}

    virtual void windowResized(int /*w*/, int /*h*/) {}

    virtual void keyPressed(int /*key*/) {}
    virtual void keyReleased(int /*key*/) {}

    virtual void mousePressed(int /*x*/, int /*y*/, int /*button*/) {}

    // A button of any game controller, one of ofGamepadButton.
    virtual void gamepadPressed(int /*button*/) {}
};
