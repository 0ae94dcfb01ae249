// How the stack preview is shown and whether the filters' handles are drawn:
// four settings for the whole program. The setters store what they are given;
// callers redraw what depends on a value and keep the split fractions in 0..1.
#pragma once

namespace nFilterStack {

// 0 the result everywhere; 1 and 2 split at the vertical line (the untouched
// image left or right of it); 3 and 4 split at the horizontal line (untouched
// below or above it); 5 the untouched image only.
enum ePreviewMode : int { kPreviewFull = 0, kPreviewSplitLeft, kPreviewSplitRight, kPreviewSplitBottom,
                          kPreviewSplitTop, kPreviewNone };

// 0 at start.
ePreviewMode PreviewMode();
void PreviewMode(ePreviewMode mode);
// The vertical split line as a fraction of the width; 0.5 at start.
double PreviewSplitX();
void PreviewSplitX(double x);
// The horizontal split line as a fraction of the height; 0.5 at start.
double PreviewSplitY();
void PreviewSplitY(double y);
// Whether the handles are hidden; false at start.
bool HideHud();
void HideHud(bool hide);

} // namespace nFilterStack
