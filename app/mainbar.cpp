/*
 * Builds the bar of command buttons, keeps it docked or floating, and draws the preview gauge in
 * it. Placement tables say where gadgets go and a button table says how they look; OpenBar joins
 * them into a requester whose messages arrive in AIEditMainFonc. Clicks go from there to the Key_
 * functions, and a move may close the bar and build it again in another placement. The gauge is
 * drawn late: a change raises NeedRedrawTimeButton and asks for a tick, which does the drawing.
 * BarReq, ProxyBlock and DockingMode are shared by all these steps and must stay in agreement.
 */
#include "app/mainbar.h"

#include "app/keydisplay.h"
#include "app/keyedit.h"
#include "app/keygeneral.h"
#include "app/keypanels.h"
#include "app/keytools.h"
#include "app/paneltoggles.h"
#include "app/prefs.h"
#include "core/configtext.h"
#include "core/filltext.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "custompanels/panelfiles.h"
#include "custompanels/panellists.h"
#include "display/canvasdocking.h"
#include "display/gridguides.h"
#include "platform/eventloop.h"
#include "platform/screen.h"
#include "platform/textdrawing.h"
#include "playback/proxy.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/preservemode.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/menulookup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqdock.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <strings.h>

namespace nMainBar {
// Not enough on its own: BarOpen also asks IsValidReq, since the requester may have gone without
// this pointer being cleared.
HReq* BarReq = nullptr;
int DockingMode = kBarDockedTop;
// While a docked bar is dragged these hold its docked position, which Moved uses to put it back.
int ReqX = 100, ReqY = 100;
RGBABlock* ProxyBlock = nullptr;
int NeedRedrawTimeButton = 0;
} // namespace nMainBar

using namespace nMainBar;

