// Redraws of the layer panel after a change of the current project.
//
// Stand-in: until the layer panel exists there is nothing to redraw.
#pragma once

// After a change of the layers (full: the whole panel).
inline void LPRedrawLayerChanged(bool full)
{
    (void)full;
}
// After a change of the background settings.
inline void LPRedrawBGChanged() {}
// After a change of the display mode.
inline void LPRedrawDModeChanged() {}
