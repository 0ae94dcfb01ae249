// The drag record of the layer panel: made by a press, moved by every pointer
// motion while the button is held, released once when it comes up.
#pragma once

class cLayer;

struct cDragLayerFonc {
    void (*move)(cDragLayerFonc* drag, int x, int y, int buttons, int qualifiers) = nullptr;
    void (*release)(cDragLayerFonc* drag, int x, int y, int buttons, int qualifiers) = nullptr;
    // Frees a drag given up without a release (null: a static record).
    void (*free)(cDragLayerFonc* drag) = nullptr;
};

// Gives up a drag: frees it when it was allocated.
inline void LPFreeDrag(cDragLayerFonc* drag)
{
    if (drag && drag->free)
        drag->free(drag);
}

// The drags a press can start; null when none is made.
cDragLayerFonc* InitLayerMoveDrag(cLayer* layer, int position, int x, int y, int qualifiers, int shape);
cDragLayerFonc* InitSlideDrag(cLayer* layer, int x, int y);
cDragLayerFonc* InitStretchDrag(cLayer* layer, int x, int y, int side);
cDragLayerFonc* InitImageSelectDrag(cLayer* layer, int x, int qualifiers);
cDragLayerFonc* InitKeyMoveDrag(int x, int y, int rowParam, int keyParam, int index, int ctrl);
cDragLayerFonc* InitStretchKeys(int side, int parameter, int x);
cDragLayerFonc* InitKeySlideDrag(cLayer* layer, int x, int y, int parameter, int bandStart, int bandEnd);
cDragLayerFonc* InitScrubDrag(int x);
cDragLayerFonc* InitOpacityDrag(cLayer* layer, bool collapsed);
cDragLayerFonc* InitPanDrag(int x, int y);
cDragLayerFonc* InitAxisZoomDrag(int x, int y);
cDragLayerFonc* InitSoundMoveDrag(int x, int y);

// Moves the selected keys of a parameter (0: all) by offset clamped short of
// their unselected neighbours, whole frames without ctrl; the offset applied.
double movekeysel(double offset, int qualifiers, int parameter);
