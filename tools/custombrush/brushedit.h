// The custom brush edit panel: the brush's size, rotation, outline, flips,
// crop, opaque backing, anti-aliasing and opacity mapping, previewed as they
// change and applied to the whole brush with its apply button. Its values are
// the edit state of tools/custombrush/brushtransform.h.
#pragma once

#include "core/pixel.h"

struct HReq;
struct ToolContext;

// Gadgets whose values the transforms and handles show.
enum : int {
    kEditWidthField = 5,
    kEditWidthHandle = 7,
    kEditHeightField = 10,
    kEditHeightHandle = 12,
    kEditAngleField = 15,
    kEditAngleHandle = 17,
    kEditBorderField = 20,
    kEditBorderColour = 22,
    kEditFlipX = 30,
    kEditFlipY = 31,
    kEditOptimize = 55,
    kEditOpaque = 60,
};

// The open panel, null when closed.
extern HReq* CustomReq;

// Opens the panel for the context's custom brush tool, or brings it to the front.
void OpenCustomBrushEdit(ToolContext* ctx);
void CloseCustomBrushEdit();
// When the panel is open: the edit state loaded again from the current page's
// tool and the size shown (after the brush's source changed).
void RestartCustomBrushEdit();
// The opacity mapping curves changed: a new curve picture; rebuild not 0 also
// previews the brush with the edit state.
void UpdateCBOpacityPreview(int rebuild);
// Shows the edit state's value on its gadget when the panel is open.
void ShowBrushEditValue(int id);
// The panel's message function; 1 for every message.
int AICustomMsg(HReq* req, int message, void* data);
// The outline colour picker's callback: the colour becomes the border colour; 1.
int EditPickColor(void* data, Pixel colour, int state);

// Section "CustomBrushEdit": the panel's position.
void LoadCustomBrushEditPrefs();
void SaveCustomBrushEditPrefs();
