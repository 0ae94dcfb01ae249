// How the current project shows frame numbers: 0 as numbers, 1 as time codes.
#pragma once

int ReturnModeTimeCode();
// 0 frames, 1 time code, any other value toggles.
void ChangeModeTimeCode(int mode);
// Toggles the mode and refreshes the whole layer panel.
void ToggleTimeLineImageTimeCode();
