// Key translation: which SDL key event or text event becomes which key code (a few keys
// by their position where the layout types no such key), and which keys the kit keeps
// for itself. Knows SDL's keyboard events and the application's key
// hooks, nothing of any window.
#include "window/ofKeyboard.h"

#include "base/ofUtf8.h"
#include "ofBaseApp.h"

namespace {

// Keys that type nothing (Escape, arrows, F-keys, Enter...) are delivered from their
// key down; everything else waits for the text it types. SDL sends no text for
// control characters, so Enter, Tab and Backspace belong to the first group.
bool typesText(SDL_Keycode sym)
{
    if (sym & SDLK_SCANCODE_MASK)
        return false;
    return sym == SDLK_UNKNOWN || (sym >= ' ' && sym != SDLK_DELETE);
}

// Keypad digits count as digits whether Num Lock is on or off.
int keypadDigit(SDL_Keycode sym)
{
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return '1' + (sym - SDLK_KP_1);
    if (sym == SDLK_KP_0)
        return '0';
    return -1;
}

// The code of a key that types nothing: its SDL key code, with the keys that SDL
// names by scancode moved above 255 so they never look like a character.
int nonPrintableCode(SDL_Keycode sym)
{
    if (sym & SDLK_SCANCODE_MASK)
        return 256 + (sym & ~SDLK_SCANCODE_MASK);
    return sym;
}

// The code points of a UTF-8 text; broken sequences are skipped.
std::vector<int> codePoints(const char* text)
{
    std::vector<int> points;
    ofDecodeUtf8(text, ofUtf8Broken::Skipped, ofUtf8End::Final, [&](uint32_t point) {
        points.push_back(static_cast<int>(point));
        return true;
    });
    return points;
}

bool isDigitRow(SDL_Scancode scancode)
{
    return scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0;
}

int digitOf(SDL_Scancode scancode)
{
    return scancode == SDL_SCANCODE_0 ? '0' : '1' + (scancode - SDL_SCANCODE_1);
}

// Greek, Cyrillic, Armenian, Hebrew, Arabic and the scripts after them; not the Latin
// letters, nor the punctuation and symbols of the ranges from U+2000.
bool isNonLatinLetter(int point)
{
    return (point >= 0x0370 && point < 0x2000) || (point >= 0x3040 && point < 0xFB00);
}

// The letter keys a game may name where the layout's letters are not Latin (music,
// reading the frame aloud), with the letter each is labelled with.
int namedLetterOf(SDL_Scancode scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_M: return 'm';
    case SDL_SCANCODE_R: return 'r';
    default: return 0;
    }
}

// Keys a game names by what a US keyboard prints on them, where the layout types no
// such key: the digit row pressed alone on layouts that need Shift for digits (French
// and Belgian AZERTY, Czech, Lithuanian, ...), and the M and R keys on layouts whose
// letters are not Latin. Everywhere else a key is what it types; Shift+1 on a US
// keyboard is '!'.
int keyByPosition(SDL_Scancode scancode, Uint16 modifiers, int typed)
{
    const bool alone = !(modifiers & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI | KMOD_MODE));
    if (isDigitRow(scancode) && alone && !(typed >= '0' && typed <= '9'))
        return digitOf(scancode);
    const int letter = namedLetterOf(scancode);
    if (letter && isNonLatinLetter(typed))
        return (modifiers & KMOD_SHIFT) ? letter - 'a' + 'A' : letter;
    return typed;
}

}  // namespace

std::vector<ofKeyEvent> ofKeyboard::translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN: return keyDown(event.key.keysym);
    case SDL_KEYUP: return keyUp(event.key.keysym);
    case SDL_TEXTINPUT: return typed(event.text.text);
    default: return {};
    }
}

// Automatic repeats come as further key downs (and further text), so they act again.
std::vector<ofKeyEvent> ofKeyboard::keyDown(const SDL_Keysym& keysym)
{
    int digit = keypadDigit(keysym.sym);
    swallowText_ = digit >= 0 || !typesText(keysym.sym);
    if (!swallowText_) {
        lastPrintable_ = keysym.scancode;
        lastModifiers_ = keysym.mod;
        return {};
    }
    int key = digit >= 0 ? digit : nonPrintableCode(keysym.sym);
    pressedCodes_[keysym.scancode] = key;
    return {{true, key}};
}

// A release reports what the press reported, even when Shift was let go first; a
// key whose press typed nothing releases nothing.
std::vector<ofKeyEvent> ofKeyboard::keyUp(const SDL_Keysym& keysym)
{
    auto held = pressedCodes_.find(keysym.scancode);
    if (held == pressedCodes_.end())
        return {};
    int key = held->second;
    pressedCodes_.erase(held);
    return {{false, key}};
}

std::vector<ofKeyEvent> ofKeyboard::typed(const char* text)
{
    if (swallowText_)
        return {};
    std::vector<ofKeyEvent> presses;
    for (int point : codePoints(text))
        presses.push_back({true, point});
    // One character from a key is that key's; a composed text is taken as it is.
    if (presses.size() == 1 && lastPrintable_ != SDL_SCANCODE_UNKNOWN)
        presses[0].key = keyByPosition(lastPrintable_, lastModifiers_, presses[0].key);
    if (!presses.empty() && lastPrintable_ != SDL_SCANCODE_UNKNOWN)
        pressedCodes_[lastPrintable_] = presses.back().key;
    lastPrintable_ = SDL_SCANCODE_UNKNOWN;   // later text without a key down has no key to release
    return presses;
}

namespace {

bool switchesFullscreen(const SDL_Keysym& keysym)
{
    const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
    return keysym.sym == SDLK_F11 || (enter && (keysym.mod & KMOD_ALT));
}

}  // namespace

// Held keys repeat as further key downs: those of a kept key are kept and switch nothing,
// even once Alt is let go before Enter.
ofWindowKeys::Use ofWindowKeys::claim(const SDL_Event& event)
{
    if (event.type == SDL_TEXTINPUT)
        return keepText_ ? Use::keep : Use::passOn;
    if (event.type == SDL_KEYUP)
        return held_.erase(event.key.keysym.scancode) ? Use::keep : Use::passOn;
    if (event.type != SDL_KEYDOWN)
        return Use::passOn;
    const SDL_Scancode scancode = event.key.keysym.scancode;
    const bool heldDown = held_.count(scancode) && event.key.repeat;
    keepText_ = heldDown || switchesFullscreen(event.key.keysym);
    if (!keepText_) {
        held_.erase(scancode);   // its release was lost (focus moved away while held)
        return Use::passOn;
    }
    held_.insert(scancode);
    return event.key.repeat ? Use::keep : Use::switchFullscreen;
}

bool ofDeliverKeys(ofKeyboard& keyboard, const SDL_Event& event, ofBaseApp& app)
{
    bool escape = false;
    for (const ofKeyEvent& key : keyboard.translate(event)) {
        if (!key.pressed) {
            app.keyReleased(key.key);
            continue;
        }
        app.keyPressed(key.key);
        escape = escape || key.key == SDLK_ESCAPE;
    }
    return escape;
}
