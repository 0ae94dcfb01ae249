// The callback tables the host hands to file-format modules: progress and
// messages (16 words), and layer blocks (8 words). A module gets them in words
// 20 and 21 of its record when it starts.
#pragma once

#include <cstdint>

// A layer block of the module interface: width, height, and width × height
// pixels (malloc'd).
struct EMPILayer {
    intptr_t width;
    intptr_t height;
    uint32_t* pixels;
};

// 1, 0, WorkOn, TraceWork, WorkOff, HWarn, HDemande, HIntRequest,
// HTextRequest, PICallbacks_UpdateDisplay, UserStop, then five zero words.
intptr_t const* PICallbackProcs();
// 1, 0, PILayer_Get, PILayer_Select, PILayer_GetProp, PILayer_SetProp,
// PILayer_New, PILayer_Delete.
intptr_t const* PILayerProcs();

// Non-zero when the user asked to stop a long operation (or the program is
// asked to quit).
int UserStop();
// Orders the corners and refreshes that area of the current project.
void PICallbacks_UpdateDisplay(int x0, int y0, int x1, int y1);
// A new layer block, or null; Delete frees it (null does nothing).
EMPILayer* PILayer_New(int width, int height);
void PILayer_Delete(EMPILayer* layer);
// Modules get no access to layers: each answers 0.
int PILayer_Get(void*);
int PILayer_Select(void*);
int PILayer_GetProp(void*);
int PILayer_SetProp(void*);
