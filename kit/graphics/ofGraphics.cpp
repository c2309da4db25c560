// The drawing calls an application makes: the drawing size, the fill mode and the
// rectangle, which goes through the draw list. All state lives in the render context;
// this file keeps none of its own.
#include "ofGraphics.h"

#include "graphics/ofDrawList.h"
#include "graphics/ofRenderContext.h"

int ofGetWidth()
{
    return ofGetDrawingSize().width;
}

int ofGetHeight()
{
    return ofGetDrawingSize().height;
}

void ofFill()
{
    ofGetRenderContext().fill = true;
}

void ofNoFill()
{
    ofGetRenderContext().fill = false;
}

bool ofGetFill()
{
    return ofGetRenderContext().fill;
}

// Opaque white, as the kit draws every outline and fill.
void ofDrawRectangle(float x, float y, float w, float h)
{
    ofSubmitRectangle(ofRectangle{x, y, w, h}, ofGetFill(), ofDrawColor{});
}

void ofDrawRectangle(const ofRectangle& rect)
{
    ofDrawRectangle(rect.x, rect.y, rect.width, rect.height);
}
