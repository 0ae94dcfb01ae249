// The [System] section of the configuration file.
#pragma once

// The largest custom brush, in pixels.
extern int MaxSurface;
// The brush preview: 0 custom, 1 always, 2 never.
extern int FastBrush;

void LoadSystemPrefs();
void SaveSystemPrefs();
