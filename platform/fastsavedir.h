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
// The default folder, ending with "/".
char const* DefaultFastSaveDir();
