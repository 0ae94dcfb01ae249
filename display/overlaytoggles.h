// What the display windows show over the page: safe area, stencil, selection,
// paper and the animator's charts and disk.
#pragma once

#include "display/displayflags.h"

void ToggleSafeArea();
void ToggleAnimatorCharts();
// The user's option (bit 0); the disk shows while a rotation is under way.
void ToggleAnimatorDisk();
// The stencil and the paper are shown per project.
void ToggleDisplayStencil();
void ToggleDisplayPaper();
void ToggleDisplaySelection();

// The display options panel.
void OpenDisplayPanel();
void CloseDisplayPanel();
int AIDisplayMsg(struct HReq* req, int message, void* data);
// The panel's straight values into the premultiplied colours.
void ApplyGGColor();
// A premultiplied colour as the panel's straight values, and back.
void StraightFromColour(Pixel colour, int* r, int* g, int* b, int* a);
Pixel ColourFromStraight(int r, int g, int b, int a);
void LoadDisplayOptionsPrefs();
void SaveDisplayOptionsPrefs();
