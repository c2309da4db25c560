// Must not build: the kit's insides are not offered to the game.
#include "graphics/ofRenderContext.h"

int internalProbe() { return ofGetDrawingSize().width; }
