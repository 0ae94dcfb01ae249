// What the ellipse and circle fills ask of the fill tool: whether a fill
// needs a gradient vector, and the default vector it takes otherwise.
#pragma once

struct ToolContext;
struct cPointDevice;

// Non-zero when the current fill at the press point needs a vector.
int GetToolFillMode(ToolContext* ctx, cPointDevice* press);
void SetDefaultVector(cPointDevice* a, cPointDevice* b);
void GetDefaultVector(cPointDevice* a, cPointDevice* b);
