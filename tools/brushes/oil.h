// The oil brush (tool type 1): a mask brush whose dabs close a fraction of the
// gap to full coverage (a log blend), laying paint lit from the upper left:
// each pixel takes one of 512 colours from the A pen lightened, through the
// A pen, to the A pen darkened, chosen by the slope of the stroke mask.
#pragma once

#include "core/pixel.h"
#include "tools/brushes/airbrush.h"

extern const AirbrushKind kOilbrushKind;

NewTool* GetOilbrush16Tool();
bool IsOilbrush(const Airbrush16Tool* tool);

// Rebuilds the opacity and colour tables for a colour.
void MakeOilColor(Oilbrush16Tool* tool, Pixel colour);
// The oil opacity table: full opacity from entry 25 on, a straight rise before.
void OilbrushTable(unsigned char* table, int opacity);
// The shared log-blend table of a dab for a power and a power connection value.
void FillOilLogTable(double* table, int power, double p);

void OilDot(ToolContext* ctx, cPointDevice* sample, int flags);
void OilBlend(ToolContext* ctx, int x, int y, int w, int h);
void OilDry(ToolContext* ctx, int code);
void OilResetParam(NewTool* tool);
// Labels the panel's grain popup for a grain setting 0 to 3.
void ChangeGrainName(HReq* panel, int grain);
