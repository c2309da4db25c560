// Internal to the kit: game controllers, opened as they are plugged in (before the start
// or at any time) and closed as they go, and the presses an application receives from
// them: the face buttons, Back and Start, the D-pad, and the left stick pushed left or
// right, which counts as the D-pad. Knows SDL's game controller events, nothing drawn.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <vector>

class ofBaseApp;

struct ofGamepads {
    bool tried = false;                                     // started once, whether it came up or not
    bool started = false;                                   // the subsystem is up
    std::map<SDL_JoystickID, SDL_GameController*> open;     // by SDL's instance id
    std::map<SDL_JoystickID, int> stickDirection;           // -1 left, 1 right, 0 centred
};

// Starts SDL's game controller subsystem, once; controllers already plugged in then
// arrive as events. Logs one line and leaves the kit without gamepads when it cannot.
void ofStartGamepads(ofGamepads& gamepads);
// Closes every controller and the subsystem.
void ofStopGamepads(ofGamepads& gamepads);

// True for a push of a stick as far as counts as a press, either way.
bool ofGamepadStickPushed(const SDL_ControllerAxisEvent& motion);

// The OF_GAMEPAD_ buttons one SDL event presses (opening or closing a controller it adds
// or removes); none for any other event.
std::vector<int> ofGamepadPresses(ofGamepads& gamepads, const SDL_Event& event);
// Hands them to the application's gamepadPressed.
void ofDeliverGamepad(ofGamepads& gamepads, const SDL_Event& event, ofBaseApp& app);
