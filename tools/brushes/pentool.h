// The pen (tool type 2): strokes of varying width with round ends. Between
// two samples the exact outline of the piece is filled with anti-aliased
// coverage and the stroke mask raised under it to the piece's level; pieces
// of one stroke keep the higher level where they overlap.
#pragma once

#include "raster/pointdevice.h"
#include "tools/brushes/penoutline.h"
#include "tools/newtool.h"

struct HReq;
struct RGBABlock;

struct Penbrush16Tool {
    NewTool Header;
    double Radius;  // at full size connection; stored as is
    int Power;      // percent; levels use it within 0 .. 100
    int Opacity;    // percent; the table uses it within 0 .. 100
    int Dry;
    int Aliasing;
    int ConPower;
    int ConSize;
    int Dirty;
    int DirtyX0, DirtyY0, DirtyX1, DirtyY1;
    RGBABlock* PreviewBlock; // owned
    HReq* Panel;
    unsigned char OpacityTable[256];
    PenOutlineCache Outline; // owned
    double CurrentPower;     // level (0 .. 1) the span writer lays
    int EraseInMask;
    double PreviousPower;
    double PreviousSize;
    int EraseOnBlend;
};

// The record behind a pen, or null.
Penbrush16Tool* AsPen(NewTool* tool);
// A new pen; null when out of memory.
NewTool* GetPenbrush16Tool();

// The radius a pen draws with at full size: its Radius within 0.1 .. 1000.
double PenRadius(const Penbrush16Tool* tool);
// Size and power values (0 .. 1) of a sample.
double PenSizeValue(Penbrush16Tool* tool, cPointDevice* sample);
double PenPowerValue(Penbrush16Tool* tool, cPointDevice* sample);

// The operation slots the shape modes drive.
void PenVLLine(ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first);
void PenDot(ToolContext* ctx, cPointDevice* sample, int first);
void PenDry(ToolContext* ctx, int code);
void PenBlend(ToolContext* ctx, int x, int y, int w, int h);
void PenPreview(ToolContext* ctx, cPointDevice* sample, int flag);
// Lays one row of coverage into the stroke mask at the current power.
void WireSegDouble(int x, int y, int n, double* coverage, ToolContext* ctx);
