/*
 * Turns pointer events into panning, zooming and layer picking, each mode being a small state
 * machine in a record derived from NewFoncDraw. The callbacks cast the record they receive back to
 * their own type, so a callback belongs only in the record it was written for. Pan and zoom live
 * in static records that their initialisation functions fill and return, while the pick-layer
 * record is allocated per run and freed by its shut-down callback. Move pan also remembers its
 * last drag, which Enter replays over a range of images.
 */
#include "tools/panmodes.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "display/navigator.h"
#include "platform/mousechange.h"
#include "project/layerpick.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "project/undolist.h"
#include "raster/pointdevice.h"
#include "tools/applyfilter.h"
#include "tools/axislock.h"
#include "tools/mainpanel.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace nHandShape16LOCAL {

bool Pressed(cPointDevice const* p)
{
    return (p->Buttons & 7u) != 0;
}

void Nothing(NewFoncDraw*) {}

void Cursor(NewFoncDraw* mode, int shape)
{
    mode->CursorMode = shape;
    MouseChange(shape);
}

// ---- Move pan ------------------------------------------------------------------

struct MovePan : NewFoncDraw {
    // 1 means the tool's Down has run and its Up is still owed.
    int state = 0;
    // Both samples outlive the release, because Enter replays the drag from them.
    cPointDevice press, current;
    // Becomes 1 with the first drag position; until then current holds nothing to replay.
    int moved = 0;
};

MovePan sgMovePan;

// A gesture is one Down, a Dot for each later event with a button held, and one Up. The press
// event itself paints no dot.
void EventDot(NewFoncDraw* mode, cPointDevice* p)
{
    auto* m = static_cast<MovePan*>(mode);
    ToolContext* ctx = m->Context;
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (!p || !tool)
        return;
    TestLockAxePDev(p);
    if (m->state == 0) {
        if (!Pressed(p))
            return;
        m->press = *p;
        tool->Down(ctx, p, 0);
        m->state = 1;
        return;
    }
    // Runs before p is stored, so any adjustment to p reaches both current and the tool's Dot.
    TestLockAxeOriginePDevRect(&m->press, p);
    if (Pressed(p)) {
        m->current = *p;
        m->moved = 1;
        tool->Dot(ctx, p, 0);
        if (ctx->RefreshCB)
            ctx->RefreshCB(ctx);
    } else {
        // The release sample goes to Up only; current keeps the last position that had a button
        // held.
        tool->Up(ctx, p, 0);
        m->state = 0;
    }
}

// Called back by ApplyFilter16. For the pan tool, code 3 contains bit 2, which skips the
// selection, and lacks bit 4, so only the image moves.
int ExecApply(FilterFonc* op, int, int)
{
    auto* m = static_cast<MovePan*>(op->user1);
    ToolContext* ctx = op->context ? op->context : m->Context;
    if (m->moved == 1 && ctx && ctx->Tool)
        ctx->Tool->Dot(ctx, &m->current, 3);
    return 1;
}

// Replays the last drag as one undo step; the stack opened here encloses the one that the pan
// tool's Down opens and its Up closes.
void Enter(NewFoncDraw* mode)
{
    auto* m = static_cast<MovePan*>(mode);
    ToolContext* ctx = m->Context;
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (m->moved != 1 || !tool)
        return;
    char title[1024];
    std::snprintf(title, sizeof title, "%s %s", m->Name ? m->Name : "", GetLocalString(23210));
    FilterFonc op;
    op.name = m->Name;
    op.title = title;
    op.apply = ExecApply;
    op.noStencil = 1;
    op.noRefresh = 1;
    op.sameSeed = 1;
    op.user1 = m;
    ULOpenStack();
    // The selection once, then the image of every image of the range.
    tool->Down(ctx, &m->press, 0);
    // Code 5 contains bit 4 and lacks bit 2, so the pan tool moves the selection and leaves the
    // image to ExecApply. Moving the selection there as well would repeat it for every image.
    tool->Dot(ctx, &m->current, 5);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    tool->Up(ctx, &m->current, 0);
    // The pan tool's Up leaves its press point in place, so the dots in ExecApply still measure
    // their offset from m->press.
    ApplyFilter16(&op);
    ULCloseStack(title);
}

// ---- Zoom ----------------------------------------------------------------------

struct Zoom : NewFoncDraw {
    int state = 0;
};

Zoom sgZoom;

void ZoomEvent(NewFoncDraw* mode, cPointDevice* p)
{
    auto* m = static_cast<Zoom*>(mode);
    if (!p)
        return;
    if (m->state == 0) {
        if (!Pressed(p))
            return;
        // The second button is tested first, so pressing it together with another one zooms out.
        if (p->Buttons & 2u) {
            Cursor(m, 14);
            ToolZoomCommand(p->X, p->Y, -1);
        } else {
            Cursor(m, 13);
            ToolZoomCommand(p->X, p->Y, 1);
        }
        m->state = 1;
        return;
    }
    // Only a full release rearms the mode; changing from one button to another while holding does
    // not zoom again.
    if (p->Buttons == 0) {
        m->state = 0;
        Cursor(m, 13);
    }
}

} // namespace nHandShape16LOCAL

