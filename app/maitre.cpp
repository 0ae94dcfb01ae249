#include "app/maitre.h"

#include "app/mainprefs.h"
#include "app/prefs.h"
#include "app/prendmessages.h"
#include "app/quitpanel.h"
#include "app/screenbuffer.h"
#include "app/startfiles.h"
#include "app/startupscreen.h"
#include "app/startupscript.h"
#include "app/tabletid.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "display/maxizoom.h"
#include "display/pointerview.h"
#include "display/zoomcommands.h"
#include "formats/getsize.h"
#include "formats/loadimage.h"
#include "platform/intuimessage.h"
#include "platform/mousechange.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "platform/stopflags.h"
#include "platform/waketime.h"
#include "playback/proxycontrol.h"
#include "project/himage.h"
#include "project/imagecachecontrol.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/projectdisplay.h"
#include "project/puredraw.h"
#include "project/sparechange.h"
#include "projectfile/loadproject.h"
#include "projectfile/printerpreview.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"
#include "requester/aievents.h"
#include "requester/contact.h"
#include "requester/depthshow.h"
#include "requester/drawhmenu.h"
#include "requester/gaugelock.h"
#include "requester/gerehmenudown.h"
#include "requester/helpbubble.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/menulookup.h"
#include "requester/openedpanels.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"
#include "requester/reqprojectchange.h"
#include "requester/textfieldclose.h"
#include "requester/waitmove.h"
#include "requester/workgauge.h"
#include "tools/brushes/apen.h"
#include "tools/brushes/colorhisto.h"
#include "tools/coordpanel.h"
#include "tools/fillcontext.h"
#include "tools/previewrefresh.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/tooldry.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include "app/videodevices.h"
#include "project/displaydevices.h"
#include "project/externaldisplay.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int LockWorkMessage = 0;

PrevProc PrevProcs[] = {
    {MultiProject_RefreshChange, -1},
    {UpdatePreviewNewPrinter, -1},
    {nullptr, 0},
};

namespace {

constexpr double kBubbleDelay = 0.45;
constexpr double kPreviewDelay = 0.5;
constexpr double kProxyDelay = 5.0;

// The current project's change counter at the last full run of the preview table.
int PreviewUndo = -1;

// The gadget under the pointer that a bubble would be for: its requester and
// unique id (0 when no gadget).
struct BubbleTarget {
    bool known = false;
    HReq* req = nullptr;
    int id = 0;
};
BubbleTarget sgTarget;
// The requester and gadget id of the open bubble.
HReq* sgBubbleReq = nullptr;
int sgBubbleId = 0;

bool ButtonHeld()
{
    return BoutonG || BoutonD;
}

// The pointer in a requester's coordinates.
void MapToReq(HReq* req, int* x, int* y)
{
    *x = ReelX - req->left;
    *y = ReelY - req->top;
    if (req->coordinatesFunction)
        req->coordinatesFunction(req, ReelX, ReelY, x, y);
}

HMenu* GadgetAt(HReq* req, int x, int y)
{
    return req->findMenuFunction ? req->findMenuFunction(req, x, y) : TrouveMenuReq(x, y, req);
}

// The requester and gadget under the pointer as a bubble target.
BubbleTarget TargetUnderPointer()
{
    BubbleTarget target;
    target.known = true;
    target.req = TestContactWindow(ReelX, ReelY);
    if (target.req) {
        int x, y;
        MapToReq(target.req, &x, &y);
        if (HMenu* g = GadgetAt(target.req, x, y))
            target.id = g->uniqueId;
    }
    return target;
}

// Closes the open bubble and forgets what it was for.
void CloseMainBubble()
{
    CloseBubble();
    sgBubbleReq = nullptr;
    sgBubbleId = 0;
}

// Opens the bubble of the target's gadget at the pointer.
void OpenBubble(BubbleTarget const& target)
{
    if (!target.req || !target.id || !IsValidReq(target.req))
        return;
    HMenu* g = ReqFindUniqueID(target.req, target.id);
    if (!g)
        return;
    sgBubble = FaitBubble(target.req, g);
    if (sgBubble) {
        sgBubbleReq = target.req;
        sgBubbleId = target.id;
        sgBubble_x = ReelX;
        sgBubble_y = ReelY;
    }
}

// Step 3 for a batch of pointer moves only: true when the batch is to be
// handled, false when the idle wait goes on.
bool PointerMoved()
{
    sgTarget = TargetUnderPointer();
    if (!sgBubble)
        return true;
    if (sgTarget.req == sgBubbleReq && sgTarget.id == sgBubbleId) {
        const int dx = ReelX - sgBubble_x;
        const int dy = ReelY - sgBubble_y;
        if (dx * dx + dy * dy <= 400)
            return false;
        CloseMainBubble();
        return true;
    }
    if (sgTarget.id == 0 || sgTarget.id == sgBubbleId) {
        CloseMainBubble();
        return true;
    }
    CloseMainBubble();
    OpenBubble(sgTarget);
    return false;
}

// Runs the preview procedures whose last seen counter differs from the current
// project's; false as soon as a poll brings input.
bool RunPreviewProcs(int poll)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || project->mChangeCount == PreviewUndo)
        return true;
    const int counter = project->mChangeCount;
    for (PrevProc* p = PrevProcs; p->proc; ++p) {
        if (p->last == counter)
            continue;
        ++LockWorkMessage;
        p->proc();
        --LockWorkMessage;
        p->last = counter;
        if (PrendMessages(poll) != 0)
            return false;
    }
    PreviewUndo = counter;
    return true;
}

