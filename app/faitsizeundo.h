// The one way a changed rectangle of the page image is reported.
#pragma once

// Tells the drawing context's change callback (when set) that the rectangle
// from (x0, y0) to (x1, y1), corners included, changed. Whole-page callers pass
// (0, 0, width, height); the receiver clips.
void FaitSizeUndo(int x0, int y0, int x1, int y1);
