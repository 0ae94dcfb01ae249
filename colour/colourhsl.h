// The colour picker's integer hue, saturation and lightness of the colour it
// edits (the A pen, or the B pen when its B selection is active), and the
// bridge between them and that colour.
#pragma once

#include "core/pixel.h"

struct sPickerHSL {
    int H = 0; // 0 ... 359, H / 359 of a turn (0 and 359 both red)
    int S = 0; // 0 ... 255
    int L = 0; // 0 ... 255
};

extern sPickerHSL HSL;
// While raised, CalcHSL keeps HSL as it is.
extern int sgLockHSL;
// While raised, the picker's refresh redraws no ramps or areas.
extern int LockColor;
// 0: the picker edits the A pen; 1: the B pen.
extern int CurrentColorSel;

// The colour the picker edits.
Pixel EditedColor();

// HSL from the edited colour (a grey keeps the hue it had), unless sgLockHSL is raised.
void CalcHSL();
void UpdateHSLColor();
// The edited colour from HSL, opaque, with no notice.
void CalcRGB();

// A step added to one channel of the A pen, clamped to 0 ... 255.
void AddRed(int step);
void AddGreen(int step);
void AddBlue(int step);
// A step added to the edited colour's saturation or lightness, clamped to 0 ... 255.
void AddSaturation(int step);
void AddLum(int step);
// A step of hue (wrapping over 0 ... 359) on the edited colour.
void AddHue(int step);
