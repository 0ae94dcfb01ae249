// Preferences of the image file formats, read at start-up and written at shut-down.
#pragma once

#include "formats/alphamode.h"

// Stand-in: until the disk preferences exist their settings are neither read nor written: the
// file mode and save settings keep their defaults.
inline void LoadDiskPrefs() {}
inline void SaveDiskPrefs() {}
