/*
 * Gives the shape modes the small steps they share: refreshing through their context, setting the
 * cursor, turning a movement into an angle and drawing the pointer cross. SequenceApply runs a
 * mode's own callback as a filter and carries the mode in the filter record, from which ApplyMode
 * and ApplyContext get it and its context back. Nothing is kept between calls.
 */
#include "tools/modehelpers.h"

#include "blend/selectionmask.h"
#include "core/localstring.h"
#include "platform/mousechange.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "tools/applyfilter.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/selection.h"
#include "tools/toolhooks.h"

#include <cmath>
#include <cstdio>

namespace nModeHelpers {

FShape* NamedShape(NewFoncDraw const* mode)
{
    return NewFShape(cWString(mode && mode->Name ? mode->Name : "", cWString::eDefault));
}

NewTool* ToolOf(ToolContext* ctx)
{
    return ctx ? ctx->Tool : nullptr;
}

void Refresh(ToolContext* ctx)
{
    if (ctx && ctx->RefreshCB)
        ctx->RefreshCB(ctx);
}

void Cursor(NewFoncDraw* mode, int shape)
{
    // Kept in the mode as well as shown at once, so both must change together.
    mode->CursorMode = shape;
    MouseChange(shape);
}

void RefreshHud(NewFoncDraw* mode)
{
    if (mode->Context && mode->Context->Project)
        mode->Context->Project->RefreshHud();
}

// The direction as a fraction of a full turn, counterclockwise with screen y pointing down: right
// is 0, up 0.25, left 0.5, down 0.75. For dx 3, dy 3 the angle is -45 degrees, raised to 315,
// giving 0.875.
double TurnOf(double dx, double dy)
{
    constexpr double kTwoPi = 6.283185307179586;
    const double y = -dy;
    double a;
    if (dx == 0.0) {
        // No movement at all also lands here and gives 0.25.
        a = y < 0.0 ? 4.71238898038469 : 1.5707963267948966;
    } else {
        a = std::atan2(y, dx);
        if (a < 0.0)
            a += kTwoPi;
    }
    return a * 0.15915494309189535;
}

// The channel is not checked, so it must be a valid index.
void SetChannel(cPointDevice* p, int channel, double value)
{
    p->Channels[channel].Present = 1;
    p->Channels[channel].Value = value;
}

int SequenceApply(NewFoncDraw* mode, int (*exec)(FilterFonc*, int, int), bool sameSeed)
{
    char title[1024];
    // A longer title is cut to fit the buffer. The buffer and op are locals and last only until
    // ApplyFilter16 returns.
    std::snprintf(title, sizeof title, "%s %s", mode->Name ? mode->Name : "", GetLocalString(23210));
    FilterFonc op;
    op.name = mode->Name;
    op.title = title;
    op.apply = exec;
    op.noStencil = 1;
    op.sameSeed = sameSeed ? 1 : 0;
    op.user1 = mode;
    return ApplyFilter16(&op);
}

NewFoncDraw* ApplyMode(FilterFonc* op, NewFoncDraw* fallback)
{
    return op && op->user1 ? static_cast<NewFoncDraw*>(op->user1) : fallback;
}

ToolContext* ApplyContext(FilterFonc* op, NewFoncDraw* mode)
{
    // The filter's own context comes first; mode must not be null when there is none.
    return op && op->context ? op->context : mode->Context;
}

void SelectNone()
{
    if (SelectionMask* mask = GetSelectionMask())
        if (mask->sm_clear)
            mask->sm_clear(mask, 0);
}

void DrawPointerCross(cHudContext* hud, cPoint2D const& at, Pixel colour, bool shaping)
{
    // While shaping, the cross is drawn even with the pointer off the display.
    if (hud && (shaping || nToolHooks::PointerOverDisplay()))
        hud->DrawReticule(at, colour);
}

} // namespace nModeHelpers