// Whether the preview procedures have a change of the current project to see.
bool PreviewPending()
{
    cMultiProject* project = cMultiProject::Current();
    return project && project->mChangeCount != PreviewUndo;
}

// The idle wait without a button held: true when a batch is to be handled,
// false to poll again. The first wait is short: the ticks then see what the
// input changed. After that each pass asks for the time its work is next due
// (platform/waketime.h) and the wait lasts until then or until input comes.
bool IdleWait(int poll)
{
    const double t0 = fCurrentTime();
    bool first = true;
    // The proxy built all it had to in this wait.
    bool proxyDone = false;
    for (;;) {
        if (Final || NeedConfirmQuit() || AIWait(first ? kWaitBriefly : kWaitForDue))
            return false;
        first = false;
        double t = fCurrentTime();
        if (!sgTarget.known)
            sgTarget = TargetUnderPointer();
        if (sgTarget.id != 0 && !sgBubble) {
            if (t > t0 + kBubbleDelay) {
                OpenBubble(sgTarget);
                t = fCurrentTime();
                if (PrendMessages(poll) != 0)
                    return true;
            } else {
                WakeAt(t0 + kBubbleDelay);
            }
        }
        if (t > t0 + kPreviewDelay) {
            if (!RunPreviewProcs(poll))
                return true;
            t = fCurrentTime();
            if (PrendMessages(poll) != 0)
                return true;
        } else if (PreviewPending()) {
            WakeAt(t0 + kPreviewDelay);
        }
        cPPreview* const proxy = CurrentProjectPreview();
        if (t > t0 + kProxyDelay) {
            // One step at a time, input seen between: the next pass goes on at once.
            if (!proxyDone && ProxyRender(proxy) == 0)
                WakeAt(t);
            else
                proxyDone = true;
        } else if (ProxyType(proxy) == 2) {
            WakeAt(t0 + kProxyDelay);
        }
        RefreshFoncTime();
        if (PrendMessages(poll) != 0)
            return true;
    }
}

// Steps 3 and 4 of a pass: returns when a batch is to be handled.
void CollectInput(int poll, bool held)
{
    for (;;) {
        const int result = PrendMessages(poll);
        // A quit request is handled like input, also one that came before the
        // loop began (its wake message was taken with the queued input).
        if (result > 0 || Final || NeedConfirmQuit())
            return;
        stop = 0;
        if (result == -1 && PointerMoved())
            return;
        if (held) {
            AIWait(0);
            continue;
        }
        if (IdleWait(poll))
            return;
    }
}

// Waits until both buttons are up.
void WaitButtonsUp()
{
    while (ButtonHeld() && !Final)
        WaitMove(1);
}

void HandlePress()
{
    HReq* req = TestContactWindow(ReelX, ReelY);
    if (!req) {
        if (HImage.activeMenu && HImage.activeReq)
            CloseTMenu(HImage.activeMenu, HImage.activeReq, 0);
        HImage.currentReq = nullptr;
        WaitButtonsUp();
        return;
    }
    const int reqId = req->id;
    const bool left = NewBoutonG != 0;
    int x, y;
    MapToReq(req, &x, &y);
    req->MouseButtonDown(x, y);
    if (!IsValidReq(req, reqId))
        return;
    if (HMenu* g = GadgetAt(req, x, y)) {
        GereHMenuDown(req, g, left ? 1 : 2);
        return;
    }
    if (HImage.activeMenu && HImage.activeReq)
        CloseTMenu(HImage.activeMenu, HImage.activeReq, 0);
    if (IsValidReq(req, reqId) && req->backgroundFunction && req->backgroundFunction(req, x, y) == 0 && left &&
        IsValidReq(req, reqId)) {
        HWindowToFrontEx(req, 0);
        // A panel that took the press as a drag has seen the button go up:
        // waiting for another release would take the next click.
        while (!Final && BoutonG && AttendBouton() != kWaitLeftUp) {
        }
    }
}

