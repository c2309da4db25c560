// The kit's state gathered from its floors, and its reset for tests.
#include "state/ofKitState.h"

ofKitState ofKit()
{
    return ofKitState{ofBaseKit(), ofGetRenderContext(), ofImages(), ofFonts(), ofSoundKit(), ofSpeechKit(), ofWindowKit()};
}

// The window and the sound device are closed first, so nothing they hold is lost
// with the state that knew of it.
void ofResetKit()
{
    ofSoundShutdown();
    ofStopGamepads(ofWindowKit().gamepads);
    ofCloseWindow();
    const ofKitState kit = ofKit();
    kit.base = ofBaseState{};
    kit.render = ofRenderContext{};
    kit.pictures = ofImageStore{};
    kit.fonts = ofFontStore{};
    kit.sound = ofSoundDevice{};
    kit.speech = ofSpeechState{};
    kit.window = ofWindowState{};
}
