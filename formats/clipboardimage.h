// Images through the system clipboard: the displayed image, a new layer, the brush.
//
// Stand-in: until images go through the clipboard nothing is copied or pasted.
#pragma once

inline void GereSaveImageClipboard() {}
inline void GereNewLayerClipboard() {}
inline void GereSaveClipboard() {}
inline void GereLoadClipboard() {}
