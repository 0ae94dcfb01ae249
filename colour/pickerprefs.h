// The "ColorPicker" preferences: the picker's place, tab and modes, and every
// palette with its colours.
#pragma once

// The picker's window place, its height on the palette tab, its tab (0 ... 3),
// number mode (0 RGB, 1 HSL) and area mode (0 ... 5).
extern int ReqX, ReqY, Height;
extern int ColorTabs, CurrentColorMode, CurrentColorPicker;

// Reads the section once at start-up (after the pens): the picker state, the
// palettes (the default ones when none is stored), the current palette and case,
// the mixers of the mixers folder (one new one when there are none) and the current mixer.
void LoadColorPickerPrefs();
// Writes the section and every modified mixer once at shut-down, then frees
// every palette and mixer.
void SaveColorPickerPrefs();
