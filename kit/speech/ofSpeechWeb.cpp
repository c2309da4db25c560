// The browser's voice: the page's live region, read by the player's own screen reader,
// so narration starts on (it says nothing to a player who runs none). The game's
// controls go to the page too, which keeps a button for each (web/access.js). Both are
// handed over at once, within the step that made the move.
#include "speech/ofSpeechPlatform.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, tellPageNarration, (const char* text), {
    if (typeof Module['onNarration'] === 'function')
        Module['onNarration'](UTF8ToString(text));
});
EM_JS(void, tellPageControls, (const char* packed), {
    if (typeof Module['onControls'] !== 'function')
        return;
    // The separators by their codes: the build carries this code in JSON, which takes no '\x' escape.
    var controls = UTF8ToString(packed).split(String.fromCharCode(30)).filter(function (record) { return record.length > 0; });
    Module['onControls'](controls.map(function (record) {
        var fields = record.split(String.fromCharCode(31));
        return { key: Number(fields[0]), on: fields[1] === '-' ? null : fields[1] === '1', name: fields[2] };
    }));
});
// clang-format on

}  // namespace

bool ofSpeechPlatformStartsOn()
{
    return true;
}

void ofSpeechPlatformSay(const std::string& text)
{
    tellPageNarration(text.c_str());
}

void ofSpeechPlatformShowControls(const std::string& packedControls)
{
    tellPageControls(packedControls.c_str());
}
