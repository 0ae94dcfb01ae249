#include "tools/toolsettings.h"

#include "core/array.h"
#include "core/localstring.h"
#include "core/textnumber.h"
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
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/reqdock.h"
#include "requester/ownplace.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "requester/reqstoredplace.h"
#include "requester/reqwheel.h"
#include "tools/drawmodes.h"
#include "tools/newtool.h"
#include "tools/shapeactivate.h"
#include "tools/specialtools.h"
#include "tools/toolhooks.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

HReq* CurrentToolReq = nullptr;
HReq* UnusedReq = nullptr;
int ToolReqTab = 0;
int ToolReqFillMode = 0;
int ToolReqDockingMode = 0;

namespace {

constexpr int kWidth = 185;
enum : int { kDragBar = -1010, kMode = -1022, kTabs = -1050, kSeparator = -1051, kFirstIcon = -1030, kScroll = -1060 };
// The scroll bar of settings taller than the room the panel has, in the
// margin right of the tools' controls; the least of them a shortened panel shows.
constexpr int kScrollW = 8, kLeastShown = 20;

tToolReqFonc ToolMessageFonc = nullptr;
int PosX = 1, PosY = 416;
int sgShift = 0; // how far the drawing area is moved down for the header

// The tool's own part of the panel: its height, the header's above it, and,
// when the panel is shorter than both, how far it is scrolled; the tool's
// controls (ids from 0) moved by the scroll, by their unique ids.
int sgAreaHeight = 0;
int sgHeaderHeight = 0;
unsigned long sgOpenFlags = 0;
int sgScroll = 0;
std::vector<int> sgScrolled;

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

// Where the panel shows for settings of the height (header included): at
// its own place, moved up (left) as far as it runs off the main window but
// not onto another open panel above it (the colour panel): there it is
// shorter, and its settings scroll. The height it shows at.
int ShownPlace(HReq const* self, int height, unsigned long flags)
{
    sgShownX = PosX;
    sgShownY = PosY;
    int shown = height;
    AIFitStoredPosClear(&sgShownX, &sgShownY, kWidth, height, std::min(height, sgHeaderHeight + kLeastShown), &shown,
                        flags, self);
    sgScroll = 0;
    sgScrolled.clear();
    return shown;
}

// The panel at its own place with the height of the tool's settings, moved
// up (left) as far as it runs off the main window.
void PlaceAtOwn(HReq* req, int height)
{
    int const shown = ShownPlace(req, height, 0);
    AIResizeReq(req, sgShownX, sgShownY, kWidth, shown);
}

bool Scrolls(HReq const* req)
{
    return req->innerHeight < sgAreaHeight;
}

// The tool's controls as the scroll has them: those added since moved by it,
// and those not wholly inside the tool's part hidden (they take no press).
void FollowScroll(HReq* req)
{
    if (!req || req != CurrentToolReq || !req->menus || !Scrolls(req))
        return;
    int const top = req->innerTop, bottom = req->innerTop + req->innerHeight;
    bool changed = false;
    // The scroll bar lies over the tools' controls that reach into the margin
    // (separators): drawn last.
    if (req->menus->Count() > 0 && static_cast<HMenu*>((*req->menus)[req->menus->Count() - 1])->id != kScroll) {
        AIRemoveButton(req, kScroll);
        AIAddSlider(req, kScroll, kWidth - kScrollW - 1, 0, kScrollW, req->innerHeight, 0, 0, 0, sgAreaHeight,
                    req->innerHeight, sgScroll, 2);
        AISetButtonInfo(req, kScroll, GetLocalString(23494));
        AISetWheelSlider(req, 0, kScroll);
        changed = true;
    }
    for (int i = 0; i < req->menus->Count(); ++i) {
        auto* g = static_cast<HMenu*>((*req->menus)[i]);
        if (!g || g->id < 0)
            continue;
        if (std::find(sgScrolled.begin(), sgScrolled.end(), g->uniqueId) == sgScrolled.end()) {
            g->top = std::int16_t(g->top - sgScroll);
            g->bottom = std::int16_t(g->bottom - sgScroll);
            sgScrolled.push_back(g->uniqueId);
            changed = true;
        }
        std::uint32_t const kind = g->top < top || g->bottom > bottom ? (g->kind | kMenuHidden) : (g->kind & ~kMenuHidden);
        changed = changed || kind != g->kind;
        g->kind = kind;
    }
    if (changed)
        req->Redraw();
}

void ScrollTo(HReq* req, int to)
{
    to = std::clamp(to, 0, std::max(0, sgAreaHeight - req->innerHeight));
    int const by = to - sgScroll;
    if (by == 0)
        return;
    for (int i = 0; req->menus && i < req->menus->Count(); ++i)
        if (auto* g = static_cast<HMenu*>((*req->menus)[i]); g && g->id >= 0 &&
            std::find(sgScrolled.begin(), sgScrolled.end(), g->uniqueId) != sgScrolled.end()) {
            g->top = std::int16_t(g->top - by);
            g->bottom = std::int16_t(g->bottom - by);
            g->kind &= ~kMenuHidden;
        }
    sgScroll = to;
    AIChangeSlider(req, kScroll, 0, 0, 0, sgAreaHeight, req->innerHeight, sgScroll);
    FollowScroll(req);
    req->Redraw();
}

// Once the header is laid out: the scroll bar of settings the panel is too
// short for (added again over the tool's controls once they are there).
void ScrollBar(HReq* req)
{
    if (!Scrolls(req))
        return;
    AIAddSlider(req, kScroll, kWidth - kScrollW - 1, 0, kScrollW, req->innerHeight, 0, 0, 0, sgAreaHeight,
                req->innerHeight, 0, 2);
    AISetButtonInfo(req, kScroll, GetLocalString(23494));
    // The wheel over the settings where no control takes it scrolls them.
    AISetWheelSlider(req, 0, kScroll);
}

// The scroll bar moved: 1 when the message was its own.
int ScrollMessage(HReq* req, int message, void* data)
{
    if (message != kAIMsgSliderMove && message != kAIMsgSliderRelease)
        return 0;
    auto const* m = static_cast<AISliderMsg const*>(data);
    if (!m || m->id != kScroll)
        return 0;
    ScrollTo(req, m->posY);
    return 1;
}

// The open panel shown again from its own place as the tool's settings show
// there, scrolled to their top. Its own moves meanwhile are not the user's.
bool sgPlacing = false;
void PlaceAgain(HReq* req)
{
    sgPlacing = true;
    ScrollTo(req, 0);
    int const shift = sgShift;
    int const shown = ShownPlace(req, sgHeaderHeight + sgAreaHeight, sgOpenFlags);
    ShiftArea(req, 0);
    AIResizeReq(req, sgShownX, sgShownY, kWidth, shown);
    ShiftArea(req, shift);
    AIRemoveButton(req, kScroll);
    ScrollBar(req);
    for (int i = 0; req->menus && i < req->menus->Count(); ++i)
        if (auto* g = static_cast<HMenu*>((*req->menus)[i]); g && g->id >= 0) {
            g->kind &= ~kMenuHidden;
            sgScrolled.push_back(g->uniqueId);
        }
    FollowScroll(req);
    req->Redraw();
    sgPlacing = false;
}

// The panel put elsewhere by the user: that place becomes its own, and it
// shows where the rule has it from there (it may have the room to show
// all the settings now, or need to scroll them), as the next start shows it.
void MovedByUser(HReq* req)
{
    if (sgPlacing || Docked() || req != CurrentToolReq || AIReqFitted(req))
        return;
    int const x = req->left + req->innerLeft, y = req->top + req->innerTop - sgShift;
    if (x == sgShownX && y == sgShownY)
        return;
    PosX = x;
    PosY = y;
    PlaceAgain(req);
}

// A message for the tool: afterwards, the controls it added follow the scroll.
int ToTool(HReq* req, int message, void* data)
{
    int const id = req ? req->id : 0;
    int const result = ToolMessageFonc ? ToolMessageFonc(req, message, data) : 1;
    // Mode 1: a move done (0: a step of a drag under way).
    if (req && IsValidReq(req, id) && message == kAIMsgMoved && data && static_cast<AIReqMoveMsg*>(data)->mode == 1)
        MovedByUser(req);
    if (req && IsValidReq(req, id))
        FollowScroll(req);
    return result;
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
    if (ScrollMessage(req, message, data))
        return 1;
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
        ScrollBar(req);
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
    return ToTool(req, message, data);
}

int FoncReqFill(HReq* req, int message, void* data)
{
    if (ScrollMessage(req, message, data))
        return 1;
    switch (message) {
    case kAIMsgOpened:
        Opened(req);
        ModeButton(req, 37, Y0(req), 137);
        ShiftArea(req, SmallHeader());
        ScrollBar(req);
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
    return ToTool(req, message, data);
}

int FoncReqLight(HReq* req, int message, void* data)
{
    if (ScrollMessage(req, message, data))
        return 1;
    switch (message) {
    case kAIMsgOpened:
        Opened(req);
        if (Docked())
            AIAddMiniDragBar(req, kDragBar, 0, 2, 184, 6, 0);
        ScrollBar(req);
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
    return ToTool(req, message, data);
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
    sgAreaHeight = height;
    sgHeaderHeight = headerHeight;
    sgOpenFlags = bin ? 64 : 0;
    if (UnusedReq && IsValidReq(UnusedReq)) {
        (void)bin;
        return ReallocToolReq(UnusedReq, total, header);
    }
    UnusedReq = nullptr;
    int const shown = Docked() ? total : ShownPlace(nullptr, total, bin ? 64 : 0);
    return AIOpenReq(kWidth, shown, sgShownX, sgShownY, bin ? 64 : 0, title, header);
}

int ReadInt(char const* key, char const* def)
{
    char b[64];
    nPlatformHooks::LoadPrefString(L"ToolsReq", cWString(key, cWString::eDefault), b, cWString(def, cWString::eDefault), sizeof b);
    return TextInt(b);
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

void ToolReqFollowScroll()
{
    if (HReq* req = LiveToolReq())
        FollowScroll(req);
}

void ToolConfig()
{
    if (!HImage.CurrentShape)
        ChangeToolType(0, 0);
    NewTool* tool = HImage.CurrentTool;
    if (tool && tool->Edit)
        tool->Edit(&HImage.ToolCtx);
    ToolReqFollowScroll();
    // A tool that shows no settings leaves no emptied panel behind.
    if (!CurrentToolReq && UnusedReq) {
        HReq* held = UnusedReq;
        UnusedReq = nullptr;
        if (IsValidReq(held))
            AICloseReq(held);
        nToolHooks::PanelToggle(kToolPanelTools, 0);
    }
}

void ToolReqFitToWindow()
{
    HReq* req = LiveToolReq();
    if (!req || Docked())
        return;
    // Shown at its own place, whole, it stays as it is.
    int const x = req->left + req->innerLeft, y = req->top + req->innerTop - sgShift;
    if (!AIReqRunsOffScreen(req) && x == PosX && y == PosY && sgShownX == PosX && sgShownY == PosY && !Scrolls(req))
        return;
    PlaceAgain(req);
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