namespace {

constexpr int kDockedW = 550, kDockedH = 35;
// The longest floating row ends at 152 + 24 = 176, as does the gauge at 8 + 168; a longer row
// needs a wider bar.
constexpr int kFloatingW = 185, kFloatingH = 153;
constexpr int kButton = 24;
constexpr int kGaugeW = 168, kGaugeH = 24;
constexpr int kDockOrder = 131072;
// A bar dragged within this many pixels of an edge docks to it.
constexpr int kDockDistance = 40;

// Chooses the call that creates the gadget in AddGadget.
enum eKind { kDialog, kStat };

// One button, the same in both placements. The action string only goes into the button's info;
// what a click runs is decided by id in GadgetActs, so the two must be changed together.
struct BarButton {
    int id;
    eKind kind;
    MenuImage* image;
    char const* label;
    int help;
    char const* action;
    int const* flag; // the state shown, when a panel flag shows it
};

// Looked up by id, so the order of rows is free. A new button needs a row here, a place in both
// kFloating and kDocked, and a case in GadgetActs.
BarButton const kButtons[] = {
    {kBarNew, kDialog, &ImageNewP, nullptr, 28350, "NewProject", nullptr},
    {kBarOpen, kDialog, &ImageOpenP, nullptr, 28351, "LoadProject", nullptr},
    {kBarSave, kDialog, &ImageSaveP, nullptr, 28352, "SaveProject", nullptr},
    {kBarClose, kDialog, &ImageCloseP, nullptr, 28353, "CloseProject", nullptr},
    {kBarPaper, kStat, &ImagePapier, nullptr, 28355, "TogglePaper", nullptr},
    {kBarGrid, kStat, &ImageGrille, nullptr, 28356, "ActiveGrid", nullptr},
    {kBarGuides, kStat, &ImageGuides, nullptr, 28357, "ActiveGuides", nullptr},
    {kBarTools, kDialog, &ImageTools, nullptr, 28360, "ToggleToolPanel", &Toggle_Panel_Tools},
    {kBarEffects, kDialog, nullptr, "FX", 28368, "ToggleEffectPanel", &Toggle_Panel_Effect},
    {kBarCustomPanels, kDialog, &ImageCustomPanel, "TB", 28372, "OpenAnimatorToolBox", &Toggle_Panel_ToolBox},
    {kBarLightTable, kDialog, &ImageLightTable, nullptr, 28369, "ToggleLTPanel", &Toggle_Panel_LT},
    {kBarNavigator, kDialog, &ImageNavigator, nullptr, 28361, "ToggleNavigatorPanel", &Toggle_Panel_Navigator},
    {kBarPlayback, kDialog, &ImagePlay, nullptr, 28367, "ToggleRemotePanel", &Toggle_Panel_Remote},
    {kBarLayers, kDialog, &ImageLayer, nullptr, 28362, "ToggleMixer", &Toggle_Panel_Layer},
    {kBarGradient, kDialog, &ImageCycle, nullptr, 28364, "ToggleGradient", &Toggle_Panel_Gradient},
    {kBarCoordinates, kDialog, &ImageCoord, nullptr, 28366, "ToggleCoordinates", &Toggle_Panel_Coordinates},
    {kBarPalette, kDialog, &ImageFaitPal, nullptr, 28363, "TogglePalettePanel", &Toggle_Panel_Palette},
    {kBarStencil, kStat, &ImageStencil, nullptr, 28370, "ToggleStencil", nullptr},
    {kBarCanvasDocking, kStat, &ImageFullScreen, nullptr, 28371, "ToggleCanvasDocking", nullptr},
    {kBarPreserveTrans, kStat, &ImagePT, nullptr, 28375, "TogglePTrans", nullptr},
    {kBarPreserveRed, kStat, &ImageRedC, nullptr, 28376, "TogglePRed", nullptr},
    {kBarPreserveGreen, kStat, &ImageGreenC, nullptr, 28377, "TogglePGreen", nullptr},
    {kBarPreserveBlue, kStat, &ImageBlueC, nullptr, 28378, "TogglePBlue", nullptr},
};

struct Place {
    int id, x, y;
};

// Four rows of buttons 30 pixels apart, stepping by 24 within a row, with the gauge alone beneath
// them.
Place const kFloating[] = {
    {kBarNew, 8, 5},         {kBarOpen, 32, 5},          {kBarSave, 56, 5},          {kBarClose, 80, 5},
    {kBarPaper, 104, 5},     {kBarGrid, 128, 5},         {kBarGuides, 152, 5},       {kBarTools, 8, 35},
    {kBarEffects, 32, 35},   {kBarNavigator, 56, 35},    {kBarPlayback, 80, 35},     {kBarLayers, 104, 35},
    {kBarPalette, 8, 65},    {kBarGradient, 32, 65},     {kBarLightTable, 56, 65},   {kBarCustomPanels, 80, 65},
    {kBarCoordinates, 8, 95}, {kBarStencil, 32, 95},     {kBarCanvasDocking, 56, 95}, {kBarPreserveTrans, 80, 95},
    {kBarPreserveRed, 104, 95}, {kBarPreserveGreen, 128, 95}, {kBarPreserveBlue, 152, 95}, {kBarGauge, 8, 125},
};

// One row in an order of its own. Buttons of a group step by 24 and a new group by 30, as from
// kBarClose at 84 to kBarTools at 114.
Place const kDocked[] = {
    {kBarNew, 12, 5},          {kBarOpen, 36, 5},           {kBarSave, 60, 5},           {kBarClose, 84, 5},
    {kBarTools, 114, 5},       {kBarEffects, 138, 5},       {kBarNavigator, 162, 5},     {kBarPlayback, 186, 5},
    {kBarLayers, 210, 5},      {kBarPalette, 234, 5},       {kBarGradient, 258, 5},      {kBarLightTable, 282, 5},
    {kBarCustomPanels, 306, 5}, {kBarCoordinates, 330, 5},  {kBarStencil, 360, 5},       {kBarPaper, 390, 5},
    {kBarGrid, 414, 5},        {kBarGuides, 438, 5},        {kBarCanvasDocking, 468, 5}, {kBarPreserveTrans, 498, 5},
    {kBarPreserveRed, 522, 5}, {kBarPreserveGreen, 546, 5}, {kBarPreserveBlue, 570, 5},  {kBarGauge, 600, 5},
};

bool Docked()
{
    return DockingMode == kBarDockedTop || DockingMode == kBarDockedBottom;
}

// Only the three placements exist; a configuration may hold anything.
void NormalizeDockingMode()
{
    // A stored 0 or 7 becomes floating, so the two docked modes are the only ones that need a
    // test.
    if (!Docked())
        DockingMode = kBarFloating;
}

bool BarOpen()
{
    return BarReq && IsValidReq(BarReq);
}

BarButton const* FindButton(int id)
{
    for (BarButton const& b : kButtons)
        if (b.id == id)
            return &b;
    return nullptr;
}

int InitialState(BarButton const& b)
{
    // A panel flag wins over the switch below; a button with neither, such as kBarNew, starts
    // unselected.
    if (b.flag)
        return *b.flag;
    int const preserve = GetCurrentPreserveMode();
    switch (b.id) {
    case kBarPaper:
        return HImage.ToolCtx.Paper ? 1 : 0;
    case kBarGrid:
        return SnapGrid ? 1 : 0;
    case kBarGuides:
        return SnapGuides ? 1 : 0;
    case kBarCanvasDocking:
        return StateCanvasDocking() ? 1 : 0;
    case kBarPreserveTrans:
        return (preserve & kPreserveTrans) ? 1 : 0;
    case kBarPreserveRed:
        return (preserve & kPreserveRed) ? 1 : 0;
    case kBarPreserveGreen:
        return (preserve & kPreserveGreen) ? 1 : 0;
    case kBarPreserveBlue:
        return (preserve & kPreserveBlue) ? 1 : 0;
    default:
        return 0;
    }
}

void AddGadget(HReq* req, Place const& p)
{
    // The gauge has no row in kButtons, so it must be dealt with before the lookup.
    if (p.id == kBarGauge) {
        AIAddFlatButton(req, kBarGauge, p.x, p.y, kGaugeW, kGaugeH, "");
        AISetButtonInfo(req, kBarGauge, GetLocalString(28380));
        // The gadget owns the image from here on; the bar only draws into it
        // while the bar is open.
        auto* block = new (std::nothrow) RGBABlock(kGaugeW, kGaugeH, true);
        // The block can exist without its pixels when their allocation fails; it is then dropped.
        if (block && !block->pixels) {
            delete block;
            block = nullptr;
        }
        // ProxyBlock is set only once the gadget has taken the image. Otherwise the block still
        // belongs to this function and is deleted, and the bar works with an undrawn gauge.
        if (block && AIChangeButtonImage(req, kBarGauge, block, 0))
            ProxyBlock = block;
        else
            delete block;
        return;
    }
    BarButton const* b = FindButton(p.id);
    if (!b)
        return;
    char const* label = b->label ? b->label : "";
    if (b->kind == kStat)
        AIAddStatButton(req, b->id, p.x, p.y, kButton, kButton, label);
    else
        AIAddDialogButton(req, b->id, p.x, p.y, kButton, kButton, label);
    // The creating calls take no icon, so it is put on the gadget afterwards.
    if (HMenu* g = ChercheBoutonReq(req, b->id)) {
        g->icon = b->image;
        TraceReqHMenuScreen(g, req); // drawn with its icon whatever its state
    }
    AISetButtonInfoEx(req, b->id, GetLocalString(b->help), b->action);
    if (b->id != kBarStencil) // the stencil button follows the stencil's own notices
        AIChangeCheckBox(req, b->id, InitialState(*b));
}

void CustomPanelMenu()
{
    cArray<cWString> const panels = MenuAnimatorList();
    if (panels.Count() == 0)
        return;
    PopTool pop;
    // The id carries the panel's index in the unsorted list, so sorting cannot break the choice:
    // the third panel has id 1002 and opens as 2. Ids 1 and 2 are left for the commands below.
    for (int i = 0; i < panels.Count(); ++i)
        pop.AddLine(panels[i], 1000 + i, kPopNotPath | (MenuAnimatorIsOpen(i) ? kPopChecked : 0), nullptr);
    // Sorted before the two commands are added, so that they stay last.
    pop.Sort();
    pop.AddSeparator();
    pop.AddLine(GetLocalString(51009), 1, 0, nullptr);
    pop.AddLine(GetLocalString(51016), 2, 0, nullptr);
    int const id = AIOpenPopupEx(pop.GetList(), 0, 0);
    if (id == 1)
        NewMenuAnimator();
    else if (id == 2)
        ImportMenuAnimator();
    else if (id >= 1000)
        MenuAnimatorOpen(id - 1000);
}

// Called when a gadget is let go. For paper, grid and guides, button 1 toggles and any other
// button calls the Key_Open function instead.
void GadgetActs(AIGadgetMsg const& m)
{
    bool const left = m.buttons == 1;
    switch (m.id) {
    case kBarNew:
        Key_NewProject();
        break;
    case kBarOpen:
        Key_LoadProject();
        break;
    case kBarSave:
        Key_SaveProject();
        break;
    case kBarClose:
        Key_CloseProject();
        break;
    case kBarPreserveTrans:
        Key_TogglePT();
        break;
    case kBarPreserveRed:
        Key_TogglePR();
        break;
    case kBarPreserveGreen:
        Key_TogglePG();
        break;
    case kBarPreserveBlue:
        Key_TogglePB();
        break;
    case kBarGradient:
        Key_ToggleGradient();
        break;
    case kBarPaper:
        left ? Key_TogglePaper() : Key_OpenPaper();
        break;
    case kBarGrid:
        left ? Key_ActiveGrid() : Key_OpenGrid();
        break;
    case kBarGuides:
        left ? Key_ActiveGuides() : Key_OpenGuides();
        break;
    case kBarStencil:
        Key_ToggleStencil();
        break;
    case kBarNavigator:
        Key_ToggleNavigatorPanel();
        break;
    case kBarLayers:
        Key_ToggleMixer();
        break;
    case kBarPalette:
        Key_TogglePalettePanel();
        break;
    case kBarCoordinates:
        Key_ToggleCoordinates();
        break;
    case kBarTools:
        Key_ToggleToolPanel();
        break;
    case kBarPlayback:
        Key_ToggleRemotePanel();
        break;
    case kBarEffects:
        Key_ToggleEffectPanel();
        break;
    case kBarLightTable:
        Key_ToggleLTPanel();
        break;
    case kBarCustomPanels:
        // Button 2 has already opened CustomPanelMenu on the press, so its release must not toggle
        // the tool box as well.
        if (left)
            Key_ToggleAnimatorToolBox();
        break;
    case kBarCanvasDocking:
        Key_ToggleCanvasDocking();
        break;
    case kBarGauge:
        Key_OpenPreviewSetPanel();
        break;
    default:
        break;
    }
}

// Docks, undocks or puts back a moved bar, and writes into the message the position and requester
// that hold afterwards. With mode set it only swaps the placement and leaves the message alone.
void Moved(AIReqMoveMsg* m)
{
    int const height = HImage.screen ? HImage.screen->height : 0;
    int const wanted = MainBarPlacement(m->y, height);
    if (m->mode) {
        if (wanted != DockingMode) {
            // Closed before the mode changes, because the close case of AIEditMainFonc asks
            // Docked() about the bar that is going away.
            CloseBar();
            DockingMode = wanted;
            OpenBar();
        }
        return;
    }
    if (wanted == DockingMode) {
        if (Docked()) {
            // Still in the same dock, so the bar returns to where the drag began.
            m->x = ReqX;
            m->y = ReqY;
        }
    } else {
        CloseBar();
        // Set after CloseBar, since closing a floating bar writes its old position into these two.
        ReqX = m->x;
        ReqY = m->y;
        DockingMode = wanted;
        OpenBar();
        if (BarOpen()) {
            // Reads where the new bar really stands; a docked one need not be where it was
            // dropped.
            AIGetReqPos(BarReq, &ReqX, &ReqY);
            m->x = ReqX;
            m->y = ReqY;
        }
    }
    // The requester that was moved may have been closed above, so the message must name its
    // successor, or null if reopening failed.
    m->req = BarOpen() ? BarReq : nullptr;
}

// The preview's progress, as the gauge shows it.
void Tick()
{
    if (!NeedRedrawTimeButton)
        return;
    cMultiProject* project = cMultiProject::Current();
    cPPreview* preview = project ? project->mProxy : nullptr;
    if (!preview) {
        // No preview counts as finished, which gives a full bar and the green icon.
        DrawProxyState(1, 1);
        return;
    }
    int done = 0, total = 0;
    preview->Stat(done, total);
    // An empty preview shows as 1 of 1, unless done is below -1; such a value is passed on as it
    // is.
    if (total < 1) {
        total = 1;
        if (done >= -1)
            done = 1;
    } else {
        if (done > total)
            done = total;
        // The last two frames are rounded up: 98 of 100 shows as 100, while 97 stays 97.
        // DrawProxyState uses the same margin for its icon.
        if (done >= total - 2)
            done = total;
    }
    DrawProxyState(done, total);
}

int ReadInt(wchar_t const* section, wchar_t const* key, wchar_t const* def)
{
    char text[64];
    LoadPrefString(section, key, text, def, int(sizeof text));
    return TextInt(text);
}

// Case does not matter, and anything but ON reads as off.
bool ReadOn(wchar_t const* section, wchar_t const* def)
{
    char text[64];
    LoadPrefString(section, L"Display", text, def, int(sizeof text));
    return strcasecmp(text, "ON") == 0;
}

void WriteInt(wchar_t const* key, int value)
{
    SavePrefString(L"MainMenuBar", key, ConfigNumber(value));
}

} // namespace

