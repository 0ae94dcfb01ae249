/*
 * Lays a temporary shape mode over the user's and later puts the user's back; the interactive
 * resize is one such mode. Callbacks are wrapped in a heap record whose header is an ordinary
 * shape mode, and the header's functions pass each call on to them. InstallMetaFoncDraw makes that
 * header HImage.CurrentShape and keeps the user's mode in HImage.SetAsideShape, which holds one
 * mode at most. Shutting the temporary mode down runs its close callback and frees the record. The
 * resize keeps its state in variables of this file, so one can run at a time.
 */
#include "tools/metafonction.h"

#include "blend/toolcontext.h"
#include "display/screenmarks.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "tools/axislock.h"
#include "tools/mainpanel.h"
#include "tools/newfoncdraw.h"
#include "tools/tooldry.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The header must stay the first member: AsMeta casts a pointer to it into a pointer to the whole
// record.
struct MetaFonc {
    NewFoncDraw header;
    int (*MetaEvent)();
    void (*MetaClose)();
    void (*MetaEnter)();
    void (*MetaHud)(cHudContext*);
};

// The dry argument FaitMetaFonctionEx passes on when it installs a mode; FaitMetaFonctionNoDry
// lowers it for one call.
bool sgDry = true;

void RefreshHud()
{
    if (cMultiProject* p = HImage.ToolCtx.Project)
        p->RefreshHud();
}

MetaFonc* AsMeta(NewFoncDraw* mode);

void FoncEvent(NewFoncDraw* mode, cPointDevice*)
{
    // The callback may end the meta function and so free m, hence nothing touches the record after
    // it. It is not tested for null because FaitMetaFonctionEx refuses a null event.
    if (MetaFonc* m = AsMeta(mode))
        m->MetaEvent();
}

void FoncShutDownMeta(NewFoncDraw* mode)
{
    MetaFonc* m = AsMeta(mode);
    if (!m)
        return;
    // Runs before the pointers are cleared, so the close callback still finds its mode installed.
    if (m->MetaClose)
        m->MetaClose();
    // Nothing is left pointing at the record.
    if (HImage.CurrentShape == mode)
        HImage.CurrentShape = nullptr;
    if (HImage.SetAsideShape == mode)
        HImage.SetAsideShape = nullptr;
    delete m;
}

void FoncHud(NewFoncDraw* mode)
{
    MetaFonc* m = AsMeta(mode);
    if (m && m->MetaHud && mode->Context && mode->Context->Hud)
        m->MetaHud(mode->Context->Hud);
}

void FoncEnterMeta(NewFoncDraw* mode)
{
    if (MetaFonc* m = AsMeta(mode); m && m->MetaEnter)
        m->MetaEnter();
}

void FoncAbortMeta(NewFoncDraw*)
{
    InstallMetaFoncDraw(nullptr);
}

void Nothing(NewFoncDraw*) {}
void NothingRect(NewFoncDraw*, int, int, int, int) {}

// The Event pointer serves as the type tag: FoncEvent is local to this file and is set on the
// records made here. Any other mode gives null.
MetaFonc* AsMeta(NewFoncDraw* mode)
{
    return mode && mode->Event == FoncEvent ? reinterpret_cast<MetaFonc*>(mode) : nullptr;
}

// The interactive resize.
double DownX = 0, DownY = 0, ORadius = 0, MinSize = 0, MaxSize = 0;
// 0 while waiting for the press, 1 once the press has fixed the centre.
int GPhase = 0;
void (*MetaResizeTool)(void*, double) = nullptr;
void* MetaResizeData = nullptr;

// Works at the present DownX and DownY, so the mark must be hidden before they change and shown
// again after.
void Mark(bool show)
{
    const int x = int(DownX), y = int(DownY);
    if (show)
        HXEorScreen(x, y);
    else
        HXRefreshScreen(x, y);
}

// As with the mark, the old circle is removed with draw 0 before ORadius changes.
void Circle(unsigned long draw)
{
    MultiProject_PreviewEllipse(DownX, DownY, ORadius, ORadius, 0, draw);
}

void Resize()
{
    if (MetaResizeTool)
        MetaResizeTool(MetaResizeData, ORadius);
}

int AddMetaSize()
{
    cPointDevice* dev = &HImage.device;
    TestLockAxePDev(dev);
    // Tested first, so this button ends the resize even with another held. The radius last passed
    // to the tool stands.
    if (dev->Buttons & 2u) {
        CloseMetaFonctionNoDry();
        return 0;
    }
    if (dev->Buttons & 5u) {
        // The first event with the button down only fixes the centre; the radius changes from the
        // next one on.
        if (GPhase == 0) {
            Mark(false);
            DownX = dev->X, DownY = dev->Y;
            Mark(true);
            GPhase = 1;
        } else {
            Mark(false);
            Circle(0);
            ORadius = std::hypot(dev->X - DownX, dev->Y - DownY);
            // With the centre at 100, 100 and the pointer at 130, 140 the radius is 50; a MaxSize
            // of 40 makes it 40.
            ORadius = std::max(std::min(ORadius, MaxSize), MinSize);
            Resize();
            Circle(1);
        }
        return 0;
    }
    if (GPhase == 0) {
        Mark(false);
        DownX = dev->X, DownY = dev->Y;
        Mark(true);
    } else {
        // The button was released after a drag: the last radius is applied once more, and closing
        // then runs QuitMetaSize.
        Circle(0);
        Resize();
        CloseMetaFonctionNoDry();
    }
    return 0;
}

