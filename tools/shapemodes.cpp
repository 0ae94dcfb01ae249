// Stand-in: the shape modes (tools/shapemodes.h) other than the ellipse and the
// three-point circle.
#include "tools/shapemodes.h"

#include "blend/toolcontext.h"
#include "raster/pointdevice.h"
#include "tools/newfoncdraw.h"
#include "tools/mainpanel.h"
#include "tools/newtool.h"

namespace {

// The freehand stroke: the last sample and whether a button is held.
cPointDevice sgLast;
bool sgDown = false;

bool Held(const cPointDevice* dev)
{
    return (dev->Buttons & 7u) != 0;
}

void FreeHandEvent(NewFoncDraw* mode, cPointDevice* dev)
{
    ToolContext* ctx = mode->Context;
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (!tool || !dev)
        return;
    if (Held(dev)) {
        if (!sgDown) {
            sgDown = true;
            tool->Down(ctx, dev, 0);
            tool->Dot(ctx, dev, 1);
        } else {
            tool->Move(ctx, dev, 0);
            tool->Line(ctx, &sgLast, dev, 0);
        }
        sgLast = *dev;
        return;
    }
    if (sgDown) {
        sgDown = false;
        tool->Up(ctx, dev, 0);
        if (ctx->RefreshCB)
            ctx->RefreshCB(ctx);
        if (ctx->DryCB)
            ctx->DryCB(ctx);
        return;
    }
    tool->Preview(ctx, dev, 0);
}

void Abort(NewFoncDraw*)
{
    sgDown = false;
}

void Nothing(NewFoncDraw*) {}

// Fills a family's record with the shared defaults.
NewFoncDraw* Fill(NewFoncDraw& mode, char const* name, int draws, int cursor = 0)
{
    mode.Name = name;
    mode.CursorMode = cursor;
    mode.DrawsOnImage = static_cast<unsigned char>(draws);
    mode.EffaceDrawPreview = EffaceDrawPreview;
    mode.RefreshDrawPreview = RefreshDrawPreview;
    mode.FoncShutDown = FoncNull;
    mode.FoncAbort = Nothing;
    mode.FoncEnter = Nothing;
    return &mode;
}

// Each mode shows its button in the main panel as it becomes active.
#define STAND_IN_MODE(fn, name, draws, button)                                                                         \
    NewFoncDraw* fn()                                                                                                  \
    {                                                                                                                  \
        static NewFoncDraw mode;                                                                                       \
        Fill(mode, name, draws);                                                                                       \
        mode.FoncActivate = [](NewFoncDraw*) { button(); };                                                            \
        return &mode;                                                                                                  \
    }

} // namespace

NewFoncDraw* InitNewDraw()
{
    static NewFoncDraw mode;
    Fill(mode, "Freehand", 1);
    mode.Event = FreeHandEvent;
    mode.FoncAbort = Abort;
    mode.FoncShutDown = Abort;
    mode.FoncActivate = [](NewFoncDraw*) { Shape_FreeHandLine(); };
    return &mode;
}

STAND_IN_MODE(InitNewDot, "Dots", 1, Shape_Dot)
STAND_IN_MODE(InitNewDotOnePoint, "Dot", 1, Shape_DotOnePoint)
STAND_IN_MODE(InitNewLine, "Line", 1, Shape_Line)
STAND_IN_MODE(InitNewRectangle, "Rectangle", 1, Shape_Rectangle)
STAND_IN_MODE(InitNewFreeSpline, "Spline", 1, Shape_FreeSpline)
STAND_IN_MODE(InitNewLineFill, "Line Fill", 1, Shape_LineFill)
STAND_IN_MODE(InitNewRectFill, "Rectangle Fill", 1, Shape_RectangleFill)
STAND_IN_MODE(InitNewFreeSplineFill, "Spline Fill", 1, Shape_FreeSplineFill)
STAND_IN_MODE(InitNewFreeHandFill, "Freehand Fill", 1, Shape_FreeHandFill)
STAND_IN_MODE(InitNewCutRectangle, "Cut Rectangle", 0, Shape_CutRectangle)
STAND_IN_MODE(InitNewCutPoly, "Cut Polygon", 0, Shape_CutPoly)
STAND_IN_MODE(InitNewFreeHandCut, "Freehand Cut", 0, Shape_CutFreeHand)
STAND_IN_MODE(InitNewMagicWandCut, "Magic Wand", 0, Shape_CutMagicWand)
STAND_IN_MODE(InitNewRectSelect, "Rectangle Selection", 0, Shape_Select_Rect)
STAND_IN_MODE(InitNewFHandSelect, "Freehand Selection", 0, Shape_Select_FHand)
STAND_IN_MODE(InitNewFreeSplineSelect, "Spline Selection", 0, Shape_Select_Spline)
STAND_IN_MODE(InitNewFloodSelect, "Flood Selection", 0, Shape_Select_Flood)
STAND_IN_MODE(InitNewCropRectangle, "Crop", 0, Shape_Select_Crop)
STAND_IN_MODE(InitNewZoom, "Zoom", 0, Shape_Select_Zoom)
STAND_IN_MODE(InitNewMovePan, "Move", 0, Shape_MovePan)
STAND_IN_MODE(InitNewPosition, "Position", 1, Shape_Position)
STAND_IN_MODE(InitNewWrap, "Wrap", 1, Shape_Wrap)
