#include "tools/custombrush/brushedit.h"

// Stand-in: until the brush edit panel exists it never opens, so there is
// nothing to close, refresh or preview; the brush changes through the script
// words and the on-canvas edits.
void OpenCustomBrushEdit(ToolContext*) {}
void CloseCustomBrushEdit() {}
void RestartCustomBrushEdit() {}
void UpdateCBOpacityPreview() {}
