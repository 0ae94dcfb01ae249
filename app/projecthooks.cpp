/*
 * Connects the project model to the interface through one table of callbacks, which
 * InstallProjectHooks fills and hands over. A project gets its preview and playback controller in
 * ProjectCreated, is brought into the panels by ProjectChanged, and is taken down in two steps,
 * ProjectDeleting and then ProjectDeleted. The state these share is kept in the project itself, as
 * mProxy and mRemote, and several callbacks test them for null before they use them. The other
 * entries pass the model's requests on to the tools, layer panel, display, playback and
 * requesters.
 */
#include "app/projecthooks.h"

#include "app/displaypointer.h"
#include "app/effacefonction.h"
#include "app/messagemouse.h"
#include "app/mainbar.h"
#include "blend/toolcontext.h"
#include "core/functor.h"
#include "display/displaydata.h"
#include "display/generatedisplay.h"
#include "display/gridhud.h"
#include "display/gridsize.h"
#include "display/maxizoom.h"
#include "filterstack/gui/stackgui.h"
#include "keyframes/filter16.h"
#include "layerpanel/lpcurrentlayer.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lpselection.h"
#include "layerpanel/lpsound.h"
#include "layerpanel/paneldata.h"
#include "platform/quitflag.h"
#include "playback/moviesequence.h"
#include "playback/proxy.h"
#include "playback/proxylock.h"
#include "playback/remotecontrol.h"
#include "pluginhost/hudredraw.h"
#include "pluginhost/workarea.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"
#include "projectfile/filebrowser.h"
#include "projectfile/projecticon.h"
#include "requester/aievents.h"
#include "requester/poptool.h"
#include "requester/reqprojectchange.h"
#include "requester/textrequest.h"
#include "tools/toolsbin.h"
#include "tools/custombrush/paper.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/previewrefresh.h"
#include "tools/stencil.h"

#include "tools/tooldry.h"
#include "app/devicesetprefs.h"
#include "requester/aievents.h"
#include "requester/reqbroadcast.h"

