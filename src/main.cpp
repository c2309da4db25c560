// The entry point: opens the window and hands the one ofApp to the kit's loop. The build
// tells where an installed copy keeps its data (nowhere, where data stays beside the
// program).
#include "layout.h"
#include "ofApp.h"

int main()
{
    ofSetDataPathFromExecutable(COLLECTION_BAY_INSTALLED_DATA);
    ofSetupOpenGL(designedFrameWidth, designedFrameHeight, OF_WINDOW);
    ofRunApp(new ofApp());
    return 0;
}
