// The drawing calls an application makes: the drawing size, the fill mode and the
// rectangle. All state lives in the render context; this file keeps none of its own.
#include "ofGraphics.h"

#include <SDL.h>

#include "ofRenderContext.h"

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

void ofDrawRectangle(float x, float y, float w, float h)
{
    SDL_Renderer* renderer = ofGetRenderContext().target.renderer;
    if (!renderer)
        return;
    SDL_FRect rect{x, y, w, h};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    if (ofGetFill())
        SDL_RenderFillRectF(renderer, &rect);
    else
        SDL_RenderDrawRectF(renderer, &rect);
}

void ofDrawRectangle(const ofRectangle& rect)
{
    ofDrawRectangle(rect.x, rect.y, rect.width, rect.height);
}
