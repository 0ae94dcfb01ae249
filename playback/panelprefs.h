// Preferences of the playback panels, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

#include "playback/remotecontrol.h"

inline void LoadInternalPlayerPrefs() {}
