// The fill tool's settings panel: edge softening and opacity; for the fill
// tool anti-aliasing; for the flood tool source, fill mode, gap, expansion,
// tolerance and auto-pick; gradient filling with its geometries, brush
// mapping and opacity mapping.
#pragma once

#include "tools/filltool.h"

struct HReq;
struct ToolContext;

// Opens the panel of the context's tool, or brings it to the front.
void OpenFillTool(ToolContext* ctx);
// Geometry buttons: k on, the others off (none for k outside 0 .. 4).
void CheckRange(HReq* req, int geometry);
void RetraceFillPopup(HReq* req, int mode);
void RetraceFloodSrcPopup(HReq* req, eFloodSrc source);
void DrawBWPopup01(HReq* req, int mode);
void DrawBWPopup02(HReq* req, int mode);
// The chosen brush mapping mode, current when the popup is left.
int BrushWrappingPopUp(HReq* req, int current);
// Replaces the opacity mapping preview of the open panel.
void UpdateToolFillOpacityPreview();
int FillPanelMessage(HReq* req, int message, void* data);
// Writes a value into a text field of the panel (nothing for null).
void FillPanelSetInt(HReq* req, int id, int value);
void FillPanelSetReal(HReq* req, int id, double value);
