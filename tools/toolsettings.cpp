#include "tools/toolsettings.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/drawhelpers.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "requester/reqstoredplace.h"
#include "tools/drawmodes.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/specialtools.h"
#include "tools/toolhooks.h"
#include "tools/tooltype.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

HReq* CurrentToolReq = nullptr;
HReq* UnusedReq = nullptr;
int ToolReqTab = 0;
int ToolReqFillMode = 0;
int ToolReqDockingMode = 0;

namespace {

constexpr int kWidth = 185;
enum : int { kDragBar = -1010, kMode = -1022, kTabs = -1050, kSeparator = -1051, kFirstIcon = -1030 };

tToolReqFonc ToolMessageFonc = nullptr;
int PosX = 1, PosY = 416;
int sgShift = 0; // how far the drawing area is moved down for the header

struct BrushIcon {
    MenuImage* icon;
    char const* action;
    void (*open)();
};

const BrushIcon kIcons[10] = {
    {&ImageAero, "ToolAirBrush", OpenToolAirBrush},   {&ImagePlume, "ToolPen", OpenToolPenBrush},
    {&ImagePointe, "ToolPointe", OpenToolPropBrush},  {&ImageOil, "ToolOil", OpenToolOilBrush},
    {&ImagePencil, "ToolPencil", OpenToolPencilBrush}, {&ImageWet, "ToolWet", OpenToolWetBrush},
    {&ImageWarp, "ToolWarp", OpenToolWrapBrush},      {&ImageSpecial, "ToolSpecial", OpenToolSpecialBrush},
    {&ImageFonts, "ToolText", OpenToolTextBrush},     {&ImageBrush, "ToolCustom", OpenToolCustomBrush},
};

bool Docked()
{
    return ToolReqDockingMode == 4 || ToolReqDockingMode == 8;
}

int FullHeader()
{
    return Docked() ? 116 : 106;
}

int SmallHeader()
{
    return Docked() ? 33 : 23;
}

void ShiftArea(HReq* req, int by)
{
    req->innerTop += by - sgShift;
    req->innerHeight -= by - sgShift;
    sgShift = by;
}

void SetIcon(HReq* req, int id, MenuImage* icon)
{
    if (RGBABlock* b = GetBlockFromMenuImage(icon))
        AIChangeButtonImage(req, id, b, 0);
    if (RGBABlock* b = GetBlockFromMenuImage(icon))
        AIChangeButtonImage(req, id, b, 1);
}

int Y0(HReq* req)
{
    if (!Docked())
        return 5;
    AIAddMiniDragBar(req, kDragBar, 0, 2, 184, 6, 0);
    return 12;
}

void Opened(HReq* req)
{
    CurrentToolReq = req;
    nToolHooks::PanelToggle(kToolPanelTools, 1);
}

// PosX, PosY are the panel's own place: where the user put it. Where the
// tool's settings would run off the main window from there, the panel shows
// higher (or further left), at the place noted here, and the own place stays.
int sgShownX = 1, sgShownY = 416;

// Called once the drawing area went back: a panel that is not where the
// program showed it was moved by the user, and that place becomes its own.
void KeepOwnPlace(HReq* req)
{
    int x = 0, y = 0;
    AIGetReqPos(req, &x, &y);
    if (x != sgShownX || y != sgShownY) {
        PosX = x;
        PosY = y;
    }
}

// The panel at its own place with the height of the tool's settings, moved
// up (left) as far as it runs off the main window.
void PlaceAtOwn(HReq* req, int height)
{
    sgShownX = PosX;
    sgShownY = PosY;
    AIFitStoredPos(&sgShownX, &sgShownY, kWidth, height, 0);
    AIResizeReq(req, sgShownX, sgShownY, kWidth, height);
}

// Position, closing marker; the drawing area goes back.
void Closing(HReq* req)
{
    ShiftArea(req, 0);
    if (!Docked())
        KeepOwnPlace(req);
    CurrentToolReq = nullptr;
    nToolHooks::PanelToggle(kToolPanelTools, 0);
}

int Resize(HReq* req, void* data)
{
    if (auto* r = static_cast<AIReqRectMsg*>(data))
        AIResizeReq(req, r->x, r->y, r->w, r->h);
    return 1;
}

void DragBar(HReq* req, void* data)
{
    auto* g = static_cast<AIGadgetMsg*>(data);
    if (g && g->id == kDragBar) {
        AIGetReqPos(req, &PosX, &PosY);
        AIDragReq(req);
    }
}

void ModeButton(HReq* req, int x, int y, int w)
{
    AIAddPopupButton(req, kMode, x, y, w, 0, "");
    AISetButtonInfo(req, kMode, GetLocalString(23492));
    AIChangeButtonName(req, kMode, GetCurrentModeName());
}

int FoncReq(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened: {
        Opened(req);
        const int y0 = Y0(req);
        for (int i = 0; i < 10; ++i) {
            const int id = kFirstIcon - i;
            AIAddStatButton(req, id, 21 + 29 * (i % 5), y0 + (i < 5 ? 0 : 29), 25, 25, "");
            AISetButtonInfoEx(req, id, GetLocalString(24500 + i), kIcons[i].action);
            SetIcon(req, id, kIcons[i].icon);
        }
        ModeButton(req, 21, y0 + 60, 141);
        UpdateToolsIcons(CurrentToolType ? CurrentToolType->Number : -1);
        cArray<cWString> titles;
        titles.Append(cWString(GetLocalString(23270), cWString::eDefault));
        titles.Append(cWString(GetLocalString(23271), cWString::eDefault));
        AIAddTabs(req, kTabs, 5, y0 + 79, 175, 20, ToolReqTab, titles);
        AISetButtonInfo(req, kTabs, GetLocalString(23493));
        AIAddHSeparator(req, kSeparator, 0, y0 + 100, 184, nullptr);
        ShiftArea(req, FullHeader());
        break;
    }
    case kAIMsgAskClose:
        Closing(req);
        break;
    case kAIMsgDockResized:
        return Resize(req, data);
    case kAIMsgGadgetDown: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (g && g->id == kMode) {
            ModePopUp();
            return 1;
        }
        DragBar(req, data);
        break;
    }
    case kAIMsgGadgetUp: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (g && g->id <= kFirstIcon && g->id > kFirstIcon - 10) {
            kIcons[kFirstIcon - g->id].open();
            return 1;
        }
        break;
    }
    case kAIMsgTab: {
        auto* t = static_cast<AIIndexMsg*>(data);
        if (t && t->id == kTabs) {
            if (t->index == 0)
                ToolConfig();
            else
                OpenBrushBin();
            return 1;
        }
        break;
    }
    default:
        break;
    }
    return ToolMessageFonc ? ToolMessageFonc(req, message, data) : 1;
}

