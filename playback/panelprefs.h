// Preferences of the playback panels, read at start-up and written at shut-down.
//
// Stand-in: until these panels exist their settings are neither read nor written: every panel keeps
// its defaults.
#pragma once

#include "playback/remotecontrol.h"

inline void LoadInternalPlayerPrefs() {}
inline void SaveInternalPlayerPrefs() {}
