// The last input kind the kit tells the game: each SDL event that a player's hand makes,
// from each kind before it, and the events that tell nothing of the hand.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "ofAppRunner.h"
#include "ofKitTesting.h"
#include "window/ofRunLoop.h"

namespace {

SDL_Event event(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event keyDown(Uint32 windowID = 1)
{
    SDL_Event e = event(SDL_KEYDOWN);
    e.key.windowID = windowID;
    e.key.keysym.sym = '9';
    return e;
}

SDL_Event mouseDown(Uint32 which)
{
    SDL_Event e = event(SDL_MOUSEBUTTONDOWN);
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    return e;
}

SDL_Event stick(Sint16 value)
{
    SDL_Event e = event(SDL_CONTROLLERAXISMOTION);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = value;
    return e;
}

std::string nameOf(ofInputKind kind)
{
    switch (kind) {
    case OF_INPUT_KEYS_AND_MOUSE: return "keys and mouse";
    case OF_INPUT_TOUCH: return "touch";
    case OF_INPUT_GAMEPAD: return "gamepad";
    }
    return "?";
}

TEST(InputKind, FollowsTheHandThatPressedLast)
{
    struct Case {
        const char* what;
        SDL_Event event;
        bool keepsKind;              // tells nothing of the hand
        ofInputKind kind;            // otherwise
    };
    const Case cases[] = {
        {"a key", keyDown(), false, OF_INPUT_KEYS_AND_MOUSE},
        {"a mouse button", mouseDown(0), false, OF_INPUT_KEYS_AND_MOUSE},
        {"the mouse button SDL stands for a tap", mouseDown(SDL_TOUCH_MOUSEID), false, OF_INPUT_TOUCH},
        {"a finger down", event(SDL_FINGERDOWN), false, OF_INPUT_TOUCH},
        {"a gamepad's button", event(SDL_CONTROLLERBUTTONDOWN), false, OF_INPUT_GAMEPAD},
        {"a stick pushed left as far as a press", stick(-16384), false, OF_INPUT_GAMEPAD},
        {"a stick pushed right", stick(32767), false, OF_INPUT_GAMEPAD},
        {"a stick resting near its centre", stick(9000), true, OF_INPUT_KEYS_AND_MOUSE},
        {"a key from one of the page's buttons", keyDown(ofPageButtonWindowID), true, OF_INPUT_KEYS_AND_MOUSE},
        {"a key let go", event(SDL_KEYUP), true, OF_INPUT_KEYS_AND_MOUSE},
        {"typed text", event(SDL_TEXTINPUT), true, OF_INPUT_KEYS_AND_MOUSE},
        {"the mouse moved", event(SDL_MOUSEMOTION), true, OF_INPUT_KEYS_AND_MOUSE},
        {"a resize", event(SDL_WINDOWEVENT), true, OF_INPUT_KEYS_AND_MOUSE},
    };
    for (const Case& c : cases)
        for (ofInputKind before : {OF_INPUT_KEYS_AND_MOUSE, OF_INPUT_TOUCH, OF_INPUT_GAMEPAD}) {
            ofInputKind expected = c.keepsKind ? before : c.kind;
            EXPECT_EQ(nameOf(ofInputKindOf(c.event, before)), nameOf(expected))
                << c.what << " after " << nameOf(before);
        }
}

TEST(InputKind, TheGameReadsTheKitsAndAFreshKitSaysKeysAndMouse)
{
    ofResetKit();
    EXPECT_EQ(ofGetLastInputKind(), OF_INPUT_KEYS_AND_MOUSE);
    ofKit().window.lastInput = OF_INPUT_GAMEPAD;
    EXPECT_EQ(ofGetLastInputKind(), OF_INPUT_GAMEPAD);
    ofResetKit();
    EXPECT_EQ(ofGetLastInputKind(), OF_INPUT_KEYS_AND_MOUSE);
}

}  // namespace
