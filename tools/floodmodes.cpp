/*
 * Drives the flood fill, flood select and magic wand modes from one shared object, whose callbacks
 * and variant Init sets again for each mode. EventFlood previews the region while a button is
 * held; on release it draws through ClickDraw or, for a fill that needs a vector, waits for a
 * second drag. Enter reaches the same drawing from the last click through ApplySeqShape, and Abort
 * drops an unfinished step. The object's vector must be set before a draw, since ClickDraw stores
 * it as the default.
 */
#include "tools/floodmodes.h"

#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "platform/mousechange.h"
#include "project/displaypreview.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/applyfilter.h"
#include "tools/axislock.h"
#include "tools/brushes/apen.h"
#include "tools/filltool.h"
#include "tools/mainpanel.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/shapemodes.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace nShapeFlood16LOCAL {

enum { kFill = 1, kSelect = 2, kWand = 3 };
enum { kRegionShown = 2, kVectorShown = 4 };

// state is 0 when idle, 1 while the region press is held, 2 while waiting for the vector's start
// and 4 while the vector is dragged. click outlives these states, and hasClick tells that it was
// set at least once. shown holds the bits of the previews Efface still has to clear.
struct Object : NewFoncDraw {
    cPointDevice previewPoint, hover, click;
    int state = 0;
    int hasClick = 0;
    int shown = 0;
    int variant = kFill;
    cPointDevice vectorStart, vectorEnd;
};

// Since all three modes share this instance, a pointer from an earlier Init follows the newest
// variant, and the last click carries over from mode to mode.
Object sgFlood;

bool Pressed(cPointDevice const* p)
{
    return (p->Buttons & 7u) != 0;
}

NewTool* Tool(Object* m)
{
    return m->Context ? m->Context->Tool : nullptr;
}

void Cursor(Object* m, int shape)
{
    m->CursorMode = shape;
    MouseChange(shape);
}

void Efface(NewFoncDraw* mode)
{
    auto* m = static_cast<Object*>(mode);
    if ((m->shown & kRegionShown) && m->Context && m->Context->ClearPreviewCB)
        m->Context->ClearPreviewCB(m->Context);
    // The line is taken away by the endpoints it was drawn with, so this must run before either of
    // them changes.
    if (m->shown & kVectorShown)
        MultiProject_PreviewLine(m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 0);
    m->shown = 0;
}

void ShowRegion(Object* m, cPointDevice* at)
{
    if (NewTool* tool = Tool(m)) {
        // Kept so that Refresh can preview the same point again without an event.
        m->previewPoint = *at;
        tool->Preview(m->Context, at, 1);
        m->shown |= kRegionShown;
    }
}

void Refresh(NewFoncDraw* mode, int, int, int, int)
{
    auto* m = static_cast<Object*>(mode);
    if ((m->shown & kRegionShown) && Tool(m))
        Tool(m)->Preview(m->Context, &m->previewPoint, 1);
}

// The fill colour from the previous frame (or the first one) at the click: a
// pixel of alpha above 25 becomes the A pen, its colour un-premultiplied.
void AutoPick(Object* m, cPointDevice const* dev)
{
    cMultiProject* project = m->Context && m->Context->Project ? m->Context->Project : cMultiProject::Current();
    if (!project || !project->mCurrentLayer || !std::isfinite(dev->X) || !std::isfinite(dev->Y))
        return;
    // Truncation goes toward zero, so -0.5 still counts as column 0, while -1 is refused.
    const double tx = std::trunc(dev->X), ty = std::trunc(dev->Y);
    if (tx < 0 || ty < 0 || tx >= project->mWidth || ty >= project->mHeight)
        return;
    cLayer* layer = project->mCurrentLayer;
    std::unique_ptr<RGBABlock> block(new (std::nothrow) RGBABlock(project->mWidth, project->mHeight, true));
    if (!block || !block->pixels)
        return;
    layer->DisplayRead(block.get(), std::max(project->CurrentFrame() - 1, layer->Start()));
    const Pixel p = block->pixels[std::size_t(ty) * std::size_t(project->mWidth) + std::size_t(tx)];
    const unsigned a = nPixel::Alpha(p);
    if (a <= 25)
        return;
    unsigned r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
    if (a < 255) {
        // The cap matters for a colour byte above its alpha: 200 at alpha 100 gives 510 and
        // becomes 255.
        r = std::min(255u, r * 255 / a);
        g = std::min(255u, g * 255 / a);
        b = std::min(255u, b * 255 / a);
    }
    HSetAPen(nPixel::Make(255, r, g, b));
}

