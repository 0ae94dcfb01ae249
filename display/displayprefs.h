// The "Display" preferences: the background behind the picture, the sub-pixel
// zoom ratio, and the geometry and view of the selected display window (read
// back by the first window of a run).
#pragma once

// Reads the background and the ratio into the current project.
void LoadDisplayPrefs();
// Writes the background, the ratio and the selected window's view.
void SaveDisplayPrefs();
