// The entry point: opens the window and hands the one ofApp to the kit's loop. The build
// tells where an installed copy keeps its data (nowhere, where data stays beside the
// program).
#include "ofApp.h"

int main()
{
    ofSetDataPathFromExecutable(COLLECTION_BAY_INSTALLED_DATA);
    ofSetupOpenGL(1920, 1080, OF_WINDOW);
    ofRunApp(new ofApp());
    return 0;
}
