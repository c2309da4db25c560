// Everything an application includes.
#pragma once

#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofFileUtils.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofRectangle.h"
#include "ofSoundPlayer.h"
#include "ofSpeech.h"
#include "ofTrueTypeFont.h"
