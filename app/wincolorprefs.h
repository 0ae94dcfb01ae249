// The interface colour scheme, loaded and saved with the other preferences.
#pragma once

// Reads the scheme ([SysColors]) and repaints the desktop, wherever no
// requester covers it, in the scheme's desktop colour.
void LoadWinColorPrefs();
// Writes the scheme.
void SaveWinColorPrefs();
