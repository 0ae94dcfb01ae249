// The proportional brush (tool type 4): a one-pixel line whose strength
// follows the pen. Each piece adds to the stroke mask an amount that runs
// from the previous power to the new one, so going over a place again builds
// the mask up until it saturates. Anti-aliased, each step's amount is shared
// between the two pixels nearest to the exact line.
#pragma once

#include "raster/pointdevice.h"
#include "tools/newtool.h"

struct HReq;
struct RGBABlock;

struct Propbrush16Tool {
    NewTool Header;
    int Power;   // percent; amounts use it within 0 .. 100
    int Opacity; // percent; the table uses it within 0 .. 100
    int Dry;
    int ConPower;
    int Aliasing;
    int Dirty;
    int DirtyX0, DirtyY0, DirtyX1, DirtyY1;
    RGBABlock* PreviewBlock; // 2 x 2, owned
    HReq* Panel;
    unsigned char OpacityTable[256];
    double PreviousPower;
    int EraseOnBlend;
};

// The record behind a proportional brush, or null.
Propbrush16Tool* AsProp(NewTool* tool);
// A new proportional brush; null when out of memory.
NewTool* GetPropbrush16Tool();

double PropPowerValue(Propbrush16Tool* tool, cPointDevice* sample);

// Grows the dirty rectangle by a rectangle.
void WetSize(Propbrush16Tool* tool, int x, int y, int w, int h);
// The one-pixel walk from (x0, y0) to (x1, y1); the first pixel is left out
// unless first is set.
void PropDrawFast(ToolContext* ctx, int x0, int y0, int x1, int y1, double w0, double w1, int first, int erase);
// The anti-aliased line.
void PropDrawAliasPression(ToolContext* ctx, double x0, double y0, double x1, double y1, double w0, double w1,
                           int first, int erase);

void PropVLLine(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first);
void PropDot(ToolContext* ctx, cPointDevice* sample, int first);
void PropDry(ToolContext* ctx, int code);
void PropBlend(ToolContext* ctx, int x, int y, int w, int h);
void PropPreview(ToolContext* ctx, cPointDevice* sample, int flag);
