// The drag record of the layer panel: made by a press, moved by every pointer
// motion while the button is held, released once when it comes up.
#pragma once

class cLayer;

struct cDragLayerFonc {
    void (*move)(cDragLayerFonc* drag, int x, int y, int buttons, int qualifiers) = nullptr;
    void (*release)(cDragLayerFonc* drag, int x, int y, int buttons, int qualifiers) = nullptr;
    // Frees a drag that is given up without a release (null: a static record).
    void (*free)(cDragLayerFonc* drag) = nullptr;
};

// Gives up a drag: frees it when it was allocated.
inline void LPFreeDrag(cDragLayerFonc* drag)
{
    if (drag && drag->free)
        drag->free(drag);
}

// The drags a press can start.
// Stand-in: until the panel's drags exist no press starts one.
inline cDragLayerFonc* InitLayerMoveDrag(cLayer*, int, int, int, int, int) { return nullptr; }
inline cDragLayerFonc* InitSlideDrag(cLayer*, int, int) { return nullptr; }
inline cDragLayerFonc* InitStretchDrag(cLayer*, int, int, int) { return nullptr; }
inline cDragLayerFonc* InitImageSelectDrag(cLayer*, int, int) { return nullptr; }
inline cDragLayerFonc* InitKeyMoveDrag(int, int, int, int, int, int) { return nullptr; }
inline cDragLayerFonc* InitStretchKeys(int, int, int) { return nullptr; }
inline cDragLayerFonc* InitKeySlideDrag(cLayer*, int, int, int, int, int) { return nullptr; }
inline cDragLayerFonc* InitScrubDrag(int) { return nullptr; }
inline cDragLayerFonc* InitOpacityDrag(cLayer*, bool) { return nullptr; }
inline cDragLayerFonc* InitPanDrag(int, int) { return nullptr; }
inline cDragLayerFonc* InitAxisZoomDrag(int, int) { return nullptr; }
inline cDragLayerFonc* InitSoundMoveDrag(int, int) { return nullptr; }