void ClickDraw(Object* m, cPointDevice* s)
{
    NewTool* tool = Tool(m);
    if (!tool)
        return;
    Efface(m);
    m->click = *s;
    SetDefaultVector(&m->vectorStart, &m->vectorEnd);
    ToolContext* ctx = m->Context;
    // The tool works on a copy, so whatever it does to the point, click stays as it was for a
    // later Enter.
    cPointDevice at = *s;
    tool->Down(ctx, &at, 0);
    if (m->variant == kWand) {
        if ((at.Buttons & 2u) || tool->DrawMode == 6)
            NewCustomBrushFromFloodCut(ctx, &at);
        else
            NewCustomBrushFromFlood(ctx, &at);
    } else {
        tool->Dot(ctx, &at, 2);
    }
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    // The tool that had the press gets the release, though the magic wand has
    // made another tool current (the type keeps it).
    tool->Up(ctx, &at, 0);
}

int ExecApply(FilterFonc* op, int, int)
{
    auto* m = static_cast<Object*>(op->user1);
    cPointDevice at = m->click;
    ClickDraw(m, &at);
    return 1;
}

void ApplySeqShape(Object* m)
{
    // A selection is made directly. The other two variants go through ApplyFilter16, with
    // ExecApply as its callback and the object passed in user1.
    if (m->variant == kSelect) {
        cPointDevice at = m->click;
        ClickDraw(m, &at);
        return;
    }
    char title[1024];
    std::snprintf(title, sizeof title, "%s %s", m->Name ? m->Name : "", GetLocalString(23210));
    FilterFonc op;
    op.name = m->Name;
    op.title = title;
    op.apply = ExecApply;
    op.noStencil = 1;
    op.sameSeed = 1;
    op.user1 = m;
    ApplyFilter16(&op);
}

void EventFlood(NewFoncDraw* mode, cPointDevice* p)
{
    auto* m = static_cast<Object*>(mode);
    if (!p || !Tool(m))
        return;
    ToolContext* ctx = m->Context;
    switch (m->state) {
    case 0:
        TestLockAxePDev(p);
        if (!Pressed(p)) {
            Efface(m);
            m->hover = *p;
            return;
        }
        m->state = 1;
        m->click = *p;
        m->hasClick = 1;
        ShowRegion(m, p);
        GetDefaultVector(&m->vectorStart, &m->vectorEnd);
        if (m->variant == kFill && GetToolFillAutoPickMode(ctx))
            AutoPick(m, p);
        return;
    case 1:
        TestLockAxeOriginePDev(&m->click, p);
        if (Pressed(p)) {
            // Only events with a button down update click, so at release it still has the last
            // held position and its Buttons, which ClickDraw tests for the wand. The release event
            // has none of those bits.
            m->click = *p;
            ShowRegion(m, p);
            return;
        }
        if (m->variant != kFill || GetToolFillMode(ctx, &m->click) == 0) {
            // No vector was drawn here, so the default is loaded first; ClickDraw then stores the
            // same pair back instead of an older one.
            GetDefaultVector(&m->vectorStart, &m->vectorEnd);
            cPointDevice at = m->click;
            ClickDraw(m, &at);
            m->state = 0;
        } else {
            m->state = 2;
            Cursor(m, 15);
        }
        return;
    case 2:
        if (!Pressed(p)) {
            m->hover = *p;
        } else {
            // Both ends start at the press, so a release without any movement gives a vector of
            // length zero.
            m->vectorStart = m->vectorEnd = *p;
            m->state = 4;
        }
        return;
    case 4:
        TestLockAxeOriginePDev(&m->vectorStart, p);
        // The old line has to go before vectorEnd moves. On release vectorEnd is left alone, so
        // the draw uses the last position held.
        if (m->shown & kVectorShown) {
            MultiProject_PreviewLine(m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 0);
            m->shown &= ~kVectorShown;
        }
        if (Pressed(p)) {
            m->vectorEnd = *p;
            MultiProject_PreviewLine(m->vectorStart.X, m->vectorStart.Y, m->vectorEnd.X, m->vectorEnd.Y, 1);
            m->shown |= kVectorShown;
        } else {
            Cursor(m, 0);
            cPointDevice at = m->click;
            ClickDraw(m, &at);
            m->state = 0;
        }
        return;
    default:
        m->state = 0;
    }
}

