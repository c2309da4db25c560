// The floor for startup and memory: the kit's own window and renderer, as the game
// gets them, an application that loads and draws nothing, one presented frame.
// Run with OF_MAX_FRAMES=1 (see the run loop) so it stops after that frame.
#include "ofAppRunner.h"

int main()
{
    ofSetupOpenGL(1920, 1080, OF_WINDOW);
    ofRunApp(new ofBaseApp());
    return 0;
}
