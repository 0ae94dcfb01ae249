/*
 * Carries out the script commands that fill areas of the page. A free outline is gathered point by
 * point in the global QuorvelShape by the init and move commands and filled by the draw command,
 * while the circle, ellipse and rectangle commands replace that same shape with their own outline
 * and fill it at once. All of the fills end in FillShape, which drives the current tool through
 * one down, fill and up cycle. Commands read their numbers into the shared arrays args and argf,
 * so values must be copied out before anything else reads numbers.
 */
#include "blend/toolcontext.h"
#include "pluginhost/cmdscripttool.h"
#include "pluginhost/rexxargs.h"
#include "pluginhost/rexxcommands.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "raster/shape.h"
#include "tools/drawmodes.h"
#include "tools/filltool.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/trace.h"

#include <algorithm>
#include <cmath>

namespace {

// The script shape replaced by an empty one (null when out of memory).
FShape* NewScriptShape()
{
    // Pointers to the previous script shape become invalid here, so callers take the new one from
    // the global or the return value.
    DeleteFShape(QuorvelShape);
    QuorvelShape = NewFShape(cWString());
    return QuorvelShape;
}

// The fill tool made current with the draw mode carried over.
void FillSetup(int mode, bool toolmode)
{
    // The tool is switched first and the mode applied to it afterwards.
    ScriptFillTools();
    ScriptCarryMode(mode, toolmode);
}

ToolContext* FillContext()
{
    // Without a current tool the answer is null, and FillShape then does nothing.
    ToolContext* ctx = &HImage.ToolCtx;
    return ctx->Tool ? ctx : nullptr;
}

// Down, the polygon fill of the script shape with its gradient points, the
// refresh and Up.
void FillShape(cPointDevice* a, double x0, double y0, double x1, double y1, int flag)
{
    // Both conditions are tested before Down, so a Down is not left without its Up. The point a
    // only places the press and release; the gradient comes from the four coordinates.
    ToolContext* ctx = FillContext();
    if (!ctx || !QuorvelShape)
        return;
    ctx->Tool->Down(ctx, a, 0);
    ctx->Tool->PolyFill(ctx, QuorvelShape, x0, y0, x1, y1, flag);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    ctx->Tool->Up(ctx, a, 0);
}

double PixelRatio()
{
    // Without a project or with a ratio of zero or less the answer is 1, so callers can divide by
    // it.
    cMultiProject* project = cMultiProject::Current();
    return project && project->mPixelRatio > 0 ? project->mPixelRatio : 1.0;
}

} // namespace

int CMDareainit(RexxMsg* msg, char* arguments)
{
    // The mode is read before FillSetup switches the tool, so the mode in force until now is the
    // one carried over.
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    FillSetup(mode, toolmode);
    NewScriptShape();
    ScriptToolReply(msg, p);
    return 0;
}

int CMDareamove(RexxMsg*, char* arguments)
{
    RexxReadNumbers(arguments, 2);
    // A script may start with a move and no init. When a shape exists the point is added to it,
    // even if a circle or rectangle command left it there.
    if (!QuorvelShape)
        QuorvelShape = NewFShape(cWString());
    FShapeAddSimplePoint(QuorvelShape, argf[0], argf[1]);
    return 0;
}

int CMDareadraw(RexxMsg*, char* arguments)
{
    const int mode = ScriptDrawMode();
    ScriptRedo("vl_areadraw", arguments);
    FillSetup(mode, false);
    double x0, y0, x1, y1;
    // An outline without a box draws nothing, but the command has already been recorded for redo
    // and the fill tool is current.
    if (!QuorvelShape || !FShapeCalcBox(QuorvelShape, &x0, &y0, &x1, &y1))
        return 0;
    RexxReadNumbers(arguments, 3);
    const double vx = argf[0], vy = argf[1];
    const int flag = args[2];
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    cPointDevice a, b;
    GetDefaultVector(&a, &b);
    // Two zeros select the default vector, so the point 0,0 cannot be given as an explicit start.
    // For a box of 100 by 60 at the origin, 20 and 10 pass the points (20, 10) and (30, 20).
    if (vx != 0 || vy != 0)
        FillShape(&a, vx, vy, cx - vx, cy - vy, flag);
    else
        FillShape(&a, a.X, a.Y, b.X, b.Y, flag);
    return 0;
}