int MainBarPlacement(int y, int height)
{
    // With a height of 1000, y up to 40 docks to the top, 41 to 959 floats, and 960 onward docks
    // to the bottom. The top is tested first, so it wins where both zones overlap.
    if (y < kDockDistance + 1)
        return kBarDockedTop;
    return y + kDockDistance < height ? kBarFloating : kBarDockedBottom;
}

void OpenBar()
{
    if (BarOpen()) {
        AIReqToFront(BarReq, 1);
        return;
    }
    NormalizeDockingMode();
    HReq* req = nullptr;
    if (Docked())
        req = AllocDockReq(kDockOrder, DockingMode == kBarDockedTop ? kDockTop : kDockBottom, kDockedW, kDockedH,
                           AIEditMainFonc);
    else
        req = AIOpenReq(kFloatingW, kFloatingH, ReqX, ReqY, 0, GetLocalString(28300), AIEditMainFonc);
    if (!req || !IsValidReq(req))
        return;
    // Needed before MMBProxyChange below, which asks for ticks only when BarOpen holds.
    BarReq = req;
    if (Docked()) {
        // Only a docked bar gets this handle; pressing it starts the drag in AIEditMainFonc.
        AIAddMiniDragBar(req, kBarDragBar, 2, 0, 6, 34, 1);
        for (Place const& p : kDocked)
            AddGadget(req, p);
    } else {
        for (Place const& p : kFloating)
            AddGadget(req, p);
    }
    MMBProxyChange(nullptr, 0);
}

