// How the stack preview is shown and whether the filters' handles are drawn:
// four settings for the whole program, stored as set.
//
// Stand-in: until the preview settings exist they are plain values here.
#pragma once

namespace nFilterStack {

// 0 the result everywhere; 1 and 2 split at the vertical line (the untouched
// image left or right of it); 3 and 4 split at the horizontal line (untouched
// below or above it); 5 the untouched image only.
enum ePreviewMode : int { kPreviewFull = 0, kPreviewSplitLeft, kPreviewSplitRight, kPreviewSplitBottom,
                          kPreviewSplitTop, kPreviewNone };

namespace nPreviewSettings {
inline ePreviewMode sgPreviewMode = kPreviewFull;
inline double sgPreviewSplitX = 0.5;
inline double sgPreviewSplitY = 0.5;
inline bool sgHideHud = false;
} // namespace nPreviewSettings

inline ePreviewMode PreviewMode()
{
    return nPreviewSettings::sgPreviewMode;
}
inline void PreviewMode(ePreviewMode mode)
{
    nPreviewSettings::sgPreviewMode = mode;
}
inline double PreviewSplitX()
{
    return nPreviewSettings::sgPreviewSplitX;
}
inline void PreviewSplitX(double x)
{
    nPreviewSettings::sgPreviewSplitX = x;
}
inline double PreviewSplitY()
{
    return nPreviewSettings::sgPreviewSplitY;
}
inline void PreviewSplitY(double y)
{
    nPreviewSettings::sgPreviewSplitY = y;
}
inline bool HideHud()
{
    return nPreviewSettings::sgHideHud;
}
inline void HideHud(bool hide)
{
    nPreviewSettings::sgHideHud = hide;
}

} // namespace nFilterStack
