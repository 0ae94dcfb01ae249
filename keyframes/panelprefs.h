// Preferences of the keyframe, path and tracking panels, read at start-up and
// written at shut-down (section "GlobalFilters": the keyframed panels' place
// and the folders of their file browsers).
#pragma once

void LoadGlobalFiltersPrefs();
void SaveGlobalFiltersPrefs();

#include "keyframes/pathmanager.h"
#include "keyframes/pixeltracker.h"
#include "keyframes/strokerecorder.h"
