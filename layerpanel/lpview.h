// Small commands on the layer panel's view of the current project: background
// mode, onion skin, showing all layers, folding rows, the sound track and the
// sound play length.
#pragma once

class cWString;

// Background none -> colour -> checkerboard -> none.
void ToggleBGMode();
// The current layer's onion skin (panel open, not a still layer); the display
// is regenerated in every case.
void TogglePelureMode();
// 0 hides every layer but the current one, 1 shows every layer.
void LPShowHideAllLayer(int mode);
// Folds or unfolds the current layer's row, or every selected row like it.
void LPExpandCollapseLayer();
// Asks for a sound file and makes it the sound track (undo "Load Sound"); the
// load's result, 0 when nothing was chosen.
int LPLoadSound();
// Removes the sound track (undo "remove audio"); 1.
int LPDeleteSound();
// Where the sound file request starts (the folder of the last sound).
cWString& LPSoundPath();
double LPGetSoundPlayLength();
void LPSetSoundPlayLength();