void SetPointerShape()
{
    HReq* req = TestContactWindow(ReelX, ReelY);
    if (req) {
        int x, y;
        MapToReq(req, &x, &y);
        HMenu* g = GadgetAt(req, x, y);
        if (!g || g->id >= 0) {
            MouseChange(req->mouseShapeFunction ? req->mouseShapeFunction(req, x, y) : req->mouseShape);
            return;
        }
    }
    MouseChange(0);
}

// Step 5 of a pass.
void HandleBatchStep()
{
    CloseMainBubble();
    if (Pression < 0)
        Pression = 255;
    ProxyStop(CurrentProjectPreview());
    if (!HImage.userLock) {
        if (NewBoutonG || NewBoutonD) {
            HandlePress();
        } else {
            if (!ButtonHeld())
                SetPointerShape();
            if (!HImage.currentReq || !ButtonHeld())
                trace();
        }
    }
    if (NeedConfirmQuit() && !Final)
        OpenQuitPanel();
    if (!ButtonHeld())
        ResetGaugeLocking();
}

// The three integers of a "color" key, each held to 0..255; false when the
// text does not start with three integers.
bool ReadColour(char const* text, int* r, int* g, int* b)
{
    return std::sscanf(text, "%d %d %d", r, g, b) == 3;
}

// A tablet pen other than the last one came in: its own tool comes back.
void SwitchTabletTool(cPointDevice const& device)
{
    SaveTabletID();
    const int old = CurrentTabletID;
    CurrentTabletType = device.Kind;
    CurrentTabletID = device.Device;
    char section[64];
    std::snprintf(section, sizeof section, "[ToolID %d %d]", CurrentTabletType, CurrentTabletID);
    const cWString name(section, cWString::eUTF8);
    char text[256];
    LoadPrefString(name, L"tooltype", text, L"-1", sizeof text);
    const int type = std::atoi(text);
    if (type == -1) {
        if (old != -1)
            HWarn(GetLocalString(2005));
        return;
    }
    if (old == -1 || shift || ctrl)
        return;
    ChangeToolType(type, 0);
    LoadPrefString(name, L"color", text, L"", sizeof text);
    int r, g, b;
    if (ReadColour(text, &r, &g, &b)) {
        auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
        HSetAPen(nPixel::Make(255, clamp(r), clamp(g), clamp(b)));
    }
    if (NewTool* tool = HImage.CurrentTool; tool && tool->LoadParam)
        tool->LoadParam(tool, nullptr, section);
    ChangeToolType(type, 2);
    ToolDry(0);
}

// Loads the start files; answers how many loaded.
int LoadStartFiles()
{
    const cMBString list(sgImageStart, cWString::eUTF8);
    const std::vector<std::string> files = SplitStartFiles(list.Chars());
    const int count = int(files.size());
    const bool gauge = count >= 2;
    if (gauge) {
        WorkOn(GetLocalString(2736));
        LockGauge();
    }
    int loaded = 0;
    for (int i = 0; i < count; ++i) {
        const std::string& name = files[std::size_t(i)];
        StartupScreen_Text(cWString(L"File: ") + cWString(name.c_str(), cWString::eUTF8));
        int w, h;
        if (GetSize(name.c_str(), &w, &h) != -1 && LoadProject(name.c_str()))
            ++loaded;
        if (gauge) {
            UnlockGauge();
            if (TraceWork(i + 1, count)) {
                LockGauge();
                break;
            }
        }
    }
    if (gauge) {
        UnlockGauge();
        WorkOff();
    }
    return loaded;
}

void LoadStartSpare()
{
    if (sgImageStartSwap.IsEmpty())
        return;
    RGBABlock* spare = AllocBlock(HImage.width, HImage.height);
    if (!spare) {
        WarnMemoryRefused(BlockBytes(HImage.width, HImage.height), HImage.width, HImage.height);
        return;
    }
    if (HImage.spare)
        rgbablock_free(HImage.spare);
    HImage.spare = spare;
    HImage.ToolCtx.Spare = spare;
    spare->Fill(BPen);
    const cMBString path(sgImageStartSwap, cWString::eUTF8);
    // A start picture the load refuses (said once) leaves the spare page filled.
    (void)GereLoad2(path.Chars(), spare, -1);
    MultiProject_SpareChange();
}