namespace nPicklayerLOCAL {

// layer and image are those current at the start; Abort and a pointer outside the image go back to
// that layer.
struct Record : NewFoncDraw {
    cLayer* layer;
    int image;
    int state;
};

Record* sgRunning = nullptr;

void End()
{
    InstallMetaFoncDraw(nullptr);
}

void Abort(NewFoncDraw* mode)
{
    auto* r = static_cast<Record*>(mode);
    // Both values are copied out before the calls, so nothing is read from the record after End.
    cLayer* layer = r->layer;
    const int image = r->image;
    nProjectHooks::LPChangeCurrentLayer(layer, image, 0);
    End();
}

void Pick(Record* r, cPointDevice const* p)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    // Truncating before the range test keeps the pixel index in range: at width 640, 639.7 gives
    // 639 and 640.0 is outside. A value such as -0.4 becomes zero and counts as column 0. The
    // conversion to int comes only after the test.
    const double tx = std::trunc(p->X), ty = std::trunc(p->Y);
    int w = project->mWidth, h = project->mHeight;
    if (r->Context && r->Context->Image) {
        w = r->Context->Image->width;
        h = r->Context->Image->height;
    }
    if (tx >= 0 && ty >= 0 && tx < w && ty < h) {
        cLayer* layer = PUPickLayer(int(tx), int(ty));
        if (layer && layer != project->mCurrentLayer)
            nProjectHooks::LPChangeCurrentLayer(layer, r->image, 0);
    } else if (r->layer != project->mCurrentLayer) {
        nProjectHooks::LPChangeCurrentLayer(r->layer, r->image, 0);
    }
}

void FoncEvent(NewFoncDraw* mode, cPointDevice* p)
{
    auto* r = static_cast<Record*>(mode);
    if (!p)
        return;
    switch (r->state) {
    case 0:
        // The second button cancels only before picking has begun; in state 1 the pick lasts until
        // every button is up.
        if (p->Buttons & 2u) {
            Abort(r);
            return;
        }
        if (!(p->Buttons & 1u))
            return;
        r->state = 1;
        Pick(r, p);
        return;
    case 1:
        if (p->Buttons == 0) {
            // The state is written before End, and r is not touched afterwards, because ShutDown
            // frees the record.
            r->state = 2;
            End();
            return;
        }
        Pick(r, p);
        return;
    default:
        r->state = 0;
    }
}

void ShutDown(NewFoncDraw* mode)
{
    auto* r = static_cast<Record*>(mode);
    // The comparison leaves the pointer alone if a newer record has already taken it over.
    if (sgRunning == r)
        sgRunning = nullptr;
    // The record was constructed in calloc memory, so it needs an explicit destructor call and
    // then free.
    r->~Record();
    std::free(r);
}

void Nothing(NewFoncDraw*) {}

} // namespace nPicklayerLOCAL

NewFoncDraw* InitNewMovePan()
{
    using namespace nHandShape16LOCAL;
    MovePan& m = sgMovePan;
    m.Name = GetLocalString(23387);
    m.DrawsOnImage = 1;
    m.Event = EventDot;
    m.FoncTicks = nullptr;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = [](NewFoncDraw*, int, int, int, int) {};
    m.FoncRefreshHud = nullptr;
    m.FoncShutDown = Nothing;
    // Activation drops any unfinished gesture, so the next press starts with a fresh Down.
    m.FoncActivate = [](NewFoncDraw* mode) {
        static_cast<MovePan*>(mode)->state = 0;
        Shape_MovePan();
        InstallPanningTool();
    };
    m.FoncInactivate = nullptr;
    m.FoncAbort = Nothing;
    m.FoncEnter = Enter;
    return &m;
}

NewFoncDraw* InitNewZoom()
{
    using namespace nHandShape16LOCAL;
    Zoom& m = sgZoom;
    m.Name = "Zoom";
    m.DrawsOnImage = 0;
    m.CursorMode = 13;
    m.Event = ZoomEvent;
    m.FoncTicks = Nothing;
    m.EffaceDrawPreview = Nothing;
    m.RefreshDrawPreview = [](NewFoncDraw*, int, int, int, int) {};
    m.FoncRefreshHud = nullptr;
    m.FoncShutDown = Nothing;
    m.FoncActivate = [](NewFoncDraw* mode) {
        InstallZoomTool();
        Shape_Select_Zoom();
        static_cast<Zoom*>(mode)->state = 0;
    };
    m.FoncInactivate = nullptr;
    m.FoncAbort = Nothing;
    m.FoncEnter = Nothing;
    return &m;
}

void ShapePickLayer()
{
    using namespace nPicklayerLOCAL;
    cMultiProject* project = cMultiProject::Current();
    void* memory = std::calloc(1, sizeof(Record));
    if (!memory)
        return;
    auto* r = new (memory) Record{};
    r->Name = "Pick Layer function";
    r->CursorMode = 4;
    r->DrawsOnImage = 0;
    r->Event = FoncEvent;
    r->FoncTicks = Nothing;
    r->EffaceDrawPreview = Nothing;
    r->RefreshDrawPreview = [](NewFoncDraw*, int, int, int, int) {};
    r->FoncShutDown = ShutDown;
    r->FoncActivate = Nothing;
    r->FoncInactivate = Nothing;
    r->FoncAbort = Abort;
    r->FoncEnter = Nothing;
    // Without a project the record holds a null layer and image 0, and Pick returns before using
    // them.
    r->layer = project ? project->mCurrentLayer : nullptr;
    r->image = project ? project->CurrentFrame() : 0;
    r->state = 0;
    // The record is complete and registered before installation, since its callbacks can be called
    // from then on.
    sgRunning = r;
    InstallMetaFoncDraw(r);
}

int MovePanModeState()
{
    return nHandShape16LOCAL::sgMovePan.state;
}

int ZoomModeState()
{
    return nHandShape16LOCAL::sgZoom.state;
}

int PickLayerState()
{
    return nPicklayerLOCAL::sgRunning ? nPicklayerLOCAL::sgRunning->state : -1;
}
