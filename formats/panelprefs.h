// Preferences of the image file formats (section "IO"), read at start-up and
// written at shut-down: the file mode and the save settings, then the TGA
// compression.
#pragma once

// Merge the selection stencil into the alpha of a saved display (key "ExportWStencil").
extern int gExportWStencil;
// Kept and written back; used nowhere else (key "Stretch").
extern int gDiskStretch;

void LoadDiskPrefs();
void SaveDiskPrefs();
