// The layer panel's popup menus: a layer's menu (area 0 name, 1 image row, 2
// key row), the behaviour menus, the sound, merge and fit menus. Each is built
// from the state of the moment and acts at once on the chosen line.
#pragma once

class cLayer;
struct HReq;

void MakeNamePopup(cLayer* layer, int area, int frame);
// which 1: the behaviour before the range, 2: after it.
void MakeBehaviorPopup(cLayer* layer, int which);
void MakeSoundPopup(HReq* req);
void MakeMergePopup(HReq* req);
void FitLayerPopup(HReq* req);
// The text of the density line: the label, then the percentage.
char const* LPDensityLine(char* out, int size, int density);
