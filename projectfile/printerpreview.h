// The printer panel's page preview.
//
// Stand-in: until the printer panel exists there is no preview to refresh.
#pragma once

// Refreshes the preview when the panel is open (a preview procedure of the main loop).
inline void UpdatePreviewNewPrinter() {}
