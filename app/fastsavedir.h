// The folder the program makes its temporary files in (the image cache's file).
#pragma once

// An 8-bit path (UTF-8, as the system takes it) ending with "/": $TMPDIR (else
// "/tmp") until SetFastSaveDir or InitTempDir chooses another. Valid until the
// folder changes.
char const* FastSaveDir();
// Chooses the folder (a "/" is added when missing; at most 4095 bytes are kept);
// null or empty returns to the default. Start-up and settings only, on the
// interface thread.
void SetFastSaveDir(char const* folder);

// Set when the user chose the folder: the main preferences then save it.
extern int SaveTempDir;

// Start-up: [Startup] "temp" of the configuration's system file, else the
// default; then [Main] "temp" of the configuration file, else that.
void InitTempDir();
// Lets the user choose the folder (used from the next start on). 1 when the
// choice differs from the folder in use, which it replaces; 0 when cancelled or
// unchanged.
int SetTemporaryDirectory();
