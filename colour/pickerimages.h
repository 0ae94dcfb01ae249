// The images of the colour picker: the colour area of each picker mode, its
// slider ramp and the ramps of the sliders tab. Every pixel written is opaque.
#pragma once

#include "core/pixel.h"

struct RGBABlock;
struct sPickerHSL;

// Each of red, green and blue at (x, y) is y * down / (h - 1) +
// (right * x + left * (w - 1 - x)) / (w - 1), in integers. Nothing for a block
// narrower or lower than 2.
void CalcInterpolationPicker(RGBABlock* area, Pixel left, Pixel right, Pixel down);

// The colour area of picker mode 0 ... 5 for the slider position (0 ... 255)
// and the cross marker's place for the edited colour; other modes draw nothing
// and place the marker at (-10, -10).
void DrawPickerArea(RGBABlock* area, int mode, int slider, sPickerHSL const& hsl, Pixel edited, int* markerX,
                    int* markerY);
// The picker's vertical slider ramp of the mode: hue bands, grey or one channel.
void DrawPickerSliderRamp(RGBABlock* ramp, int mode);
// The slider's position for the edited colour in the mode; current for other modes.
int PickerSliderPosition(int mode, sPickerHSL const& hsl, Pixel edited, int current);

// The sliders tab: the hue ramp (drawn once) and the ramp of channel 0 red,
// 1 green, 2 blue, 3 saturation, 4 lightness around the edited colour.
void DrawHueSliderRamp(RGBABlock* ramp);
void DrawChannelSliderRamp(RGBABlock* ramp, int channel, sPickerHSL const& hsl, Pixel edited);
