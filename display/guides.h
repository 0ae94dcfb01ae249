// Guides: vertical and horizontal lines at any project position, shown over
// the display windows and snapped to, kept in lists sorted by decreasing
// position without repeats; guide files (".gui") and the preferences ("Guides").
#pragma once

#include <vector>

class cHudContext;

std::vector<double> const& GuidesX();
std::vector<double> const& GuidesY();
// Adds a guide unless one is there already; values that are not finite are refused.
void AddPointX(double v);
void AddPointY(double v);
// Empties both lists.
void ClearGuides();

// Not 0 while pointer positions snap to the guides.
extern int SnapGuides;
// Capture distance of guide snapping, in project pixels.
constexpr int GuidesPower = 16;

// Flips snapping; the guides are shown while they snap. Answers SnapGuides.
int ToggleGuides();
void ToggleShowGuides();
void ToggleSnapGuides();
// Starts placing guides by a click on the canvas (a second call ends it).
void AddGuidesOnScreen();
// Ends the placement, empties both lists and tells the displays.
void RemGuidesOnScreen();
// The placement's event, close and overlay callbacks.
int AddMetaGuides();
void QuitMetaGuides();
void HudMetaGuides(cHudContext* hud);

// Writes the guides to a file (beside it, then renamed); false when it could not be written.
[[nodiscard]] bool SaveGuidesFile(char const* path);
// Replaces the guides by those of a file; false (lists untouched) when it cannot be read.
[[nodiscard]] bool LoadGuidesFile(char const* path);

void LoadGuidesPrefs();
void SaveGuidesPrefs();