namespace {

// The common end of the direct ellipse fills: the outline traced once as the
// script shape (the part that can touch the page, spanning the whole ellipse)
// and filled with the default vector, the mode set back after an erasure.
void EllipseFill(int mode, bool toolmode, double cx, double cy, double rx, double ry, double angle, int erase,
                 cPointDevice* a)
{
    if (erase)
        ChangeCurrentDrawMode(6);
    // Without memory for the shape the fill is skipped, but the mode is still set back below.
    if (FShape* shape = NewScriptShape()) {
        TraceEllipse16Fill(shape, cx, cy, std::fabs(rx), std::fabs(ry), angle, 0,
                           PageArea(&HImage.ToolCtx, kTraceFillMargin));
        cPointDevice v0, v1;
        // Read again here, so that a vector the caller has just stored with SetDefaultVector
        // shapes the gradient.
        GetDefaultVector(&v0, &v1);
        FillShape(a, v0.X, v0.Y, v1.X, v1.Y, 0);
    }
    if (erase && !toolmode)
        ChangeCurrentDrawMode(mode);
}

} // namespace

int CMDareacircle(RexxMsg*, char* arguments)
{
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    ScriptRedo("vl_circlefill", p);
    FillSetup(mode, toolmode);
    RexxReadNumbers(p, 6);
    const double cx = argf[0], cy = argf[1], r = argf[2], vx = argf[3], vy = argf[4];
    const int erase = args[5];
    cPointDevice a, b;
    GetDefaultVector(&a, &b);
    if (vx != 0 || vy != 0) {
        // d + r is the distance from the given point to the far side of the circle. With centre
        // (100, 100), r = 50 and the point (70, 60), d is 50 and the vector ends at (170, 160).
        const double d = std::hypot(cx - vx, cy - vy);
        a.X = vx;
        a.Y = vy;
        b.X = vx + r + d;
        b.Y = vy + r + d;
        // The new default vector is not put back at the end of the command.
        SetDefaultVector(&a, &b);
    }
    const double radius = std::fabs(r);
    // The height is divided by the pixel ratio so that the circle looks round on pixels that are
    // not square: radius 50 at ratio 2 gives 25 vertically.
    EllipseFill(mode, toolmode, cx, cy, radius, radius / PixelRatio(), 0, erase, &a);
    return 0;
}

int CMDareaellipse(RexxMsg*, char* arguments)
{
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    ScriptRedo("vl_ellipsefill", p);
    FillSetup(mode, toolmode);
    RexxReadNumbers(p, 8);
    const double cx = argf[0], cy = argf[1], rx = argf[2], ry = argf[3], vx = argf[4], vy = argf[5];
    const int erase = args[6];
    const double angle = argf[7] * M_PI / 180.0;
    cPointDevice a, b;
    GetDefaultVector(&a, &b);
    if (vx != 0 || vy != 0) {
        // The vector ends the larger radius away on both axes: radii 40 and 25 from (10, 20) give
        // (50, 60). The radii are used as given, without the circle's pixel ratio.
        const double m = std::max(rx, ry);
        a.X = vx;
        a.Y = vy;
        b.X = vx + m;
        b.Y = vy + m;
        SetDefaultVector(&a, &b);
    }
    EllipseFill(mode, toolmode, cx, cy, rx, ry, angle, erase, &a);
    return 0;
}

int CMDrectfill(RexxMsg*, char* arguments)
{
    const int mode = ScriptDrawMode();
    bool toolmode = false;
    char* p = ScriptToolModeOption(arguments, &toolmode);
    ScriptRedo("vl_rectfill", p);
    FillSetup(mode, toolmode);
    RexxReadNumbers(p, 7);
    // Corners may come in either order, and the pixels they touch are covered in full: 10.7 and
    // 3.2 give 3 to 10.99999, columns 3 to 10.
    const double left = std::floor(std::min(argf[0], argf[2]));
    const double right = std::floor(std::max(argf[0], argf[2])) + 0.99999;
    const double top = std::floor(std::min(argf[1], argf[3]));
    const double bottom = std::floor(std::max(argf[1], argf[3])) + 0.99999;
    const double vx = argf[4], vy = argf[5];
    const int erase = args[6];
    if (FShape* shape = NewScriptShape()) {
        FShapeAddSimplePoint(shape, left, top);
        FShapeAddSimplePoint(shape, right, top);
        FShapeAddSimplePoint(shape, right, bottom);
        FShapeAddSimplePoint(shape, left, bottom);
    }
    cPointDevice a, b;
    GetDefaultVector(&a, &b);
    double x0 = a.X, y0 = a.Y, x1 = b.X, y1 = b.Y;
    // Unlike the circle and ellipse commands, this one uses the given vector for a single fill and
    // leaves the default vector alone.
    if (vx != 0 || vy != 0) {
        x0 = vx;
        y0 = vy;
        x1 = (left + right) / 2 - vx;
        y1 = (top + bottom) / 2 - vy;
    }
    if (erase)
        ChangeCurrentDrawMode(6);
    FillShape(&a, x0, y0, x1, y1, 0);
    if (erase && !toolmode)
        ChangeCurrentDrawMode(mode);
    return 0;
}
