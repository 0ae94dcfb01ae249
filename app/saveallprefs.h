// Shut-down: every panel and module writes its section of the current
// configuration file, in a fixed order, then the main preferences.
#pragma once

#include "app/lastseenpanels.h"

#include <string>

// lastSeen: the panels as the user last saw them (LastSeenPanelsText), taken
// before the shut-down changed any (the tools go back to their defaults).
void SaveAllPrefs(std::string const& lastSeen = LastSeenPanelsText());
