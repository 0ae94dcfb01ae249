// The drawing context of the current tool: the images a stroke is painted
// with, the settings the blend kernels read, and the callbacks by which a tool
// reports what it changed.
#pragma once

#include "blend/maskblend.h"
#include "blend/mikernel.h"
#include "core/pixel.h"

class cHudContext;
class cMultiProject;
struct RGBABlock;
struct ByteBlock;
struct MaskBlock;
struct NewTool;

struct ToolContext {
    using tRectCB = void (*)(ToolContext* ctx, int x, int y, int w, int h);
    using tCB = void (*)(ToolContext* ctx);

    int Width = 0;                   // of every image of the context (their row length)
    int Height = 0;
    RGBABlock* UndoImage = nullptr;  // the page as it was before the work not yet dried (read)
    RGBABlock* Image = nullptr;      // the image painted (written)
    RGBABlock* Spare = nullptr;      // the spare page, may be null
    MaskBlock* StrokeMask = nullptr; // the 16-bit stroke mask, row y at sample y * Width
    double Aspect = 1.0;             // pixel aspect: y distances are multiplied by it
    ByteBlock* Stencil = nullptr;    // null while the stencil is off
    Pixel* ColorA = nullptr;         // the A and B pens (null: read as opaque black)
    Pixel* ColorB = nullptr;
    int Preserve = 0;                // 1 when any preserve-mode bit is set
    int PreserveMode = 0;
    int LineProtect = 0;             // 0 none, 1 odd rows protected, 2 even rows protected
    int LineProtectOther = 0;        // the field that may be painted: 2 where LineProtect is 1, 1 where 2
    ByteBlock* Paper = nullptr;      // the paper grain, null while the paper is off
    NewTool* Tool = nullptr;         // the tool this context drives
    // The current gradient while the tool paints with one: 256 colours, 256
    // alphas (either may be null), noise and dithering; all zero otherwise.
    const Pixel* GradientColor = nullptr;
    const Pixel* GradientFull = nullptr;
    int GradientNoise = 0;
    int GradientDithering = 0;
    BlendMMFunc BlendMM = nullptr;   // merges a dab into the stroke mask
    BlendMIFunc BlendMI = nullptr;   // lays the stroke mask on the image in the draw mode
    tRectCB ChangeCB = nullptr;      // a rectangle of the image changed
    int MergeAlways = 0;             // merge every change into the pending rectangle
    tRectCB SetChangeCB = nullptr;   // a changed rectangle, for undo only
    tCB DryCB = nullptr;             // finish pending work
    tRectCB PreviewChangeCB = nullptr; // the tool's preview now covers this rectangle
    tCB ClearPreviewCB = nullptr;    // remove the preview
    tCB FreePreviewCB = nullptr;     // forget the preview without redrawing
    int PreviewOn = 0;
    int PreviewX = 0, PreviewY = 0, PreviewW = 0, PreviewH = 0;
    cHudContext* Hud = nullptr;      // the project's overlay
    cMultiProject* Project = nullptr;
    tCB RefreshCB = nullptr;         // show pending work now
    int Dirty = 0;                   // a changed rectangle is pending
    int DirtyX = 0, DirtyY = 0, DirtyW = 0, DirtyH = 0;
    tCB LockCB = nullptr;            // take and release the tool-context lock
    tCB UnlockCB = nullptr;
    int OperationCount = 0;          // apply operations running over the context's images

    // The A pen colour, opaque black without a pen.
    Pixel PenA() const { return ColorA ? *ColorA : Pixel(0xff); }
    // Whether the brush outline is shown as the cursor.
    bool GhostBrush() const;
};

// Whether row y may not be painted.
inline int TCIsLineProtected(const ToolContext* ctx, int y)
{
    if (ctx->LineProtect == 0)
        return 0;
    if (ctx->LineProtect == 1)
        return y & 1;
    return 1 - (y & 1);
}

// The brush-ghost preference behind ToolContext::GhostBrush (0 at start).
extern int sgGhostBrush;