int FoncReqFill(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        Opened(req);
        ModeButton(req, 37, Y0(req), 137);
        ShiftArea(req, SmallHeader());
        break;
    case kAIMsgAskClose:
        Closing(req);
        break;
    case kAIMsgDockResized:
        return Resize(req, data);
    case kAIMsgGadgetDown: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (g && g->id == kMode) {
            ModePopUp();
            return 1;
        }
        DragBar(req, data);
        break;
    }
    default:
        break;
    }
    return ToolMessageFonc ? ToolMessageFonc(req, message, data) : 1;
}

int FoncReqLight(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        Opened(req);
        if (Docked())
            AIAddMiniDragBar(req, kDragBar, 0, 2, 184, 6, 0);
        break;
    case kAIMsgAskClose:
        Closing(req);
        break;
    case kAIMsgDockResized:
        return Resize(req, data);
    case kAIMsgGadgetDown:
        DragBar(req, data);
        break;
    default:
        break;
    }
    return ToolMessageFonc ? ToolMessageFonc(req, message, data) : 1;
}

// The tools panel while the requester list still holds it: one freed with
// every other requester (at shut-down) is forgotten, not written into.
HReq* LiveToolReq()
{
    if (CurrentToolReq && !IsValidReq(CurrentToolReq))
        CurrentToolReq = nullptr;
    return CurrentToolReq;
}

HReq* Open(int height, tToolReqFonc fonc, tToolReqFonc header, int headerHeight, int fillMode, int tab, bool bin,
           char const* title)
{
    if (CurrentToolReq)
        FreeToolReq(CurrentToolReq);
    ToolMessageFonc = fonc;
    ToolReqFillMode = fillMode;
    ToolReqTab = tab;
    const int total = height + headerHeight;
    if (UnusedReq && IsValidReq(UnusedReq)) {
        (void)bin;
        return ReallocToolReq(UnusedReq, total, header);
    }
    UnusedReq = nullptr;
    sgShownX = PosX;
    sgShownY = PosY;
    AIFitStoredPos(&sgShownX, &sgShownY, kWidth, total, bin ? 64 : 0);
    return AIOpenReq(kWidth, total, sgShownX, sgShownY, bin ? 64 : 0, title, header);
}

int ReadInt(char const* key, char const* def)
{
    char b[64];
    nPlatformHooks::LoadPrefString(L"ToolsReq", cWString(key, cWString::eDefault), b, cWString(def, cWString::eDefault), sizeof b);
    return std::atoi(b);
}

void WriteInt(char const* key, int value)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", value);
    nPlatformHooks::SavePrefString(L"ToolsReq", cWString(key, cWString::eDefault), cWString(b, cWString::eDefault));
}

} // namespace

HReq* AIOpenToolReq(int height, tToolReqFonc fonc)
{
    return Open(height, fonc, FoncReq, FullHeader(), 0, 0, false, "");
}

HReq* AIOpenToolBinReq(int height, tToolReqFonc fonc)
{
    return Open(height, fonc, FoncReq, FullHeader(), 0, 1, true, "");
}

HReq* AIOpenToolFillReq(int height, tToolReqFonc fonc)
{
    return Open(height, fonc, FoncReqFill, SmallHeader(), 1, ToolReqTab, false, GetLocalString(24000));
}

HReq* AIOpenToolEmptyReq(int height, tToolReqFonc fonc)
{
    return Open(height, fonc, FoncReqLight, 0, 1, ToolReqTab, false, "");
}

