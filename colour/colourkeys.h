// Keyboard steps of the A colour and of the palette.
//
// Stand-in: until the palette and the colour panels exist the A colour is not stepped.
#pragma once

// One unit up (Add) or down (Sub) of the A colour's hue, saturation,
// luminosity, red, green or blue.
inline void Key_AddHue() {}
inline void Key_SubHue() {}
inline void Key_AddSat() {}
inline void Key_SubSat() {}
inline void Key_AddLum() {}
inline void Key_SubLum() {}
inline void Key_AddRed() {}
inline void Key_SubRed() {}
inline void Key_AddGreen() {}
inline void Key_SubGreen() {}
inline void Key_AddBlue() {}
inline void Key_SubBlue() {}
// Moves the current palette case one step (-2 up, 2 down, -1 left, 1 right) and
// makes its colour the A colour.
inline void BaladeColorCase(int step)
{
    (void)step;
}
