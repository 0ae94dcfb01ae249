// The custom brush tool's settings panel (in the shared tool panel): stroke
// settings, stamp mode, handle, animation and the current image; the tool's
// size keys and the switch of stamp mode.
#pragma once

struct HReq;
struct NewTool;
struct ToolContext;
struct Custombrush16Tool;

// Height of the tool's own part of the panel.
inline constexpr int kCustombrushPanelHeight = 347;

// The edit-panel slot: opens the panel, or brings it to the front.
void EditCustomBrushTool(ToolContext* ctx);
// The panel's message function.
int CustombrushPanelMessage(HReq* panel, int message, void* data);
// Rewrites the popups, check boxes, texts, connections and status line (not the image slider).
void CustombrushRedrawInterface(Custombrush16Tool* tool);
// Size keys: angle not 0 turns by 0.5 degree; 0 steps Size by 0.5 within 0 .. 500.
void CustombrushIncreaseTool(ToolContext* ctx, int angle);
void CustombrushDecreaseTool(ToolContext* ctx, int angle);
// Stamp mode 1, 2 or 3; any other value gives 0. The draw-mode lists follow.
void ChangeStampMode(Custombrush16Tool* tool, int mode);
// ChangeStampMode when tool is the custom brush tool.
void CustomBrush_SetStampMode(NewTool* tool, int mode);
// Drops the changed brush and places the handle on the Width x Height rectangle.
void ResetCustomBrushEdit(NewTool* tool);
