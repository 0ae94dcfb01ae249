// The folder the program makes its temporary files in (the image cache's file).
#pragma once

// An 8-bit path ending with "/": $TMPDIR (else "/tmp") until SetFastSaveDir
// chooses another. Valid until the next SetFastSaveDir.
char const* FastSaveDir();
// Chooses the folder (a "/" is added when missing); null or empty returns to the
// default. Start-up and settings only, on the interface thread.
void SetFastSaveDir(char const* folder);
