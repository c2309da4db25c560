#include "ofApp.h"

int main()
{
    ofSetupOpenGL(1920, 1080, OF_WINDOW);
    ofRunApp(new ofApp());
    return 0;
}