namespace {

// A new project's preview (of the type of the project current when it was
// made), playback controller, panel data and ticks.
void ProjectCreated(cMultiProject* p, cMultiProject* current)
{
    // With no current project there is no type to take over, and the preview gets type 0.
    p->mProxy = AllocProxy(p, current ? ProxyType(current->mProxy) : 0);
    p->mRemote = new cRemoteControl(p);
    LPAllocPanelData(p);
    // ProjectDeleting takes these two callbacks off again by building the same functors from the
    // same project and methods. One added here needs its removal there, or it would be called on a
    // deleted project.
    AIRegisterTicks(cFunctor0(p, &cMultiProject::TicksCB));
    AIRegisterPostEvent(cFunctor0(p, &cMultiProject::HudCB));
}

// First step of the teardown: playback stops and the callbacks come off, but nothing is freed, so
// mRemote and mProxy can still be used until ProjectDeleted.
void ProjectDeleting(cMultiProject* p)
{
    if (p->mRemote)
        p->mRemote->StopAll();
    AIUnregisterTicks(cFunctor0(p, &cMultiProject::TicksCB));
    AIUnregisterPostEvent(cFunctor0(p, &cMultiProject::HudCB));
}

// Second step: releases the controller and the preview. Both pointers are cleared, so that the
// hooks which test them do nothing for this project from then on.
void ProjectDeleted(cMultiProject* p)
{
    if (p->mRemote)
        p->mRemote->AutoDelete();
    p->mRemote = nullptr;
    ProxyDelete(p->mProxy);
    p->mProxy = nullptr;
}

// The interface's share of making next current, in the order of the project
// change: the plug-ins' work area, the layer panel, playback, the tool context
// and the requesters; then the keyframed filters, the tool bin, the
// tool, the preview and the time button, the pointer, the effect stack panel
// and the grid panel.
void ProjectChanged(cMultiProject*, cMultiProject* next)
{
    ResetPlugInWorkArea();
    LPSetPanelData(next);
    // A project without a playback controller is still made current; only this step is left out.
    if (next->mRemote)
        next->mRemote->ActivateProject();
    FillDefaultToolContext(&HImage.ToolCtx);
    ReqProjectChange();
    Filter16_ImageChange(next->CurrentFrame());
    RedrawBrushBin();
    ToolDry(7);
    ProxyActivate(next->mProxy);
    MMBProxyChange(next, 0);
    // Left out once the quit flag is set.
    if (!Final)
        ReinitMouseCoord();
    next->LoadStack();
    RedrawGridSize();
}

// The running shape function's guides; one that paints only on an image that
// may be painted.
void ShapeRefreshHud(cMultiProject* project, cHudContext* hud)
{
    NewFoncDraw* mode = HImage.CurrentShape;
    // Nothing is drawn without a running shape that has a guide function, or for a project other
    // than the current one. On an image that may not be painted, a shape with DrawsOnImage set is
    // skipped, while one without it still shows its guides.
    if (!mode || !mode->FoncRefreshHud || project != cMultiProject::Current() ||
        (mode->DrawsOnImage && !project->CurrentImageIsEditable()))
        return;
    // A shape may bring its own tool context; otherwise it shares the one in HImage.
    ToolContext* context = mode->Context ? mode->Context : &HImage.ToolCtx;
    // The guide function gets its target through the context, so hud is put there for the call
    // alone. The old value must come back, as the context outlives this refresh and may be the
    // shared one.
    cHudContext* saved = context->Hud;
    context->Hud = hud;
    mode->FoncRefreshHud(mode);
    context->Hud = saved;
}

// Without a current effect stack panel nothing is written to the settings.
void StackExport(cFileConfig* settings)
{
    if (nFilterStack::cStackGUI* gui = nFilterStack::GetCurrentStackGUI())
        gui->Export(settings);
}

// Without a current effect stack panel the settings are left unread.
void StackImport(cFileConfig* settings)
{
    if (nFilterStack::cStackGUI* gui = nFilterStack::GetCurrentStackGUI())
        gui->Import(settings);
}

// path goes in as the browser's starting path and comes out as the chosen one; when Open returns
// false it keeps its value.
bool BrowseFile(cWString& path)
{
    cFileBrowser browser;
    browser.Path(path);
    if (!browser.Open(true))
        return false;
    path = browser.Path();
    return true;
}

} // namespace

