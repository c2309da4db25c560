// Key translation: SDL key and text events, as a keyboard sends them, pushed through
// the kit's keyboard with no window. Each case is one key's events and the key codes
// the application must receive for them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ofBaseApp.h"
#include "ofKitTesting.h"

namespace {

// Builds one SDL key event by hand, so the cases need neither a window nor SDL's event queue. The
// symbol (what the layout names the key) and the scancode (where the key sits) are passed
// separately, because the cases depend on the two disagreeing: '&' at SDL_SCANCODE_1 is the French
// digit row, 0x44C at SDL_SCANCODE_M a Cyrillic layout.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool repeat)
{
    SDL_Event event{};
    event.type = type;
    // The state follows from the type, so the two can't contradict each other in a test event.
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
}

// Modifiers travel inside each event and nothing here tracks them: a case that holds Shift must
// pass it with every key event it should apply to, whether or not it also sends the Shift key's
// own press.
SDL_Event down(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE)
{
    return keyEvent(SDL_KEYDOWN, sym, scancode, mod, false);
}

// SDL has no event type for auto-repeat: a held key sends further SDL_KEYDOWN events with the
// repeat flag set.
SDL_Event repeated(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE)
{
    return keyEvent(SDL_KEYDOWN, sym, scancode, mod, true);
}

// The modifiers are those at the moment of release, which may differ from those of the press;
// several cases let Shift or Alt go first.
SDL_Event up(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE)
{
    return keyEvent(SDL_KEYUP, sym, scancode, mod, false);
}

// SDL reports typed characters in an event of their own, after the key down that caused them. The
// string is UTF-8, so one character may take several bytes: "\xC3\xA7" is 0xE7, from (0x03 << 6) +
// 0x27.
SDL_Event text(const char* typed)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // strncpy fills the rest of the copied length with zeros, so a shorter string ends properly; a
    // longer one would be cut, perhaps in the middle of a character.
    std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
    return event;
}

ofKeyEvent press(int key) { return {true, key}; }
ofKeyEvent release(int key) { return {false, key}; }

// One keyboard receives the events in order, and expected is the whole outcome: a missing, extra
// or reordered key event fails the case.
struct KeyCase {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<ofKeyEvent> expected;
};

// Shift as the left Shift key sets it; the layout's own key codes where one is named.
const Uint16 shift = KMOD_LSHIFT;
// With Num Lock on, a keypad key sends text after its key down, so the cases using this check that
// the two together give a single press.
const Uint16 numLock = KMOD_NUM;

