// The shared drawing context: refilling it from the current state, and the
// callbacks by which a tool reports its changes. Changes are merged into one
// pending rectangle while each edge stays within 15 pixels of the new change's;
// a change further away finishes the strips of the pending rectangle it does
// not cover. Rectangles are clipped to the image first: nothing outside it is
// ever blended, shown or recorded for undo.
#pragma once

struct ToolContext;
struct cPointDevice;

// Refills ctx from the current project, the workspace and the pens; Tool,
// MergeAlways, the preview and dirty fields are kept, BlendMM and BlendMI set only
// when null.
void FillDefaultToolContext(ToolContext* ctx);

void ContextChangeCB(ToolContext* ctx, int x, int y, int w, int h);
void SetChangeCB(ToolContext* ctx, int x, int y, int w, int h);
void ContextDryCB(ToolContext* ctx);
void ContextRefreshCB(ToolContext* ctx);
void ContextPreviewChangeCB(ToolContext* ctx, int x, int y, int w, int h);
void ContextClearPreviewCB(ToolContext* ctx);
void ContextFreePreviewCB(ToolContext* ctx);
void ContextLockCB(ToolContext* ctx);
void ContextUnlockCB(ToolContext* ctx);
// Refreshes the parts of the shown preview outside the rectangle.
void ClipContextPreview(ToolContext* ctx, int x, int y, int w, int h);
// Adds the inclusive rectangle, clipped to the image, to the undo zone.
void WetPosition(ToolContext* ctx, int x1, int y1, int x2, int y2);
// Moves the pantograph cross to the sample (shown while the tool paints in mode 18).
void TCSetCursorPos(ToolContext* ctx, cPointDevice* dev);

// The undo zone (inclusive corners): false when empty.
bool GetUndoZone(int* x1, int* y1, int* x2, int* y2);
