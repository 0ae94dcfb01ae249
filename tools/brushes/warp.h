// The warp brush (tool type 10): lays no colour. Its stroke mask is a height
// field, and the page is resampled from the untouched image along the field's
// slope: mode 32 spreads the picture outwards, mode 33 draws it in.
#pragma once

#include "tools/brushes/airbrush.h"

extern const AirbrushKind kWarpbrushKind;

NewTool* GetWarpbrush16Tool();
bool IsWarpbrush(const Airbrush16Tool* tool);

// The ghost's table for a power (kept to 0 .. 100): a steep rise to 255 that
// reaches it at entry power * 255 / 100.
void WarpPreviewTable(unsigned char* table, int power);

void WarpDot(ToolContext* ctx, cPointDevice* sample, int flags);
void WarpBlend(ToolContext* ctx, int x, int y, int w, int h);
void WarpDry(ToolContext* ctx, int code);
void WarpPreview(ToolContext* ctx, cPointDevice* sample, int flags);
void WarpResetParam(NewTool* tool);
