// Keyboard steps of the picker's colour and of the current palette case.
#pragma once

// One unit up (Add) or down (Sub): hue, saturation and lightness of the colour
// the picker edits; red, green and blue of the A pen.
void Key_AddHue();
void Key_SubHue();
void Key_AddSat();
void Key_SubSat();
void Key_AddLum();
void Key_SubLum();
void Key_AddRed();
void Key_SubRed();
void Key_AddGreen();
void Key_SubGreen();
void Key_AddBlue();
void Key_SubBlue();
// Moves the current palette case one step (-2 up, 2 down, -1 left, 1 right) and
// makes its colour the A colour.
void BaladeColorCase(int step);
