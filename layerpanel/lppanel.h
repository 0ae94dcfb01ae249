// The layer panel itself: opening, closing, its gadgets and its message function.
#pragma once

#include "layerpanel/lplayout.h"
#include "layerpanel/lpview.h"
#include "layerpanel/timecodemode.h"

struct HReq;

void LPOpenLayerPanel();
// True when it was open.
bool LPCloseLayerPanel();
int AILayerFonc(HReq* req, int message, void* data);
// Makes every gadget; setSliders places the sliders on the current layer and image.
void OpenLayerButton(HReq* req, int setSliders);