const KeyCase keyCases[] = {
    {"a digit types itself", {down('1', SDL_SCANCODE_1), text("1"), up('1', SDL_SCANCODE_1)},
     {press('1'), release('1')}},
    {"Shift+1 types '!', not a digit", {down('1', SDL_SCANCODE_1, shift), text("!"), up('1', SDL_SCANCODE_1, shift)},
     {press('!'), release('!')}},
    {"Shift+9 types '('", {down('9', SDL_SCANCODE_9, shift), text("(")}, {press('(')}},
    {"Shift+0 types ')'", {down('0', SDL_SCANCODE_0, shift), text(")")}, {press(')')}},
    {"m", {down('m', SDL_SCANCODE_M), text("m")}, {press('m')}},
    {"Shift+m types 'M'", {down('m', SDL_SCANCODE_M, shift), text("M")}, {press('M')}},
    {"Caps Lock turns 'm' into 'M'", {down('m', SDL_SCANCODE_M, KMOD_CAPS), text("M")}, {press('M')}},
    {"Shift under Caps Lock types 'm'", {down('m', SDL_SCANCODE_M, KMOD_CAPS | shift), text("m")}, {press('m')}},
    {"keypad 1 with Num Lock is one '1', not two",
     {down(SDLK_KP_1, SDL_SCANCODE_KP_1, numLock), text("1"), up(SDLK_KP_1, SDL_SCANCODE_KP_1, numLock)},
     {press('1'), release('1')}},
    {"keypad 9 without Num Lock still types '9'", {down(SDLK_KP_9, SDL_SCANCODE_KP_9)}, {press('9')}},
    {"keypad 0", {down(SDLK_KP_0, SDL_SCANCODE_KP_0, numLock), text("0")}, {press('0')}},
    {"other keypad keys keep their code and drop their text",
     {down(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, numLock), text("+")}, {press(256 + SDL_SCANCODE_KP_PLUS)}},
    // On a layout whose digit row needs Shift (French), the key of '1' types '&'.
    {"a layout's shifted digit counts as the digit",
     {down('&', SDL_SCANCODE_1, shift), text("1"), up('&', SDL_SCANCODE_1)}, {press('1'), release('1')}},
    // The help says "1": the key labelled 1 means 1 wherever its layout types no digit alone.
    {"AZERTY's key of '&' alone is 1", {down('1', SDL_SCANCODE_1), text("&"), up('1', SDL_SCANCODE_1)},
     {press('1'), release('1')}},
    {"AZERTY's keys of 'é' and 'à' alone are 2 and 0",
     {down('2', SDL_SCANCODE_2), text("\xC3\xA9"), down('0', SDL_SCANCODE_0), text("\xC3\xA0")}, {press('2'), press('0')}},
    {"AltGr+0 types '@' and stays '@'", {down('0', SDL_SCANCODE_0, KMOD_RALT), text("@")}, {press('@')}},
    {"Shift with a digit-row key is as typed", {down('9', SDL_SCANCODE_9, shift), text("\xC3\xA7")},
     {press(0xE7)}},
    {"the M key typing Cyrillic 'ь' is m, with Shift M",
     {down(0x44C, SDL_SCANCODE_M), text("\xD1\x8C"), up(0x44C, SDL_SCANCODE_M), down(0x44C, SDL_SCANCODE_M, shift),
      text("\xD0\xAC")},
     {press('m'), release('m'), press('M')}},
    {"the M key typing Greek 'μ' is m", {down(0x3BC, SDL_SCANCODE_M), text("\xCE\xBC")}, {press('m')}},
    {"the R key typing Cyrillic 'к' is r, with Shift R",
     {down(0x43A, SDL_SCANCODE_R), text("\xD0\xBA"), down(0x43A, SDL_SCANCODE_R, shift), text("\xD0\x9A")},
     {press('r'), press('R')}},
    {"the K key typing Cyrillic 'л' stays 'л'", {down(0x43B, SDL_SCANCODE_K), text("\xD0\xBB")}, {press(0x43B)}},
    {"AZERTY's M position types ',' and stays ','", {down(',', SDL_SCANCODE_M), text(",")}, {press(',')}},
    {"Escape comes from its key down", {down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), up(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},
     {press(27), release(27)}},
    {"arrows and F-keys come above 255",
     {down(SDLK_RIGHT, SDL_SCANCODE_RIGHT), down(SDLK_F1, SDL_SCANCODE_F1)},
     {press(256 + SDL_SCANCODE_RIGHT), press(256 + SDL_SCANCODE_F1)}},
    {"Enter and Backspace come from their key down",
     {down(SDLK_RETURN, SDL_SCANCODE_RETURN), down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)},
     {press(13), press(8)}},
    {"a held key repeats with its text",
     {down('9', SDL_SCANCODE_9), text("9"), repeated('9', SDL_SCANCODE_9), text("9"), repeated('9', SDL_SCANCODE_9),
      text("9"), up('9', SDL_SCANCODE_9)},
     {press('9'), press('9'), press('9'), release('9')}},
    {"a held arrow repeats", {down(SDLK_UP, SDL_SCANCODE_UP), repeated(SDLK_UP, SDL_SCANCODE_UP)},
     {press(256 + SDL_SCANCODE_UP), press(256 + SDL_SCANCODE_UP)}},
    {"Shift let go before the key: the release still reports '!'",
     {down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), down('1', SDL_SCANCODE_1, shift), text("!"),
      up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), up('1', SDL_SCANCODE_1)},
     {press(256 + SDL_SCANCODE_LSHIFT), press('!'), release(256 + SDL_SCANCODE_LSHIFT), release('!')}},
    {"a key that types nothing (Ctrl+1) reports nothing",
     {down('1', SDL_SCANCODE_1, KMOD_LCTRL), up('1', SDL_SCANCODE_1, KMOD_LCTRL)}, {}},
    {"letters beyond ASCII arrive as their code point",
     {down(0xE9, SDL_SCANCODE_SLASH), text("\xC3\xA9"), down(0x444, SDL_SCANCODE_A), text("\xD1\x84")},
     {press(0xE9), press(0x444)}},
    {"a dead key types nothing; the next key types the composed letter",
     {down(SDLK_UNKNOWN, SDL_SCANCODE_LEFTBRACKET), down('e', SDL_SCANCODE_E), text("\xC3\xAA"),
      up('e', SDL_SCANCODE_E)},
     {press(0xEA), release(0xEA)}},
    {"a broken UTF-8 byte is skipped", {down('x', SDL_SCANCODE_X), text("\xFFq")}, {press('q')}},
    {"mouse and window events are no keys", {SDL_Event{SDL_MOUSEBUTTONDOWN}, SDL_Event{SDL_WINDOWEVENT}}, {}},
};

TEST(Keyboard, EventsBecomeTheCodesOfWhatTheKeysType)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.what);
        // A new keyboard for each case, since a release reports what its press typed and so
        // something is remembered between events; many cases end with a key still down.
        ofKeyboard keyboard;
        std::vector<ofKeyEvent> received;
        // An event need not give exactly one key event: for a plain digit, the key down and its
        // text together yield one press.
        for (const SDL_Event& event : c.events)
            for (const ofKeyEvent& key : keyboard.translate(event))
                received.push_back(key);
        // The counts must match before the loop below indexes both lists. A mismatch ends the
        // whole test, so the cases after it don't run.
        ASSERT_EQ(received.size(), c.expected.size());
        for (size_t i = 0; i < received.size(); ++i) {
            EXPECT_EQ(received[i].pressed, c.expected[i].pressed) << "event " << i;
            EXPECT_EQ(received[i].key, c.expected[i].key) << "event " << i;
        }
    }
}

