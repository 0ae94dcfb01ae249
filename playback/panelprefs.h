// Preferences of the playback panels, read at start-up and written at shut-down.
#pragma once

#include "playback/remotecontrol.h"

// The internal movie player's settings (section "InternalPlayer").
void LoadInternalPlayerPrefs();
void SaveInternalPlayerPrefs();
