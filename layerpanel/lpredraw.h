// Late redraws of the layer panel: others raise flags, the post-event callback
// serves them after the event. Every entry point is safe with the panel closed.
#pragma once

// After a change of the layers; now: serve the flags at once.
void LPRedrawLayerChanged(bool now);
// After a change of the keys of the current key list.
void LPRedrawKeysChanged();
// The marks row (bookmarks), at once when the panel is open.
void LPRedrawMarksChanged();
// The background mode label and every row.
void LPRedrawBGChanged();
// The background colour gadgets.
void LPRedrawBGColorChanged();
// After a change of the display mode.
void LPRedrawDModeChanged();
// The full refresh.
void RedrawLayerChanged();
// The frame field (gadget 151) names the frame: the current image, or the
// frame playback shows.
void LPShowFrame(int frame);
// The post-event callback.
void PannelCB();
