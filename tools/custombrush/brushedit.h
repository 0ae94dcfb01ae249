// The custom brush edit panel: the brush's size, rotation, flips, border,
// opacity mapping and opaque setting, applied to the whole brush.
#pragma once

struct ToolContext;

// Opens the panel for the context's custom brush tool, or brings it to the front.
void OpenCustomBrushEdit(ToolContext* ctx);
void CloseCustomBrushEdit();
// Shows the tool's current values again (after the brush changed).
void RestartCustomBrushEdit();
// The opacity mapping editor changed the curves.
void UpdateCBOpacityPreview();
