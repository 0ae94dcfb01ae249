// Choosing the folder of the temporary files (platform/fastsavedir.h) at start-up
// and in the settings.
#pragma once

// Set when the user chose the folder: the main preferences then save it.
extern int SaveTempDir;

// Start-up: [Startup] "temp" of the configuration's system file, else the
// default; then [Main] "temp" of the configuration file, else that.
void InitTempDir();
// Lets the user choose the folder (used from the next start on). 1 when the
// choice differs from the folder in use, which it replaces; 0 when cancelled or
// unchanged.
[[nodiscard]] int SetTemporaryDirectory();
