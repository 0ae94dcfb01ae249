// Shut-down: every panel and module writes its section of the current
// configuration file, in a fixed order, then the main preferences.
#pragma once

void SaveAllPrefs();