HReq* FreeToolReq(HReq* req)
{
    if (!req || !IsValidReq(req))
        return nullptr;
    if (UnusedReq && UnusedReq != req && IsValidReq(UnusedReq))
        AICloseReq(UnusedReq);
    UnusedReq = nullptr;
    if (!AISendMsgClose(req))
        return nullptr;
    nToolHooks::PanelToggle(kToolPanelTools, 1);
    AILockReqRefresh(req);
    AIRemoveAllButtons(req);
    AIChangeReqFonc(req, MFoncNull);
    UnusedReq = req;
    KeepOwnPlace(req);
    return req;
}

void FreeToolReq()
{
    FreeToolReq(CurrentToolReq);
}

HReq* ReallocToolReq(HReq* req, int height, tToolReqFonc fonc)
{
    if (!req)
        return nullptr;
    if (Docked()) {
        ResizeDockReq(req, kWidth, height);
    } else {
        PlaceAtOwn(req, height);
    }
    AIChangeReqFonc(req, fonc);
    AISendMsgOpen(req);
    UnusedReq = nullptr;
    AIUnlockReqRefresh(req);
    return req;
}

int MFoncNull(HReq* req, int message, void* data)
{
    if (message == kAIMsgAskClose && req == UnusedReq)
        UnusedReq = nullptr;
    else if (message == kAIMsgDockResized)
        Resize(req, data);
    return 1;
}

void CloseToolPanel()
{
    if (CurrentToolReq && IsValidReq(CurrentToolReq))
        AICloseReq(CurrentToolReq);
}

bool ToolReqIsOpen()
{
    return CurrentToolReq != nullptr;
}

void ToolConfig()
{
    if (!HImage.CurrentShape)
        ChangeToolType(0, 0);
    NewTool* tool = HImage.CurrentTool;
    if (tool && tool->Edit)
        tool->Edit(&HImage.ToolCtx);
    // A tool that shows no settings leaves no emptied panel behind.
    if (!CurrentToolReq && UnusedReq) {
        HReq* held = UnusedReq;
        UnusedReq = nullptr;
        if (IsValidReq(held))
            AICloseReq(held);
        nToolHooks::PanelToggle(kToolPanelTools, 0);
    }
}

void UpdateToolsIcons(int type)
{
    if (!LiveToolReq() || ToolReqFillMode)
        return;
    int tick = 0;
    switch (type) {
    case 0: tick = -1030; break;
    case 1: tick = -1033; break;
    case 2: tick = -1031; break;
    case 3: tick = -1035; break;
    case 4: tick = -1032; break;
    case 5: tick = -1039; break;
    case 6: tick = -1034; break;
    case 9: tick = -1038; break;
    case 10: tick = -1036; break;
    case 11: tick = -1037; break;
    default: break;
    }
    for (int i = 0; i < 10; ++i)
        AIChangeStatButton(CurrentToolReq, kFirstIcon - i, kFirstIcon - i == tick ? 1 : 0);
}

void SetToolReqModeName(char const* name)
{
    if (name && LiveToolReq())
        AIChangeButtonName(CurrentToolReq, kMode, name);
}

void SetToolReqToolName(char const*)
{
    // The header shows the brush type by its icon; the name has no gadget.
}

void LoadToolsPrefs()
{
    // The panel's height follows the tool: a square one is held here, the
    // real one when it opens.
    PosX = ReadInt("WIN_X", "1");
    PosY = ReadInt("WIN_Y", "416");
    AIFitStoredPos(&PosX, &PosY, kWidth, kWidth, 0);
    KeepToolBinMode = ReadInt("KeepToolBinMode", "0");
    ToolReqTab = ReadInt("TABS", "0") == 1 ? 1 : 0;
    ToolReqDockingMode = 0;
    char b[32];
    nPlatformHooks::LoadPrefString(L"ToolsReq", L"Display", b, L"ON", sizeof b);
    if (strcasecmp(b, "ON") == 0) {
        if (ToolReqFillMode || ToolReqTab == 0)
            ToolConfig();
        else
            OpenBrushBin();
        nToolHooks::PanelToggle(kToolPanelTools, 1);
    } else {
        nToolHooks::PanelToggle(kToolPanelTools, 0);
    }
}

void SaveToolsPrefs()
{
    if (CurrentToolReq) {
        CloseToolPanel();
        nPlatformHooks::SavePrefString(L"ToolsReq", L"Display", L"ON");
    } else {
        if (UnusedReq && IsValidReq(UnusedReq))
            AICloseReq(UnusedReq);
        UnusedReq = nullptr;
        nPlatformHooks::SavePrefString(L"ToolsReq", L"Display", L"OFF");
    }
    WriteInt("DOCK", ToolReqDockingMode == 8 ? 1 : ToolReqDockingMode == 4 ? 2 : 0);
    WriteInt("WIN_X", PosX);
    WriteInt("WIN_Y", PosY);
    WriteInt("TABS", ToolReqTab);
    WriteInt("KeepToolBinMode", KeepToolBinMode);
    SaveAllTools();
}