void Enter(NewFoncDraw* mode)
{
    auto* m = static_cast<Object*>(mode);
    if (!Tool(m))
        return;
    // Enter accepts a held click or repeats the last one from idle. A fill that needs a vector
    // first stops in state 2, where a second Enter takes the default vector. In state 4 Enter does
    // nothing.
    if (m->state == 1 || (m->state == 0 && m->hasClick)) {
        if (m->variant == kFill && GetToolFillMode(m->Context, &m->click) != 0) {
            cPointDevice at = m->click;
            ShowRegion(m, &at);
            m->state = 2;
            return;
        }
    } else if (m->state != 2) {
        return;
    }
    GetDefaultVector(&m->vectorStart, &m->vectorEnd);
    ApplySeqShape(m);
    m->state = 0;
}

void Abort(NewFoncDraw* mode)
{
    auto* m = static_cast<Object*>(mode);
    Cursor(m, 0);
    // click and hasClick are left alone, so Enter can repeat the click even after an abort.
    if (m->state != 0) {
        Efface(m);
        m->state = 0;
    }
}

void Nothing(NewFoncDraw*) {}

NewFoncDraw* Init(int nameId, int variant, void (*activate)(NewFoncDraw*))
{
    Object& m = sgFlood;
    m.Name = GetLocalString(nameId);
    m.CursorMode = 0;
    m.DrawsOnImage = 1;
    m.Event = EventFlood;
    m.FoncTicks = Nothing;
    m.EffaceDrawPreview = Efface;
    m.RefreshDrawPreview = Refresh;
    m.FoncRefreshHud = nullptr;
    m.FoncShutDown = Nothing;
    m.FoncActivate = activate;
    m.FoncInactivate = nullptr;
    m.FoncAbort = Abort;
    m.FoncEnter = Enter;
    m.variant = variant;
    // Choosing a mode drops a half-finished click or vector, but hasClick is not reset.
    m.state = 0;
    return &m;
}

} // namespace nShapeFlood16LOCAL

int FloodModeState()
{
    // Answers 0, 1, 2 or 4; no step uses 3.
    return nShapeFlood16LOCAL::sgFlood.state;
}

NewFoncDraw* InitNewFloodFill()
{
    using namespace nShapeFlood16LOCAL;
    // A lambda without captures converts to the plain function pointer that Init takes, so it can
    // hold no state of its own.
    return Init(23392, kFill, [](NewFoncDraw*) {
        Shape_FloodFill();
        InstallFloodTool();
    });
}

NewFoncDraw* InitNewFloodSelect()
{
    using namespace nShapeFlood16LOCAL;
    return Init(24584, kSelect, [](NewFoncDraw*) {
        Shape_Select_Flood();
        InstallSelectFloodTool();
    });
}

NewFoncDraw* InitNewMagicWandCut()
{
    using namespace nShapeFlood16LOCAL;
    return Init(23786, kWand, [](NewFoncDraw*) {
        Shape_CutMagicWand();
        InstallFloodBrushTool();
    });
}
