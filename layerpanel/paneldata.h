// The layer panel's view of one project: zoom and scroll of the frame axis and
// of the rows, drag markers, the key band and the sound row. Owned by the
// project (cMultiProject::mPanelData) from its construction to its end.
#pragma once

#include <cstdint>

class cLayer;
class cMultiProject;

struct LayerPanelData {
    int fitted = 0;          // the frame axis was fitted to the project once
    double ratio = 1.0;      // one frame is 40 x ratio pixels wide
    int rowScroll = 0;       // vertical scroll of the rows, pixels
    std::int64_t sliderOrigin = 0; // left end (axis pixels) of the horizontal slider's range
    std::int64_t axisScroll = 0;   // axis pixel shown at the time-line area's left edge
    int markerFlags = 0;     // bit 0 marker A shown, bit 1 marker B shown
    int markerA = 0;         // time-line x of each marker
    int markerB = 0;
    int keysPresent = 0;     // a current key list existed at the last refresh
    int keyBandStart = 0;    // time-line x range of the current keys, widened by 10
    int keyBandEnd = 0;
    cLayer* draggedLayer = nullptr;
    unsigned char soundOpen = 0;
};

// 1 when the project got its record, 0 when it could not be allocated.
int LPAllocPanelData(cMultiProject* project);
void LPFreePanelData(cMultiProject* project);
// The project became current; 1.
int LPSetPanelData(cMultiProject* project);
// The record of a project (null: the current one); null when it has none.
LayerPanelData* LPPanelData(cMultiProject* project = nullptr);
