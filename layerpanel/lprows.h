// Drawing of the open panel's rows, sliders, name line, time bar and sound row.
// Callers draw only while the panel is open.
//
// Stand-in: until the panel's layout and rows are built these draw nothing.
#pragma once

class cLayer;
class cMultiProject;

inline void LPRedrawRows() {}
inline void LPRedrawCurrentTimeLine() {}
inline void LPRedrawLayerName(cLayer*) {}
inline void LPRedrawAllNames() {}
inline void LPRefreshLayerNameLine() {}
inline void LPRedrawTimeBar() {}
inline void LPRedrawSoundButton() {}
inline void LPRedrawSoundLine() {}
