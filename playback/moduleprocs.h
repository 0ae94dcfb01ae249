// The tables of host services that file-format modules get when they start:
// progress, messages and requests, and layer blocks.
#pragma once

#include "formats/pifile.h"

EMPICallbackProcs const* PICallbackProcs();
EMPILayerProcs const* PILayerProcs();

// Non-zero when the user asked to stop a long operation (or the program is
// asked to quit).
int UserStop();
// Orders the corners and refreshes that area of the current project.
void PICallbacks_UpdateDisplay(int x0, int y0, int x1, int y1);
// A new layer block of width × height pixels, or null; Delete frees it (null
// does nothing).
EMPILayer* PILayer_New(int width, int height);
void PILayer_Delete(EMPILayer* layer);
// Modules get no access to the project's layers: each answers 0.
int PILayer_Get(void*);
int PILayer_Select(void*);
int PILayer_GetProp(void*);
int PILayer_SetProp(void*);
