// Redraws of the open panel's parts; each does nothing while the panel is closed.
#pragma once

class cLayer;

// Every row: bit 0 the left column, bit 1 the time lines.
void LPRedrawRows();
void LPRedrawCurrentTimeLine();
void LPRedrawLayerName(cLayer* layer);
void LPRedrawAllNames();
void LPRefreshLayerNameLine();
void LPRedrawTimeBar();
void LPRedrawSoundButton();
void LPRedrawSoundLine();
