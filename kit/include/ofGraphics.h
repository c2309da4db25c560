// 2D drawing state shared by everything that draws: the window size, the fill mode
// and the rectangle primitive. Drawing calls do nothing while no renderer exists.
#pragma once

#include "ofRectangle.h"

int ofGetWidth();
int ofGetHeight();

void ofFill();
void ofNoFill();
bool ofGetFill();

void ofDrawRectangle(const ofRectangle& rect);
void ofDrawRectangle(float x, float y, float w, float h);