// Records what the hooks receive.
class KeyRecorder : public ofBaseApp {
public:
    // Codes are logged in decimal with a sign for the direction, so one string shows both the
    // order and the values: pressing 'M' adds "+77".
    void keyPressed(int key) override { log += "+" + std::to_string(key); }
    void keyReleased(int key) override { log += "-" + std::to_string(key); }
    std::string log;
};

TEST(Keyboard, DeliveryCallsTheHooksAndTellsOfEscape)
{
    ofKeyboard keyboard;
    KeyRecorder app;
    EXPECT_FALSE(ofDeliverKeys(keyboard, down('m', SDL_SCANCODE_M, shift), app));
    EXPECT_FALSE(ofDeliverKeys(keyboard, text("M"), app));
    // Shift is already up here, yet the log must show -77 ('M') and not -109 ('m'): the release
    // repeats the code its press reported.
    EXPECT_FALSE(ofDeliverKeys(keyboard, up('m', SDL_SCANCODE_M), app));
    // Of these five calls only the press of Escape returns true, and the application's hooks still
    // receive it, as the +27 in the log shows.
    EXPECT_TRUE(ofDeliverKeys(keyboard, down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), app));
    EXPECT_FALSE(ofDeliverKeys(keyboard, up(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), app));
    EXPECT_EQ(app.log, "+77-77+27-27");
}

// The kit's own keys: one letter per event, 'p' passed on to the application, 'k' kept
// by the kit, 's' kept and switching full screen.
struct WindowKeyCase {
    const char* what;
    std::vector<SDL_Event> events;
    // Compared as a whole string, so its length must equal the number of events.
    const char* uses;
};

const Uint16 alt = KMOD_LALT;

// Several cases turn on what was claimed earlier. With Alt let go first, Enter's repeat and
// release carry no Alt but are still kept, giving "spkk"; a fresh, unrepeated Enter press without
// Alt ends that, giving "spp".
const WindowKeyCase windowKeyCases[] = {
    {"F11 switches; its repeats and release are kept",
     {down(SDLK_F11, SDL_SCANCODE_F11), repeated(SDLK_F11, SDL_SCANCODE_F11), up(SDLK_F11, SDL_SCANCODE_F11)}, "skk"},
    {"F11 with Shift switches too", {down(SDLK_F11, SDL_SCANCODE_F11, shift)}, "s"},
    {"Alt+Enter switches; Alt itself reaches the application",
     {down(SDLK_LALT, SDL_SCANCODE_LALT), down(SDLK_RETURN, SDL_SCANCODE_RETURN, alt),
      up(SDLK_RETURN, SDL_SCANCODE_RETURN, alt), up(SDLK_LALT, SDL_SCANCODE_LALT)},
     "pskp"},
    {"right Alt and the keypad's Enter", {down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT)}, "s"},
    {"Alt let go first: Enter's repeats and release are still kept",
     {down(SDLK_RETURN, SDL_SCANCODE_RETURN, alt), up(SDLK_LALT, SDL_SCANCODE_LALT),
      repeated(SDLK_RETURN, SDL_SCANCODE_RETURN), up(SDLK_RETURN, SDL_SCANCODE_RETURN)},
     "spkk"},
    {"Enter alone, and held, is the application's",
     {down(SDLK_RETURN, SDL_SCANCODE_RETURN), repeated(SDLK_RETURN, SDL_SCANCODE_RETURN),
      up(SDLK_RETURN, SDL_SCANCODE_RETURN)},
     "ppp"},
    {"text after a kept key is kept; after the next key it is passed on",
     {down(SDLK_F11, SDL_SCANCODE_F11), text("x"), down('m', SDL_SCANCODE_M), text("m")}, "skpp"},
    {"a release lost while away does not keep the next Enter's",
     {down(SDLK_RETURN, SDL_SCANCODE_RETURN, alt), down(SDLK_RETURN, SDL_SCANCODE_RETURN),
      up(SDLK_RETURN, SDL_SCANCODE_RETURN)},
     "spp"},
    {"other keys and events pass", {down(SDLK_F10, SDL_SCANCODE_F10), SDL_Event{SDL_MOUSEBUTTONDOWN}}, "pp"},
};

TEST(Keyboard, F11AndAltEnterAreTheKitsAndNeverReachTheApplication)
{
    for (const WindowKeyCase& c : windowKeyCases) {
        SCOPED_TRACE(c.what);
        // Claims last from one event to the next, so each case starts with none.
        ofWindowKeys keys;
        std::string uses;
        for (const SDL_Event& event : c.events) {
            // Call claim once for each event and in order, since its answer for text, repeats and
            // releases depends on the presses before them.
            const ofWindowKeys::Use use = keys.claim(event);
            // Anything other than passOn and keep is written as 's', so a value added to Use would
            // also show up here as a switch.
            uses += use == ofWindowKeys::Use::passOn ? 'p' : use == ofWindowKeys::Use::keep ? 'k' : 's';
        }
        EXPECT_EQ(uses, c.uses);
    }
}

}  // namespace