// Fills the table in a local variable and hands it over at the end, so each entry has to be set
// before SetProjectHooks. The lambdas stand where a call needs a fixed argument, a converted
// result or a test for a null project.
void InstallProjectHooks()
{
    cProjectHooks h;
    h.projectCreated = ProjectCreated;
    h.projectDeleting = ProjectDeleting;
    h.projectDeleted = ProjectDeleted;
    h.projectChanged = ProjectChanged;
    h.aiActivateProject = AIActivateProject;

    h.toolDry = ToolDry;
    h.showPreserveMode = MainBarShowPreserveMode;
    h.refaitPapier = [] { RefaitPapier(); };
    h.effaceCurrentFonction = EffaceCurrentFonction;
    h.previewRefresh = PreviewRefresh;
    h.previewRefreshReset = PreviewRefreshReset;
    h.isStencilShown = IsStencilShown;
    h.changeStencilFlag = [](int on) { ChangeStencilFlag(on); };
    h.refreshStencilHud = RefreshStencilHud;
    h.shapeRefreshHud = ShapeRefreshHud;

    h.lpRedrawLayerChanged = LPRedrawLayerChanged;
    h.lpRedrawBGChanged = LPRedrawBGChanged;
    h.lpRedrawDModeChanged = LPRedrawDModeChanged;
    h.lpChangeCurrentLayer = [](cLayer* layer, int image, int mode) { LPChangeCurrentLayer(layer, image, mode); };
    h.lpGetImageSelection = LPGetImageSelection;
    h.printLayerName = PrintLayerName;
    h.lpFastLoadSound = LPFastLoadSound;
    h.lpFastFreeSound = LPFastFreeSound;
    h.returnLSel = [] { return ReturnLSel() != 0; };
    h.lpFreePanelData = LPFreePanelData;

    h.openMultiMaxiZoom = [] { OpenMultiMaxiZoom(); };
    h.duGenerateDisplay = DUGenerateDisplay;
    h.duNeedStencilSelection = DUNeedStencilSelection;
    h.refreshGridHud = RefreshGridHud;
    h.hGetDisplayData = HGetDisplayData;
    h.hGetPixelDisplay = HGetPixelDisplay;
    h.duMakeDisplayImageToBlock = [](RGBABlock* block, cMultiProject* project, int frame, int flags) {
        DUMakeDisplayImageToBlock(block, project, frame, flags);
    };
    h.hostPointerWrap = Host_PointerWrap;
    h.hostDraw = Host_Draw;

    // Does nothing for a null project, nor for one whose controller is not made yet or already
    // released.
    h.remoteStopAll = [](cMultiProject* p) {
        if (p && p->mRemote)
            p->mRemote->StopAll();
    };
    h.remoteImageChange = [](cMultiProject* p) {
        if (p && p->mRemote)
            p->mRemote->ImageChange();
    };
    h.proxyTouch = [](cMultiProject* p) {
        if (p && p->mProxy)
            p->mProxy->Change(0, 0);
    };
    // A null project is passed on as a null preview here, as in the range, inactivate and lock
    // entries below.
    h.proxyChange = [](cMultiProject* p) { ProxyChange(p ? p->mProxy : nullptr); };
    h.proxyChangeRange = [](cMultiProject* p, int first, int last) {
        ProxyChange(p ? p->mProxy : nullptr, first, last);
    };
    h.proxyInactivate = [](cMultiProject* p) { ProxyInactivate(p ? p->mProxy : nullptr); };
    h.proxyLockChange = [](cMultiProject* p) { ProxyLockChange(p ? p->mProxy : nullptr); };
    h.proxyUnlockChange = [](cMultiProject* p) { ProxyUnlockChange(p ? p->mProxy : nullptr); };
    h.proxyRemake = [](cMultiProject* p, int type) {
        // A negative type keeps the present one, which has to be read before the preview is
        // deleted: -1 on a preview of type 2 makes a new one of type 2, while 0 makes one of type
        // 0. The new preview is another object, so a copy of the old mProxy pointer is no longer
        // valid.
        const int t = type < 0 ? ProxyType(p->mProxy) : type;
        ProxyDelete(p->mProxy);
        p->mProxy = AllocProxy(p, t);
    };
    h.openMovieSource = OpenMovieSource;

    h.stackExport = StackExport;
    h.stackImport = StackImport;
    h.filter16ImageChange = Filter16_ImageChange;
    h.pluginsRedrawHud = PluginsRedrawHud;

    h.hTextRequest = HTextRequest;
    h.allocPopTool = AllocPopTool;
    h.popToolAddLine = [](PopTool* pop, char const* text, int id, int marked, char const* key) {
        PopToolAddLine(pop, text, id, marked, key);
    };
    h.popToolGetPop = PopToolGetPop;
    h.freePopTool = FreePopTool;
    h.aiOpenPopup = AIOpenPopup;
    h.browseFile = BrowseFile;
    h.faitProjectIcon = FaitProjectIcon;
    h.aiVideoChange = [](int device, int input, int mode) { AIVideoChange(device, input, mode); };
    h.videoDeviceProjectChange = VideoDevice_ProjectChange_Panel;
    h.aiRegisterPostEvent = AIRegisterPostEvent;
    h.aiUnregisterPostEvent = AIUnregisterPostEvent;
    SetProjectHooks(h);
}
