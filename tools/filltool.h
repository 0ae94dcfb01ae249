// The fill tool (type 1001): fills the inside of a shape, or as the flood
// tool the region around a clicked point whose colours match it, through the
// stroke mask, with the A colour, the current gradient, the custom brush
// image, or an erasure; the opacity mapping curves may reshape the area first.
#pragma once

#include "tools/newtool.h"

struct HReq;
struct OpacityLIST;
struct cPointDevice;

// The flood's source image.
enum eFloodSrc : int { kFloodSrcImage = 0, kFloodSrcAbove = 1, kFloodSrcBelow = 2, kFloodSrcFrame = 3 };

struct fill16Tool : NewTool {
    HReq* Panel;
    int PreviewShown;
    int PreviewRect[4];         // inclusive x0, y0, x1, y1
    int FillBox[4];             // inclusive box of the last filled area
    unsigned char OpacityTable[256];
    double Opacity;             // percent, 1 .. 100
    double Smooth;              // edge softening radius, 0 .. 50
    int AntiAlias;
    double GradientVector[4];   // x0, y0, x1, y1 of the last fill
    int RightButton;            // the last press had the right button: the next Blend erases
    int MapOpacity;
    OpacityLIST* OpacityMapping; // owned
    int FloodKind;              // 0 fill tool, 2 flood tool
    int Gap;                    // 0 .. 10
    int Expand;                 // -50 .. 50
    int Range;                  // 0 .. 255
    int MatchMode;              // 0 .. 4
    unsigned char AutoPickColor;
    eFloodSrc FloodSource;
};

// The panel's ranges, which loaded and typed values are kept to.
constexpr int kFillGapMax = 10;
constexpr int kFillExpandMax = 50;
constexpr int kFillRangeMax = 255;
constexpr int kFillMatchModeMax = 4;
constexpr double kFillSmoothMax = 50.0;

// State shared by every fill tool.
extern cPointDevice PDevL0, PDevL1; // the default direction vector
extern int CurrentRange;            // 0 linear, 1 circle, 2 center, 3 radial, 4 square
extern int BWR_active;              // custom brush mapping on
extern int CurrentBWWidth;          // brush mapping along x: 0 stretch, 1 tile, 2 wrap
extern int CurrentBWHeight;         // along y
extern HReq* FillReq;               // the open fill tool panel

NewTool* GetFillbrush16Tool();
// The record when the tool is a fill tool, else null.
fill16Tool* AsFillTool(NewTool* tool);
void ToolFillSetFloodMode(NewTool* tool, int kind);
// Mode 1 on a fill tool switches gradient filling and brush mapping off.
void FillingBrush_SetStampMode(NewTool* tool, int mode);
// Offers the whole-image draw modes while a gradient or brush mapping is on.
void MakeModePop(fill16Tool* tool);
void SetDefaultVector(cPointDevice* a, cPointDevice* b);
void GetDefaultVector(cPointDevice* a, cPointDevice* b);
// What the next fill asks of the user: 0 nothing, 1 a vector, 2 a centre and a
// radius point, 3 a centre and a direction. press may be null (a left press).
int GetToolFillMode(ToolContext* ctx, cPointDevice* press);
unsigned char GetToolFillAutoPickMode(ToolContext* ctx);
// Redraws the gradient preview of the open panel.
void TraceGradient(ToolContext* ctx);
// Entry i becomes trunc(i * Opacity / 100).
void FillRebuildOpacityTable(fill16Tool* tool);

// The script commands (a list of keyword and value pairs).
int FillToolCMD(NewTool* tool, char const* command, char* reply, int replySize);
