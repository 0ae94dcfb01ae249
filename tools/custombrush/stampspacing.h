// What a custom brush stroke's dots do besides painting: the count of dots to
// the next stamp, each stamp's draws (opacity, jitter, the image) and the
// animation's step after it; how far a stamp reaches from its dot; and the dots
// a trace leaves out, counted as the stroke would have counted them.
#pragma once

struct ToolContext;
struct cPointDevice;
struct cb_ImageAnim;
struct Custombrush16Tool;
struct TraceRun;

// A dot's size and angle (radians), and its count towards the next stamp:
// true when it stamps (flags bit 0: the stroke's first dot, which always does).
bool CustombrushDotDue(Custombrush16Tool* tool, cPointDevice* p, int flags, double* size, double* angle);

// A stamp's draws: its opacity and its place (the dot's, moved by the jitter).
// False, nothing drawn after the jitter, without a brush.
struct CustombrushStamp {
    double opacity, x, y;
    cb_ImageAnim* brush;
    int count;  // the brush's images
    int index;  // the image a pen-driven animation picks, -1 none
};
bool CustombrushStampDraws(Custombrush16Tool* tool, ToolContext* ctx, cPointDevice* p, double size,
                           CustombrushStamp* stamp);
// After a stamp: the animation's step.
void CustombrushStampDone(Custombrush16Tool* tool, int count);

// The slots: how far a stamp of a dot between a and b can reach, and the dots
// left out (tools/newtool.h).
double CustombrushReach(ToolContext* ctx, cPointDevice* a, cPointDevice* b);
void CustombrushPass(ToolContext* ctx, const TraceRun* run, int first, int last, int start);