// Before the loop: the start files, the display, the spare page and the
// start-up script.
void StartUp()
{
    while (IntuiMessage* message = AIGetMsg(0)) {
        if (message->Class == kMsgDroppedFiles) {
            std::free(message->FileList);
            message->FileList = nullptr;
        }
        AIReplyMsg(message);
    }
    cMultiProject* first = cMultiProject::Current();
    const int firstId = first ? first->mID : 0;

    const int loaded = LoadStartFiles();

    cMultiProject* current = cMultiProject::Current();
    // The empty first project gives way to the loaded ones (unless a load
    // already closed it).
    if (firstId && (!current || current->mID != firstId))
        if (cMultiProject* old = PUFindProjectFromID(firstId); old && old != current)
            MultiProject_Delete(old);
    if (!loaded) {
        if (current)
            current->RefreshDisplay();
        OpenMultiMaxiZoom(); // placed clear of the tool panels and the layer panel
    }
    LoadStartSpare();
    ResizeCache();

    StartupScreen_Text(L"Quorvel :");
    GetKeyboardString();
    const eStartupScript script = StartupDosRexx();
    ResetGaugeLocking();
    StartupScreen_Text(L"");

    ReqProjectChange();
    // A script that ends the program leaves no display to make.
    if (!QuitCertain())
        PUGenerateDisplay(1);
    StartupScreen_Close();
    EndHeadlessAfterStartupScript(script);
}

} // namespace

void MaitreHandleBatch()
{
    HandleBatchStep();
}

int Maitre(void*)
{
    StartUp();
    for (;;) {
        if (Final > 0) {
            ProxyStop(CurrentProjectPreview());
            NeedConfirmQuit(false);
            Final = 0;
            return 0;
        }
        // Panels the last pass opened step off the display windows' controls.
        AIKeepOpenedPanelsInSight();
        const bool held = ButtonHeld();
        const int poll = held ? 0 : 1;
        stop = 0;
        escape = 0;
        // The proxy fills while the user works, never while a quit is pending.
        if (!QuitPending())
            ProxyRun(CurrentProjectPreview());
        sgTarget = BubbleTarget();
        CollectInput(poll, held);
        HandleBatchStep();
    }
}

void trace()
{
    GereReqGrabCoords(nullptr);
    cPointDevice& device = HImage.device;
    if (HImage.CurrentTool && ToolTypeNumber(HImage.CurrentTool) < 1000 && device.Device != 0 &&
        device.Device != CurrentTabletID)
        SwitchTabletTool(device);

    TCSetCursorPos(&HImage.ToolCtx, &device);
    NavFixAzimuth(&device);
    ClearRedrawCoordFlag();

    if (NewFoncDraw* mode = HImage.CurrentShape) {
        cMultiProject* project = cMultiProject::Current();
        if (mode->DrawsOnImage && !(project && project->CurrentImageIsEditable())) {
            if (NewBoutonG || NewBoutonD) {
                VLBeep(kBeepStandard);
                NoWay();
            }
        } else {
            mode->Context = &HImage.ToolCtx;
            HImage.ToolCtx.Tool = HImage.CurrentTool;
            if (mode->Event)
                mode->Event(mode, &device);
        }
    }
    UpdateCoordButton(device.X, device.Y, 0, 0);
    ApplyPreviewRefresh();
    if (!ButtonHeld())
        if (cMultiProject* project = cMultiProject::Current())
            MultiUndo_DoUndoAndCompressImage(project);
}

int RefreshFoncTime()
{
    RebuildInvalidScreenBuffer();
    AISendTicks();
    DevDisplay_Ticks();
    AddColorToHisto(APen);
    if (cMultiProject* project = cMultiProject::Current()) {
        if (project->mChangeNotice || project->mChangeCount != project->mNotifiedChangeCount) {
            const int id = project->mID;
            ReqProjectChange();
            // A requester may have closed the project meanwhile.
            if ((project = PUFindProjectFromID(id)) != nullptr) {
                project->mNotifiedChangeCount = project->mChangeCount;
                project->mChangeNotice = 0;
            }
        }
    }
    if (NewFoncDraw* mode = HImage.CurrentShape; mode && mode->FoncTicks)
        mode->FoncTicks(mode);
    GereReqGrabTicks(nullptr);
    GereClignoteBoutonActif();
    GereGhostLinePosition();
    MultiProject_RefreshChange();
    return 1;
}
