// Internal to the kit: turns SDL's key and text events into the key codes that an
// application receives. Printable keys arrive as the character they type (after
// Shift, Caps Lock and the keyboard layout), but the digit row and the M key act by
// their position where the layout types no digit or no Latin letter on them; other
// keys arrive as their SDL key code.
#pragma once

#include <SDL_events.h>

#include <map>
#include <set>
#include <vector>

class ofBaseApp;

struct ofKeyEvent {
    bool pressed;   // false for a release
    int key;
    bool operator==(const ofKeyEvent&) const = default;
};

// Printable keys type their text in an SDL_TEXTINPUT event that follows their key
// down, so the keyboard remembers what the last key down promised.
class ofKeyboard {
public:
    // The presses and releases one SDL event makes: none for events that are not keys.
    std::vector<ofKeyEvent> translate(const SDL_Event& event);

private:
    std::vector<ofKeyEvent> keyDown(const SDL_Keysym& keysym);
    std::vector<ofKeyEvent> keyUp(const SDL_Keysym& keysym);
    std::vector<ofKeyEvent> typed(const char* text);

    // Set after a key delivered from its key down, so the text it may also type
    // (a keypad digit under Num Lock) is not delivered a second time.
    bool swallowText_ = false;
    SDL_Scancode lastPrintable_ = SDL_SCANCODE_UNKNOWN;
    Uint16 lastModifiers_ = KMOD_NONE;               // held at that key's down
    std::map<SDL_Scancode, int> pressedCodes_;   // what each held key's press reported
};

// Keys the kit keeps for itself: F11, and Alt with either Enter, switch between the window
// and full screen. The application sees none of their presses, repeats or releases, nor
// any text they type; a press it saw keeps its release.
class ofWindowKeys {
public:
    enum class Use { passOn, keep, switchFullscreen };
    Use claim(const SDL_Event& event);

private:
    std::set<SDL_Scancode> held_;   // keys whose presses were kept: their releases are too
    bool keepText_ = false;         // the last key down was kept, and so is the text it types
};

// Hands the keys of one SDL event to the application; true when Escape was pressed.
bool ofDeliverKeys(ofKeyboard& keyboard, const SDL_Event& event, ofBaseApp& app);
