// The spacing of the mask brushes' dabs (airbrush, wet brush, pencil, oil and
// warp brushes) beyond the page: how far a dab reaches from its dot, and the
// dots a trace leaves out, walked as the dabs' spacing walks them (the last
// dab's place, the carried distance, the dab made for its size, aspect and
// angle, the oil brush's curve of the last dab), nothing painted.
#pragma once

struct ToolContext;
struct cPointDevice;
struct TraceRun;

// The slots (tools/newtool.h).
double AirReach(ToolContext* ctx, cPointDevice* a, cPointDevice* b);
void AirPass(ToolContext* ctx, const TraceRun* run, int first, int last, int start);
