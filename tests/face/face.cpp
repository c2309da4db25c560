// Builds: the face is all a game file needs.
#include "ofMain.h"

int faceProbe() { return ofGetWidth(); }