void CloseBar()
{
    if (BarOpen())
        AICloseReq(BarReq);
    // Both pointers are cleared even if the requester had already gone, so no later drawing
    // reaches an image that went with it.
    BarReq = nullptr;
    ProxyBlock = nullptr;
}

int AIEditMainFonc(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        BarReq = req;
        Toggle_Panel_Menu = 1;
        break;
    case kAIMsgAskClose:
        // Only a floating bar's position is read here, so DockingMode must still be that of the
        // bar being closed.
        if (!Docked())
            AIGetReqPos(req, &ReqX, &ReqY);
        Toggle_Panel_Menu = 0;
        BarReq = nullptr;
        // The gauge's image goes with its gadget.
        ProxyBlock = nullptr;
        break;
    case kAIMsgTakeRect:
    case kAIMsgDockResized: {
        auto const* r = static_cast<AIReqRectMsg const*>(data);
        AIResizeReq(req, r->x, r->y, r->w, r->h);
        break;
    }
    case kAIMsgMoved:
        Moved(static_cast<AIReqMoveMsg*>(data));
        break;
    case kAIMsgProjectChanged:
        MMBProxyChange(nullptr, 0);
        break;
    case kAIMsgGadgetDown: {
        auto const* m = static_cast<AIGadgetMsg const*>(data);
        if (m->id == kBarCustomPanels && m->buttons == 2) {
            CustomPanelMenu();
        } else if (m->id == kBarDragBar) {
            // Read before the drag starts, as Moved may need the starting position.
            AIGetReqPos(req, &ReqX, &ReqY);
            AIDragReq(req);
        }
        break;
    }
    case kAIMsgGadgetUp:
        GadgetActs(*static_cast<AIGadgetMsg const*>(data));
        break;
    case kAIMsgGrabTicks:
        Tick();
        // It draws what changed (MMBProxyChange): no tick is due meanwhile.
        AISetTickDue(req, std::numeric_limits<double>::infinity());
        break;
    default:
        break;
    }
    return 1;
}

