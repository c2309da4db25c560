// Loading the game's content once, before the first frame: music, fonts, pictures
// and the alien name lists. No load's result is checked: whatever fails to load
// simply draws or sounds as nothing, and the kit logs it.
#include "ofApp.h"

namespace {

const char* fontFile = "Montserrat-Bold.ttf";

void loadFont(ofTrueTypeFont& font, int size)
{
    font.load(fontFile, size, true, true, false, 0.3f, 0);
}

}  // namespace

void ofApp::setup()
{
    music.load(musicFile);
    music.setLoop(true);
    music.play();
    loadFont(smallFont, 18);
    loadFont(largeFont, 36);
    starSystemIndex = 0;
    playerScore = 0;
    loadAlienNames();
    for (int& score : aiScores)
        score = 0;
    loadFont(bannerFont, 36);
    loadFont(helpFont, 16);
    for (int i = 1; i <= storageSlotCount; ++i) {
        ofImage picture;
        picture.load("emptySlot" + std::to_string(i) + ".jpg");
        // Appended even when the load failed, so picture i - 1 always belongs to slot i.
        emptySlotImages.push_back(picture);
    }
    turnImage.load("turn.jpg");
    fitFrameToSurface();
    // The first journey's start is told as every later one is.
    tellMove();
}

void ofApp::loadAlienNames()
{
    for (int type = 1; type <= highestAlienType; ++type) {
        ofBuffer buffer = ofBufferFromFile("alien_type_" + std::to_string(type) + ".txt", true);
        for (auto& line : buffer.getLines())
            alienNames[type].push_back(std::move(line));
    }
}
