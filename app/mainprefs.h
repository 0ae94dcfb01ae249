// The shell's own settings ([Main] of the configuration file) and the project
// defaults written to [Config]. Interface thread only.
#pragma once

#include <set>

#include "blend/toolcontext.h" // sgGhostBrush: the brush outline is drawn under the pointer
#include "tools/pens.h"

#include "core/pixel.h"
#include "keyframes/autokey.h"

// Not 0: display windows stay behind the panels.
extern int PanelToFront;
extern int ShowLayerIcon;
// Pointer style, 0 to 2.
extern int MousePatch;
// -1 test, 0 best, 1 fast screen display.
extern int DisplayScreenMode;
// Progress gauges are shown.
extern int Gauge;
// Not 0: saving over an existing file asks nothing.
extern int NoZorro;
// The stencil overlay's colour and opacity.
extern Pixel StencilColor;

// Start-up, before the tools and panels exist.
void LoadAvantMainPrefs();
// Start-up: the rest of [Main], then every panel's own section.
void LoadAllPrefs();
// The panels opened since `before` (requester ids), back where and over one
// another as the last run saw them (app/lastseenpanels.h), from the preferences.
void RestoreLastSeenPanelsFromPrefs(std::set<int> const& before);
// Shut-down: [Main] (and, when [Main] "LockPageSize" is "On", the current
// project's settings as the defaults of new projects in [Config]).
void SaveMainPrefs();

// "on" in any case as the first two characters.
bool PrefIsOn(char const* text);
// Up to count integers separated by blanks, each held to 0..255, into values;
// the values the text lacks are left as they were.
void PrefReadBytes(char const* text, int* values, int count);
