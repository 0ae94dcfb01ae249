// The stack preview on the canvas: a temporary shape mode whose callbacks
// reach the panel and, through it, the installed handle context (the selected
// filter's, or one a widget lends for a while); the screen-refresh hook that
// turns every full redraw of the project into a preview.
#include "blend/toolcontext.h"
#include "core/localstring.h"
#include "filterstack/filter.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/meta/metacontext.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/previewsettings.h"
#include "filterstack/stack.h"
#include "platform/quitflag.h"
#include "playback/remotecontrol.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/refreshscreen.h"
#include "requester/aibuttoncalls.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/shapeactivate.h"

namespace nFilterStack {

NewFoncDraw sgMetaPreview;

namespace {

void RefreshPreviewHud()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshHud();
}

// A handle context that draws learns the record's drawing context first.
void AttachDrawing(cMetaContext* context, NewFoncDraw* record)
{
    if (auto* hud = dynamic_cast<cMetaHudContext*>(context))
        hud->DrawingContext(record ? record->Context : nullptr);
}

} // namespace

// ---- switching

void cStackGUI::Preview(bool on)
{
    if (on == mPreview)
        return;
    mPreview = on;
    if (mReq)
        AIChangeCheckBox(mReq, kPreview, on ? 1 : 0);
    cRemoteControl::ForceScrubbPlay(on);
    if (on) {
        sgMetaPreview = NewFoncDraw();
        sgMetaPreview.Name = GetLocalString(25780);
        sgMetaPreview.CursorMode = mMeta ? mMeta->Cursor() : 0;
        sgMetaPreview.Event = MoveEventFunc;
        sgMetaPreview.FoncTicks = TicksFunc;
        sgMetaPreview.EffaceDrawPreview = ClearPreviewFunc;
        sgMetaPreview.RefreshDrawPreview = RefreshPreviewFunc;
        sgMetaPreview.FoncRefreshHud = RefreshHudFunc;
        sgMetaPreview.FoncShutDown = ShutDownFunc;
        sgMetaPreview.FoncActivate = ActivateFunc;
        sgMetaPreview.FoncInactivate = InactivateFunc;
        sgMetaPreview.FoncAbort = AbortFunc;
        sgMetaPreview.FoncEnter = EnterFunc;
        if (mSelected)
            InstallMeta(mSelected->Filter()->InstallMeta());
        InstallMetaFoncDraw(&sgMetaPreview);
        RefreshScreenFonc = PleaseRefreshPreview;
        return;
    }
    if (mAltMeta)
        UninstallAltMeta(mMeta);
    if (mMeta)
        InstallMeta(nullptr);
    RemovePreviewMode();
}

void cStackGUI::RemovePreviewMode()
{
    // The blocks kept for the next preview go with the preview.
    if (mStack)
        mStack->ReleaseWorkBlocks();
    InstallMetaFoncDraw(nullptr);
    // A mode that was not set over another one is not ended by the manager:
    // the canvas would stay the stack's with the switch off. The tool's own
    // free-hand mode takes over (shutting the record down on its way).
    if (HImage.CurrentShape == &sgMetaPreview)
        Shape_Activate_FreeHand();
    // The project must still stop showing the preview.
    if (RefreshScreenFonc == PleaseRefreshPreview) {
        RefreshScreenFonc = nullptr;
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshDisplay();
    }
}

void cStackGUI::InstallMeta(cMetaContext* context)
{
    cMetaContext* old = mMeta;
    bool oldStarted = true;
    if (mAltMeta) {
        // The lent context goes back to its owner; the filter's own one,
        // stopped while it was set aside, is deleted.
        cMetaContext* lent = mMeta;
        old = mSavedMeta;
        oldStarted = false;
        mMeta = nullptr;
        mSavedMeta = nullptr;
        mAltMeta = false;
        if (lent)
            lent->MetaStop();
    }
    mMeta = nullptr;
    if (old) {
        if (oldStarted)
            old->MetaStop();
        delete old;
    }
    mMeta = context;
    sgMetaPreview.CursorMode = mMeta ? mMeta->Cursor() : 0;
    if (mMeta) {
        AttachDrawing(mMeta, &sgMetaPreview);
        mMeta->MetaStart();
    }
    RefreshPreviewHud();
}

void cStackGUI::InstallAltMeta(cMetaContext* context)
{
    if (mAltMeta && mMeta)
        mMeta->MetaAbort(); // may give itself back, and be deleted by its owner
    if (!mAltMeta && mMeta) {
        mMeta->MetaStop();
        mSavedMeta = mMeta;
    }
    mAltMeta = true;
    mMeta = context;
    sgMetaPreview.CursorMode = context ? context->Cursor() : 0;
    if (context) {
        AttachDrawing(context, &sgMetaPreview);
        context->MetaStart();
    }
    RefreshPreviewHud();
}

