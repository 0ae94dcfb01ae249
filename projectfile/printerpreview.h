// The printer panel's page preview.
#pragma once

// Refreshes the picture size, the sheets and the preview when the panel is
// open (a preview procedure of the main loop).
void UpdatePreviewNewPrinter();
