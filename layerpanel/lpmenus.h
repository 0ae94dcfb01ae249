// The layer panel's popup menus: a layer's name menu, behaviour menus, the
// sound, merge and fit menus.
//
// Stand-in: until these menus exist none opens.
#pragma once

class cLayer;
struct HReq;

inline void MakeNamePopup(cLayer*, int, int) {}
inline void MakeBehaviorPopup(cLayer*, int) {}
inline void MakeSoundPopup(HReq*) {}
inline void MakeMergePopup(HReq*) {}
inline void FitLayerPopup(HReq*) {}