void cStackGUI::UninstallAltMeta(cMetaContext* context)
{
    if (!context || !mAltMeta || context != mMeta)
        return;
    // Out first: a stop that takes the context back again finds nothing to do.
    mMeta = nullptr;
    context->MetaStop(); // the owner may delete it here
    mMeta = mSavedMeta;
    mSavedMeta = nullptr;
    mAltMeta = false;
    sgMetaPreview.CursorMode = mMeta ? mMeta->Cursor() : 0;
    if (mMeta) {
        AttachDrawing(mMeta, &sgMetaPreview);
        mMeta->MetaStart();
    }
    RefreshPreviewHud();
}

void cStackGUI::HideHud(bool hide)
{
    if (hide == nFilterStack::HideHud())
        return;
    nFilterStack::HideHud(hide);
    if (mReq)
        AIChangeCheckBox(mReq, kHideHandles, nFilterStack::HideHud() ? 1 : 0);
    RefreshPreviewHud();
}

void cStackGUI::RedrawPreview()
{
    mPreviewDirty = true;
    if (auto* hud = dynamic_cast<cMetaHudContext*>(mMeta))
        hud->DrawAll();
}

// ---- the panel's halves of the callbacks

void cStackGUI::MetaShutDown(NewFoncDraw* record)
{
    // The program leaving takes the canvas back from the preview; the user did not switch it off.
    mPreviewAtQuit = mPreviewAtQuit || (mPreview && QuitCertain());
    mPreview = false;
    if (mStack)
        mStack->ReleaseWorkBlocks();
    if (RefreshScreenFonc == PleaseRefreshPreview) {
        RefreshScreenFonc = nullptr;
        if (cMultiProject* project = cMultiProject::Current())
            project->RefreshDisplay();
    }
    if (mReq)
        AIChangeCheckBox(mReq, kPreview, 0);
    cRemoteControl::ForceScrubbPlay(false);
    // A lent context goes back to its owner, whether or not the filter had one.
    if (mAltMeta)
        UninstallAltMeta(mMeta);
    if (mMeta) {
        AttachDrawing(mMeta, record);
        mMeta->MetaShutDown();
    }
}

void cStackGUI::MetaActivate(NewFoncDraw* record)
{
    DrawPreview(record, 0, 0, record && record->Context ? record->Context->Width : 0,
                record && record->Context ? record->Context->Height : 0);
    if (mMeta) {
        AttachDrawing(mMeta, record);
        mMeta->MetaActivate();
    }
}

void cStackGUI::MetaTicks(NewFoncDraw* record)
{
    if (mPreviewDirty)
        DrawPreview(record, 0, 0, record && record->Context ? record->Context->Width : 0,
                    record && record->Context ? record->Context->Height : 0);
    if (mMeta) {
        AttachDrawing(mMeta, record);
        mMeta->MetaTicks();
    }
}

// ---- the record's callbacks

namespace {

// The installed context, attached to the record's drawing context.
cMetaContext* InstalledAttached(cStackGUI* panel, NewFoncDraw* record)
{
    cMetaContext* context = panel->InstalledMeta();
    AttachDrawing(context, record);
    return context;
}

} // namespace

void ShutDownFunc(NewFoncDraw* record)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->MetaShutDown(record);
}

void MoveEventFunc(NewFoncDraw* record, cPointDevice* device)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->MetaMoveEvent(record, device);
}

void RefreshHudFunc(NewFoncDraw* record)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->MetaRefreshHud(record);
}

void ActivateFunc(NewFoncDraw* record)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->MetaActivate(record);
}

void TicksFunc(NewFoncDraw* record)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->MetaTicks(record);
}

void ClearPreviewFunc(NewFoncDraw* record)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        if (cMetaContext* context = InstalledAttached(panel, record))
            context->MetaClearPreview();
}

void AbortFunc(NewFoncDraw* record)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        if (cMetaContext* context = InstalledAttached(panel, record))
            context->MetaAbort();
}

void EnterFunc(NewFoncDraw* record)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        if (cMetaContext* context = InstalledAttached(panel, record))
            context->MetaEnter();
}

void InactivateFunc(NewFoncDraw* record)
{
    cStackGUI* panel = GetCurrentStackGUI();
    if (!panel)
        return;
    if (RefreshScreenFonc == PleaseRefreshPreview)
        RefreshScreenFonc = nullptr;
    if (cMetaContext* context = InstalledAttached(panel, record))
        context->MetaInactivate();
}

void RefreshPreviewFunc(NewFoncDraw* record, int x, int y, int w, int h)
{
    cStackGUI* panel = GetCurrentStackGUI();
    if (!panel)
        return;
    panel->DrawPreview(record, x, y, w, h);
    if (cMetaContext* context = InstalledAttached(panel, record))
        context->MetaRefreshPreview(x, y, w, h);
}

void PleaseRefreshPreview(int x, int y, int w, int h)
{
    if (cStackGUI* panel = GetCurrentStackGUI())
        panel->DrawPreview(&sgMetaPreview, x, y, w, h);
}

} // namespace nFilterStack
