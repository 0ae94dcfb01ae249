// The keyboard view operations: they act on the display window the navigator
// follows and do nothing without one.
#pragma once

#include "display/canvasdocking.h"

void NavZoomAspectOnOff();
void ToggleZoomVideo();
void NavZoomCenter();
void NavZoomIn();
void NavZoomOut();
void NavZoomFit();
void NavZoomFitPanel();
void NavZoomOneOne();
void NavZoomRotationReset();
// Adds degrees to the rotation, the result brought to a multiple of the step
// (the remainder taken toward zero).
void NavZoomRotationAdd(int step);
void WindowScrollUp();
void WindowScrollUpLeft();
void WindowScrollLeft();
void WindowScrollDownLeft();
void WindowScrollDown();
void WindowScrollDownRight();
void WindowScrollRight();
void WindowScrollUpRight();

// Non-zero while the navigator user corrects the pixel aspect.
int WhatAspectRatioOnOFF();
// Non-zero while the navigator user shows live video.
int NavZoomIsVideoOn();
// Whether the navigator follows a display window (the operations act on it),
// and that window's rotation in degrees.
bool NavZoomHasDisplay();
double NavZoomAngle();