void DrawProxyState(int done, int total)
{
    // Cleared before the checks, so a closed bar leaves no request pending; OpenBar raises it
    // again.
    NeedRedrawTimeButton = 0;
    // Draws only while the gadget still holds this very image; otherwise ProxyBlock may no longer
    // be valid.
    if (!BarOpen() || !ProxyBlock || AIGetButtonImage(BarReq, kBarGauge, 0) != ProxyBlock)
        return;
    // Keeps the division below from dividing by zero for callers other than Tick.
    if (total < 1)
        total = 1;
    cMultiProject* project = cMultiProject::Current();
    cWString caption;
    int filled = 143;
    if (project && ProxyType(project->mProxy)) {
        // "Preview : done / total".
        caption = cWString(FillText(GetLocalString(28383), {done, total}, {GetLocalString(28382)}).c_str(),
                           cWString::eDefault);
        // The fill ends at column 143 when complete and at 71 for 50 of 100.
        filled = int(long(done) * 143 / total);
    } else {
        caption = cWString(GetLocalString(28381), cWString::eDefault);
    }
    cAIGUIColor const& scheme = *AIGUIColor();
    RGBABlock* img = ProxyBlock;
    img->Clear();
    HRectBlock(img, 2, 6, 143, 19, scheme.mGadgetStat);
    // The groove starts at column 2, so 1 of 100, which gives 1, draws no fill rather than a
    // rectangle with its ends swapped.
    if (filled >= 2)
        HRectBlock(img, 2, 6, filled, 19, scheme.mGadgetStatSelected);
    Pixel const black = nPixel::Make(255, 0, 0, 0), grey = nPixel::Make(255, 204, 204, 204);
    // Dark top and left edges with light bottom and right ones make the groove look sunken. The
    // grey lines come later and so take the corners they share with the black.
    HRectBlock(img, 1, 5, 143, 5, black);
    HRectBlock(img, 1, 5, 1, 20, black);
    HRectBlock(img, 1, 20, 143, 20, grey);
    HRectBlock(img, 143, 5, 143, 20, grey);
    // Centred on the groove, not on the whole image, whose right end holds the icon. A caption
    // that is too wide is clipped.
    HTextClipTrans(img, (144 - StringLength(caption)) / 2, 9, caption, scheme.mGadgetTextInside, 0, 0,
                   img->width - 1, img->height - 1);
    MenuImage const& icon = total - 2 > done ? ImageProxyRed : ImageProxyGreen;
    HCopyBlock8Trans(icon.x, icon.y, img, 146, 3, icon.width, icon.height);
    AIRefreshButton(BarReq, kBarGauge);
}

