// The current drawing target and the little drawing state the kit keeps: the fill mode.
#include "ofGraphics.h"

#include <SDL.h>

#include "ofRenderContext.h"

ofRenderContext& ofGetRenderContext()
{
    static ofRenderContext context;
    return context;
}

void ofSetCurrentRenderer(SDL_Renderer* renderer, int w, int h)
{
    auto& context = ofGetRenderContext();
    context.renderer = renderer;
    context.width = w;
    context.height = h;
    context.generation++;
}

void ofSetDrawingAreaSize(int w, int h)
{
    ofGetRenderContext().width = w;
    ofGetRenderContext().height = h;
}

int ofGetWidth()
{
    return ofGetRenderContext().width;
}

int ofGetHeight()
{
    return ofGetRenderContext().height;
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
    SDL_Renderer* renderer = ofGetRenderContext().renderer;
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
