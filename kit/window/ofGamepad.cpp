// Game controllers through SDL's mapping database, so every pad it knows (and the
// browser's standard gamepads) names its buttons alike: A is the bottom face button.
#include "window/ofGamepad.h"

#include <SDL.h>

#include "ofBaseApp.h"
#include "ofLog.h"

namespace {

// The stick counts once it passes half its travel, and again only after it came back
// within a quarter: a stick resting near a threshold does not chatter.
constexpr Sint16 kStickPressed = 16384;
constexpr Sint16 kStickCentred = 8192;

int buttonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return OF_GAMEPAD_A;
    case SDL_CONTROLLER_BUTTON_B: return OF_GAMEPAD_B;
    case SDL_CONTROLLER_BUTTON_X: return OF_GAMEPAD_X;
    case SDL_CONTROLLER_BUTTON_Y: return OF_GAMEPAD_Y;
    case SDL_CONTROLLER_BUTTON_BACK: return OF_GAMEPAD_BACK;
    case SDL_CONTROLLER_BUTTON_START: return OF_GAMEPAD_START;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return OF_GAMEPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return OF_GAMEPAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return OF_GAMEPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return OF_GAMEPAD_DOWN;
    default: return -1;
    }
}

void plugIn(ofGamepads& gamepads, int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        ofLogWarning("ofGamepad", std::string("couldn't open a game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (gamepads.open.count(id)) {   // announced twice: at the start and as it arrived
        SDL_GameControllerClose(controller);
        return;
    }
    gamepads.open[id] = controller;
}

void unplug(ofGamepads& gamepads, SDL_JoystickID id)
{
    auto found = gamepads.open.find(id);
    if (found == gamepads.open.end())
        return;
    SDL_GameControllerClose(found->second);
    gamepads.open.erase(found);
    gamepads.stickDirection.erase(id);
}

std::vector<int> stickPresses(ofGamepads& gamepads, const SDL_ControllerAxisEvent& motion)
{
    if (motion.axis != SDL_CONTROLLER_AXIS_LEFTX)
        return {};
    int& direction = gamepads.stickDirection[motion.which];
    const int pushed = !ofGamepadStickPushed(motion) ? 0 : motion.value < 0 ? -1 : 1;
    if (pushed != 0 && pushed != direction) {
        direction = pushed;
        return {pushed < 0 ? OF_GAMEPAD_LEFT : OF_GAMEPAD_RIGHT};
    }
    if (motion.value > -kStickCentred && motion.value < kStickCentred)
        direction = 0;
    return {};
}

}  // namespace

bool ofGamepadStickPushed(const SDL_ControllerAxisEvent& motion)
{
    return motion.value <= -kStickPressed || motion.value >= kStickPressed;
}

// Called after every frame: a browser without gamepads, say, is asked once, not every frame.
void ofStartGamepads(ofGamepads& gamepads)
{
    if (gamepads.tried)
        return;
    gamepads.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        ofLogWarning("ofGamepad", std::string("no game controllers: ") + SDL_GetError());
        return;
    }
    gamepads.started = true;
}

void ofStopGamepads(ofGamepads& gamepads)
{
    for (auto& [id, controller] : gamepads.open)
        SDL_GameControllerClose(controller);
    if (gamepads.started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    gamepads = ofGamepads{};
}

std::vector<int> ofGamepadPresses(ofGamepads& gamepads, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: plugIn(gamepads, event.cdevice.which); return {};
    case SDL_CONTROLLERDEVICEREMOVED: unplug(gamepads, event.cdevice.which); return {};
    case SDL_CONTROLLERBUTTONDOWN: {
        const int button = buttonOf(event.cbutton.button);
        return button < 0 ? std::vector<int>{} : std::vector<int>{button};
    }
    case SDL_CONTROLLERAXISMOTION: return stickPresses(gamepads, event.caxis);
    default: return {};
    }
}

void ofDeliverGamepad(ofGamepads& gamepads, const SDL_Event& event, ofBaseApp& app)
{
    for (int button : ofGamepadPresses(gamepads, event))
        app.gamepadPressed(button);
}