void MMBProxyChange(cMultiProject*, int)
{
    // Neither argument is used: Tick looks up the current project itself, so a change in another
    // project costs only a redraw.
    NeedRedrawTimeButton = 1;
    if (BarOpen())
        AISetGrabTicks(BarReq, 1);
    // The fill thread tells too: the bar's next tick draws the state.
    PostTick();
}

void MainBarSetButton(int id, int on)
{
    if (BarOpen())
        AIChangeCheckBox(BarReq, id, on);
}

// Takes the whole mode, so a lock missing from it is shown as off.
void MainBarShowPreserveMode(int mode)
{
    MainBarSetButton(kBarPreserveTrans, (mode & kPreserveTrans) ? 1 : 0);
    MainBarSetButton(kBarPreserveRed, (mode & kPreserveRed) ? 1 : 0);
    MainBarSetButton(kBarPreserveGreen, (mode & kPreserveGreen) ? 1 : 0);
    MainBarSetButton(kBarPreserveBlue, (mode & kPreserveBlue) ? 1 : 0);
}

void LoadMainMenuBarPrefs()
{
    ReqX = ReadInt(L"MainMenuBar", L"WIN_X", L"100");
    ReqY = ReadInt(L"MainMenuBar", L"WIN_Y", L"100");
    // Fitted with the floating size whatever the placement, as OpenBar uses the position only for
    // a floating bar.
    AIFitStoredPos(&ReqX, &ReqY, kFloatingW, kFloatingH, 0);
    DockingMode = ReadInt(L"MainMenuBar", L"DockingMode", L"2");
    NormalizeDockingMode();
    // Opened before the remote panel is handled, as MainBarSetButton does nothing while the bar is
    // closed.
    if (ReadOn(L"MainMenuBar", L"ON"))
        OpenBar();
    if (ReadOn(L"Remote", L"OFF")) {
        Toggle_Panel_Remote = 1;
        MainBarSetButton(kBarPlayback, 1);
        Key_OpenRemotePanel();
    } else {
        Toggle_Panel_Remote = 0;
        MainBarSetButton(kBarPlayback, 0);
    }
}

void SaveMainMenuBarPrefs()
{
    // Written while the bar may still be open; after CloseBar it would say OFF every time.
    SavePrefString(L"MainMenuBar", L"Display", BarOpen() ? L"ON" : L"OFF");
    SavePrefString(L"Remote", L"Display", Toggle_Panel_Remote ? L"ON" : L"OFF");
    WriteInt(L"DockingMode", DockingMode);
    // The close case of AIEditMainFonc reads a floating bar's last position into ReqX and ReqY, so
    // closing comes before they are stored.
    CloseBar();
    WriteInt(L"WIN_X", ReqX);
    WriteInt(L"WIN_Y", ReqY);
}