void QuitMetaSize()
{
    Mark(false);
    Circle(0);
}

} // namespace

void InstallMetaFoncDraw(NewFoncDraw* mode, bool dry)
{
    ToolContext* ctx = &HImage.ToolCtx;
    // The tool is dried before anything is swapped, while the old shape is still current.
    if (dry)
        ToolDry(0);
    if (mode) {
        Shape_HideSelected();
        if (NewFoncDraw* current = HImage.CurrentShape) {
            if (current->EffaceDrawPreview)
                current->EffaceDrawPreview(current);
            if (ctx->ClearPreviewCB)
                ctx->ClearPreviewCB(ctx);
            // A mode already set aside means the current one is itself temporary: it is shut down,
            // and the user's mode stays set aside. Otherwise the current one is the user's, to be
            // inactivated and kept.
            if (HImage.SetAsideShape) {
                if (current->FoncShutDown)
                    current->FoncShutDown(current);
            } else {
                if (current->FoncInactivate)
                    current->FoncInactivate(current);
                HImage.SetAsideShape = current;
            }
        }
        MultiProject_PreviewClear();
        HImage.CurrentShape = mode;
        // Context and tool are filled in before the activation, which may use them.
        mode->Context = ctx;
        ctx->Tool = HImage.CurrentTool;
        if (mode->FoncActivate)
            mode->FoncActivate(mode);
        RefreshHud();
        return;
    }
    if (NewFoncDraw* aside = HImage.SetAsideShape) {
        NewFoncDraw* temporary = HImage.CurrentShape;
        if (temporary) {
            if (temporary->EffaceDrawPreview)
                temporary->EffaceDrawPreview(temporary);
            // For a meta function this frees the record, so temporary must not be used below.
            if (temporary->FoncShutDown)
                temporary->FoncShutDown(temporary);
        }
        MultiProject_PreviewClear();
        HImage.CurrentShape = aside;
        aside->Context = ctx;
        ctx->Tool = HImage.CurrentTool;
        // The button and its variant come back first: the shape's activation
        // marks its button again, which forgets what was set aside.
        Shape_ShowSelected();
        if (aside->FoncActivate)
            aside->FoncActivate(aside);
        RefreshHud();
        // Cleared last, so the mode still counts as set aside during its own activation and the
        // HUD refresh.
        HImage.SetAsideShape = nullptr;
        return;
    }
    // With nothing set aside the current shape stays as it is and only the panel button is brought
    // back.
    Shape_ShowSelected();
}

void FaitMetaFonctionEx(int (*event)(), void (*close)(), void (*enter)(), void (*hud)(cHudContext*))
{
    if (!event || !close) {
        InstallMetaFoncDraw(nullptr, true);
        return;
    }
    MetaFonc* m = new (std::nothrow) MetaFonc{};
    // When memory runs out the current shape simply stays.
    if (!m)
        return;
    NewFoncDraw& h = m->header;
    h.Name = "meta function";
    h.Event = FoncEvent;
    h.FoncTicks = nullptr;
    h.EffaceDrawPreview = Nothing;
    h.RefreshDrawPreview = NothingRect;
    h.FoncRefreshHud = FoncHud;
    h.FoncShutDown = FoncShutDownMeta;
    h.FoncAbort = FoncAbortMeta;
    h.FoncEnter = FoncEnterMeta;
    m->MetaEvent = event;
    m->MetaClose = close;
    m->MetaEnter = enter;
    m->MetaHud = hud;
    // The installed mode now owns the record; FoncShutDownMeta deletes it.
    InstallMetaFoncDraw(&h, sgDry);
}

void FaitMetaFonction(int (*event)(), void (*close)())
{
    FaitMetaFonctionEx(event, close, nullptr, nullptr);
}

void FaitMetaFonctionNoDry(int (*event)(), void (*close)())
{
    const bool keep = sgDry;
    // The former value is put back afterwards, not plain true, so nested calls keep the outer
    // setting.
    sgDry = false;
    FaitMetaFonctionEx(event, close, nullptr, nullptr);
    sgDry = keep;
}

void CloseMetaFonction()
{
    InstallMetaFoncDraw(nullptr, true);
}

void CloseMetaFonctionNoDry()
{
    InstallMetaFoncDraw(nullptr, false);
}

int (*GetMeta())()
{
    MetaFonc* m = AsMeta(HImage.CurrentShape);
    return m ? m->MetaEvent : nullptr;
}

void SetToolMetaSize(void (*resize)(void*, double), void* data, double min, double max, double radius)
{
    // A request during a running resize is ignored, so the drag keeps its tool, limits and radius.
    if (GetMeta() == AddMetaSize)
        return;
    GPhase = 0;
    DownX = HImage.device.X;
    DownY = HImage.device.Y;
    ORadius = radius;
    FaitMetaFonctionNoDry(AddMetaSize, QuitMetaSize);
    // These may follow the start because only AddMetaSize reads them, when a pointer event
    // arrives.
    MetaResizeTool = resize;
    MetaResizeData = data;
    MinSize = min;
    MaxSize = max;
}
