// Preferences of the printer panel, read at start-up.
//
// Until these panels exist their settings are not read: every panel keeps its
// defaults.
#pragma once

inline void LoadNewPrinterPrefs() {}
