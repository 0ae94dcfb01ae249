/*
 * Runs the main tool panel: its buttons and messages, the shape and variant in use, the picking of
 * the two pens and the stored settings. A click reaches AIMainPanelMsg, then RunButton and a Gere_
 * command, which uses CSelected and GerePos to choose the variant to activate. The mode being set
 * up reports back through its Shape_ function, which marks the button. This state lives apart from
 * the requester, so commands also work with the panel closed. Code that needs the requester gets
 * it from LiveMain, which drops a pointer that is no longer valid.
 */
#include "tools/mainpanel.h"

#include "blend/toolcontext.h"
#include "colour/colourhsl.h"
#include "colour/gradient.h"
#include "core/localstring.h"
#include "core/textnumber.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/platformhooks.h"
#include "project/himage.h"
#include "raster/circle.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/buttonicons.h"
#include "requester/aiopenreq.h"
#include "requester/drawhelpers.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/pickcolor.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "tools/brushes/apen.h"
#include "tools/brushes/colorhisto.h"
#include "tools/coordpanel.h"
#include "tools/imageclear.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/pens.h"
#include "tools/shapeactivate.h"
#include "tools/shapesettings.h"
#include "tools/toolhooks.h"
#include "tools/tooltype.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

// The id of the button in use, kept while the panel is closed so that CreateButton can mark it
// again.
int CSelected = 31;
// For buttons with two variants, 1 means the first is in use and 0 the second, so it is also the
// variant the next click gives. One-variant buttons work with 0.
int GerePos = 1;
// The GerePos put aside by Shape_HideSelected, or -1 when nothing is put aside.
int GereHiddenPos = -1;
// The brush shape the toggle command last chose; 0 before its first use, which leads to 40.
int ToggleBrushCut = 0;
int ShowPaletteMP = 1;

namespace {

constexpr int kW = 185, kH = 120;
// These share one number range with the shape buttons. 50 to 54 pass the range check of
// SetCurrentShapeID, but RunButton refuses them.
enum : int { kDragBar = 100, kSeparator = 60, kColour = 50, kHistory = 52, kSwap = 53, kPipette = 54,
             kClear = 90, kRedo = 91, kUndo = 92 };

HReq* sgMainReq = nullptr;
int sgMainReqId = 0;
int ReqX = 100, ReqY = 100;
int DockingMode = 2;
// The picture on the colour button. The gadget owns it, so this pointer is dropped and not freed
// here.
RGBABlock* Color = nullptr;

// The panel while its requester lives. A requester destroyed without the close
// message (the screen closed under it) takes the colour picture with it.
HReq* LiveMain()
{
    if (sgMainReq && !IsValidReq(sgMainReq, sgMainReqId)) {
        sgMainReq = nullptr;
        Color = nullptr;
    }
    return sgMainReq;
}

// Pointer and id must change together, since LiveMain passes both to IsValidReq.
void SetMain(HReq* req)
{
    sgMainReq = req;
    sgMainReqId = req ? req->id : 0;
}

// One shape button: row is an index for RowY, x its left edge, icon the first variant's picture,
// help the number of a local string and key the command name passed with it.
struct ShapeButton {
    int id, row, x;
    MenuImage* icon;
    int help;
    char const* key;
};

// An id here must have its case in RunButton and be the one its Shape_ function passes to Select;
// otherwise the click does nothing or the wrong button is marked.
const ShapeButton kButtons[] = {
    {30, 0, 6, &ImagePoint, 29050, "ShapeFreeHandDot"},
    {31, 0, 30, &ImageDraw1, 29051, "ShapeFreeHandLine"},
    {32, 0, 54, &ImageLigne, 29052, "ShapeLine"},
    {33, 0, 78, &ImageSpline, 29053, "ShapeSpline"},
    {34, 0, 102, &ImageRect, 29054, "ShapeRectangle"},
    {35, 0, 126, &ImageEllipse, 29055, "ShapeCircle"},
    {36, 0, 153, &ImageFlood, 29056, "ShapeFlood"},
    {62, 1, 6, &ImageSelectRect, 29071, "SelectShapeRect"},
    {63, 1, 30, &ImageSelectCircle, 29072, "SelectShapeEllipse"},
    {61, 1, 54, &ImageSelectFHand, 29070, "SelectShapeFreeHand"},
    {64, 1, 78, &ImageSelectSpline, 29073, "SelectShapeSpline"},
    {65, 1, 102, &ImageSelectFlood, 29074, "SelectShapeFlood"},
    {45, 1, 129, &ImageCrop, 29085, "ToolCrop"},
    {46, 1, 153, &ImageZoomArea, 29086, "ToolZoom"},
    {40, 2, 6, &ImageBrush1, 29060, "CutBrushRectangle"},
    {43, 2, 30, &ImageBrush3, 29063, "CutBrushPoly"},
    {42, 2, 54, &ImageBrush2, 29061, "CutBrushFreeHand"},
    {41, 2, 78, &ImageMagic, 29062, "CutBrushMagic"},
    {55, 2, 105, &ImagePan, 29065, "Pan"},
    {56, 2, 129, &ImageTransform, 29066, "Position"},
    {57, 2, 153, &ImageWrap, 29067, "Wrap"},
};

// Gives the top of a row, which must be 0 to 4 as it is not checked. Floating rows lie 10 lower to
// leave room for the drag bar: row 3 is at 91 docked and at 101 floating.
int RowY(int row)
{
    static constexpr int kDocked[] = {3, 30, 57, 91, 103};
    static constexpr int kFloating[] = {13, 40, 67, 101, 113};
    return DockingMode >= 2 ? kDocked[row] : kFloating[row];
}

void SetImage(HReq* req, int id, MenuImage* icon)
{
    // The block is fetched separately for each of the two image slots, 0 and 1; a slot whose block
    // is null is not changed.
    if (RGBABlock* b = GetBlockFromMenuImage(icon))
        AIChangeButtonImage(req, id, b, 0);
    if (RGBABlock* b = GetBlockFromMenuImage(icon))
        AIChangeButtonImage(req, id, b, 1);
}

// Marks the button selected; icon: the variant's picture, or null.
void Select(int id, MenuImage* icon)
{
    if (HReq* req = LiveMain()) {
        // The old button is switched off before the new one is switched on. When both are the
        // same, the other order would leave it unmarked.
        AIChangeStatButton(req, CSelected, 0);
        AIChangeStatButton(req, id, 1);
        if (icon)
            SetImage(req, id, icon);
    }
    CSelected = id;
    // Choosing a shape ends any hidden state, so a later Shape_ShowSelected cannot bring back the
    // variant of the shape before it.
    GereHiddenPos = -1;
}

// Two-state buttons: p = 0 activates the first variant, 1 the second.
void TwoState(int id, int whenOther, int (*first)(), int (*second)())
{
    // A button already in use swaps its variant; one reached from another button starts with
    // whenOther. With 32 in use and GerePos 1, Gere_Line takes the second variant and sets 0, and
    // the next call takes the first and sets 1.
    const int p = CSelected == id ? GerePos : whenOther;
    if (p == 0) {
        first();
        // Written after the activation, so this value stands whatever the activation did to
        // GerePos.
        GerePos = 1;
    } else {
        second();
        GerePos = 0;
    }
}

// For buttons with one variant. Coming from another button, GerePos may still be 1 and is cleared
// so that the shape is activated. It is not set afterwards, which is why these shapes have
// negative ids in GetCurrentShapeID.
void OneState(int id, int (*activate)())
{
    if (CSelected != id)
        GerePos = 0;
    if (GerePos == 0)
        activate();
}

// The button's logic for a shape id's button; false for no such button.
bool RunButton(int id)
{
    // The commands used here start with the first variant, and calling one again swaps to the
    // second. SetCurrentShapeID relies on this.
    switch (id) {
    case 30: Gere_FreeHandDot(); return true;
    case 31: Gere_FreeHandLine(); return true;
    case 32: Gere_Line(); return true;
    case 33: Gere_Spline(); return true;
    case 34: Gere_Rectangle(); return true;
    case 35: Gere_Ellipse(); return true;
    case 36: Gere_FloodFill(); return true;
    case 40: Gere_BrushCut(); return true;
    case 41: Gere_BrushCutMagicWand(); return true;
    case 42: Gere_BrushCutFHand(); return true;
    case 43: Gere_BrushCutPoly(); return true;
    case 45: Gere_Crop(); return true;
    case 46: Gere_Zoom(); return true;
    case 55: Gere_MovePan(); return true;
    case 56: Gere_Position(); return true;
    case 57: Gere_Wrap(); return true;
    case 61: Gere_Select_FHand(); return true;
    case 62: Gere_Select_Rect(); return true;
    case 63: Gere_Select_Ellipse(); return true;
    case 64: Gere_Select_FSpline(); return true;
    case 65: Gere_Select_Flood(); return true;
    default: return false;
    }
}

// Unpacks a gadget message; without data both the id and the buttons are 0, which matches no
// button of the panel.
int GadgetButtons(void* data, int* id)
{
    auto* g = static_cast<AIGadgetMsg*>(data);
    *id = g ? g->id : 0;
    return g ? g->buttons : 0;
}

} // namespace

// Called by the colour picker with each sampled colour. State 1 changes pen a, state 2 pen b; any
// other state, or a null pen, changes no pen but still updates the colour displays.
int nMainPanel::FPickColor(void* data, Pixel colour, int state)
{
    auto* r = static_cast<nMainPanel::sPickRecord*>(data);
    // Headless, a pick with no input left to run takes its default: cancelled.
    if (state == 0 && PlatformHeadless() && !HeadlessInputPending())
        return 0;
    double const sampled[3] = {double(nPixel::Red(colour)), double(nPixel::Green(colour)),
                               double(nPixel::Blue(colour))};
    cPointDevice const& sample = HImage.device;
    Pixel* pen = state == 1 ? r->a : state == 2 ? r->b : nullptr;
    double* kept = state == 1 ? r->keptA : state == 2 ? r->keptB : nullptr;
    if (pen && (sample.Kind & 2)) {
        // Mixing pick: the kept colour moves towards the sample.
        cPointDeviceChannel const& first = sample.Channels[0];
        // The first channel sets the strength: a value of 5 gives 0.5, so a kept 200 and a sample
        // of 100 become 150. Values of 10 and more take the sample whole, and without the channel
        // each call moves 1 percent.
        double const f = first.Present ? std::clamp(first.Value / 10.0, 0.0, 1.0) : 0.01;
        for (int c = 0; c < 3; ++c)
            kept[c] = (1.0 - f) * kept[c] + f * sampled[c];
        // The pen gets whole numbers while kept holds the fractions, so small steps add up. At 1
        // percent from 100 towards 110 the pen stays at 100 for ten calls and becomes 101 on the
        // eleventh.
        colour = nPixel::Make(255, unsigned(int(kept[0])), unsigned(int(kept[1])), unsigned(int(kept[2])));
        *pen = colour;
    } else if (pen) {
        *pen = colour;
        // A plain pick also resets the kept colour, so a mix that follows starts from this sample.
        for (int c = 0; c < 3; ++c)
            kept[c] = sampled[c];
    }
    UpdateHSLColor();
    UpdateColorPickerColor();
    UpdateCoordButton(HImage.device.X, HImage.device.Y, 1, colour);
    return 1;
}

namespace {

int ReadInt(char const* key, int def)
{
    char b[64], d[32];
    // The stored preferences are text, so the default is passed as text too and comes back through
    // the same conversion as a stored value.
    std::snprintf(d, sizeof d, "%d", def);
    nPlatformHooks::LoadPrefString(L"MainPanel", cWString(key, cWString::eDefault), b, cWString(d, cWString::eDefault), sizeof b);
    return TextInt(b);
}

void WriteInt(char const* key, int value)
{
    char b[32];
    std::snprintf(b, sizeof b, "%d", value);
    nPlatformHooks::SavePrefString(L"MainPanel", cWString(key, cWString::eDefault), cWString(b, cWString::eDefault));
}

// The shapes that draw on the page: dots, freehand, line, spline, rectangle
// and ellipse in both variants, and flood fill.
bool IsDrawingShape(int id)
{
    // Positive ids are first variants, negative ones second variants. Flood fill has one variant
    // and is known as -36, so the negative range goes one further than the positive.
    return (id >= 30 && id <= 35) || (id <= -30 && id >= -36);
}

} // namespace

// ---- Button states ----------------------------------------------------------------

void Shape_Dot() { Select(30, &ImagePoint); }
// These functions set the button and its picture but leave GerePos alone; the command that
// activated the shape sets it.
void Shape_DotOnePoint() { Select(30, &ImageSinglePoint); }
void Shape_FreeHandLine() { Select(31, &ImageDraw1); }
void Shape_FreeHandFill() { Select(31, &ImageDraw2); }
void Shape_Line() { Select(32, &ImageLigne); }
void Shape_LineFill() { Select(32, &ImagePoly); }
void Shape_FreeSpline() { Select(33, &ImageSpline); }
void Shape_FreeSplineFill() { Select(33, &ImageSpline2); }
void Shape_Rectangle() { Select(34, &ImageRect); }
void Shape_RectangleFill() { Select(34, &ImageRect2); }
void Shape_Ellipse() { Select(35, &ImageEllipse); }
void Shape_EllipseFill() { Select(35, &ImageEllipse2); }
void Shape_CutRectangle() { Select(40, &ImageBrush1); }
void Shape_CutPoly() { Select(43, &ImageBrush3); }
void Shape_CutFreeHand() { Select(42, &ImageBrush2); }
void Shape_CutMagicWand() { Select(41, &ImageMagic); }
// With a null picture the button keeps the one it was given in CreateButton.
void Shape_FloodFill() { Select(36, nullptr); }
void Shape_MovePan() { Select(55, nullptr); }
void Shape_Position() { Select(56, nullptr); }
void Shape_Wrap() { Select(57, nullptr); }
void Shape_Select_Rect() { Select(62, nullptr); }
void Shape_Select_FHand() { Select(61, nullptr); }
void Shape_Select_Ellipse() { Select(63, nullptr); }
void Shape_Select_Spline() { Select(64, nullptr); }
void Shape_Select_Flood() { Select(65, nullptr); }
void Shape_Select_Crop() { Select(45, nullptr); }
void Shape_Select_Zoom() { Select(46, nullptr); }

void Shape_HideSelected()
{
    if (HReq* req = LiveMain())
        AIChangeStatButton(req, CSelected, 0);
    // Only the first of several hides saves the variant; a second would save the 0 written just
    // below and lose it.
    if (GereHiddenPos < 0)
        GereHiddenPos = GerePos;
    // With 0 the next click on the same button activates the shape again, starting with the first
    // variant, instead of swapping.
    GerePos = 0;
}

void Shape_ShowSelected()
{
    if (HReq* req = LiveMain())
        AIChangeStatButton(req, CSelected, 1);
    // The shape set aside comes back, and with it its variant; with none set
    // aside the variant in use stays.
    if (GereHiddenPos >= 0)
        GerePos = GereHiddenPos;
    GereHiddenPos = -1;
}

// ---- Button commands ----------------------------------------------------------------

void Gere_FreeHandDot() { TwoState(30, 0, Shape_Activate_Dot, Shape_Activate_DotOnePoint); }
// Differs from Gere_FreeHandDot only when another button is in use: it then starts with the second
// variant. Once 30 is in use both commands swap. The other pairs below work the same way.
void Gere_SingleDot() { TwoState(30, 1, Shape_Activate_Dot, Shape_Activate_DotOnePoint); }
void Gere_FreeHandLine() { TwoState(31, 0, Shape_Activate_FreeHand, Shape_Activate_FreeHandFill); }
void Gere_FreeHandFill() { TwoState(31, 1, Shape_Activate_FreeHand, Shape_Activate_FreeHandFill); }
void Gere_Line() { TwoState(32, 0, Shape_Activate_Line, Shape_Activate_LineFill); }
void Gere_LineFill() { TwoState(32, 1, Shape_Activate_Line, Shape_Activate_LineFill); }
void Gere_Spline() { TwoState(33, 0, Shape_Activate_FreeSpline, Shape_Activate_FreeSplineFill); }
void Gere_SplineFill() { TwoState(33, 1, Shape_Activate_FreeSpline, Shape_Activate_FreeSplineFill); }
void Gere_Rectangle() { TwoState(34, 0, Shape_Activate_Rectangle, Shape_Activate_RectFill); }
void Gere_RectangleFill() { TwoState(34, 1, Shape_Activate_Rectangle, Shape_Activate_RectFill); }
void Gere_Ellipse() { TwoState(35, 0, Shape_Activate_Ellipse, Shape_Activate_EllipseFill); }
void Gere_EllipseFill() { TwoState(35, 1, Shape_Activate_Ellipse, Shape_Activate_EllipseFill); }
void Gere_FloodFill() { OneState(36, Shape_Activate_FloodFill); }
void Gere_BrushCut() { OneState(40, Shape_Activate_CutRectangle); }
void Gere_BrushCutPoly() { OneState(43, Shape_Activate_CutPoly); }
void Gere_BrushCutFHand() { OneState(42, Shape_Activate_FreeHandCut); }
void Gere_BrushCutMagicWand() { OneState(41, Shape_Activate_MagicWandCut); }
void Gere_MovePan() { OneState(55, Shape_Activate_MovePan); }
void Gere_Position() { OneState(56, Shape_Activate_Position); }
void Gere_Wrap() { OneState(57, Shape_Activate_Wrap); }
void Gere_Select_Rect() { OneState(62, Shape_Activate_Select_Rect); }
void Gere_Select_FHand() { OneState(61, Shape_Activate_Select_FHand); }
void Gere_Select_Ellipse() { OneState(63, Shape_Activate_Select_Ellipse); }
void Gere_Select_FSpline() { OneState(64, Shape_Activate_Select_FSpline); }
void Gere_Select_Flood() { OneState(65, Shape_Activate_Select_Flood); }
void Gere_Crop() { OneState(45, Shape_Activate_Crop); }
void Gere_Zoom() { OneState(46, Shape_Activate_Zoom); }

// Goes round the brush shapes in the order 40, 43, 42, 41 and back to 40. From any other shape it
// starts at 40.
void Gere_ToggleBrushCut()
{
    int next = 40;
    if (CSelected == 40 || CSelected == 43 || CSelected == 42 || CSelected == 41) {
        // The step follows the toggle's own last choice, not the button in use: if 42 was clicked
        // directly after the toggle gave 40, the next shape is 43.
        switch (ToggleBrushCut) {
        case 40: next = 43; break;
        case 43: next = 42; break;
        case 42: next = 41; break;
        default: next = 40; break;
        }
    }
    ToggleBrushCut = next;
    // The same rule as in OneState: a change of button clears GerePos so that the activation below
    // is reached.
    if (CSelected != next)
        GerePos = 0;
    if (GerePos != 0)
        return;
    switch (next) {
    case 43: Shape_Activate_CutPoly(); break;
    case 42: Shape_Activate_FreeHandCut(); break;
    case 41: Shape_Activate_MagicWandCut(); break;
    default: Shape_Activate_CutRectangle(); break;
    }
}

// Activates the ellipse in use again without swapping its variant, which Gere_Ellipse would do.
// With any other shape in use it does nothing.
void SelectCircleShape()
{
    if (CSelected == 63)
        Shape_Activate_Select_Ellipse();
    else if (CSelected == 35)
        GerePos ? Shape_Activate_Ellipse() : Shape_Activate_EllipseFill();
}

void SelectSplineShape()
{
    if (CSelected == 64)
        Shape_Activate_Select_FSpline();
    else if (CSelected == 33)
        GerePos ? Shape_Activate_FreeSpline() : Shape_Activate_FreeSplineFill();
}

// Packs button and variant into one number: 32 is the first variant of the line button, -32 the
// second.
int GetCurrentShapeID()
{
    return GerePos != 0 ? CSelected : -CSelected;
}

// Sees through a hidden state. If 32 was hidden while its first variant was in use,
// GetCurrentShapeID gives -32 but this still gives 32.
int GetUserShapeID()
{
    int const pos = GereHiddenPos >= 0 ? GereHiddenPos : GerePos;
    return pos != 0 ? CSelected : -CSelected;
}

int SetCurrentShapeID(int id)
{
    if (GetCurrentShapeID() == id)
        return 1;
    const int button = id < 0 ? -id : id;
    // The variant is reached by clicking, at most twice. For -34 from another shape, the first
    // pass activates the outline and sets GerePos to 1; the second swaps to the fill, sets 0 and
    // stops the loop.
    for (int pass = 0; pass < 2; ++pass) {
        if (button < 30 || button > 65 || !RunButton(button))
            return 0;
        if ((id >= 0 && GerePos == 1) || (id < 0 && GerePos == 0))
            break;
    }
    // Checked again because two passes may not reach the id: flood fill leaves GerePos at 0, so
    // -36 succeeds while 36 activates the shape and returns 0.
    return GetCurrentShapeID() == id;
}

// ---- The panel ----------------------------------------------------------------

bool MainPanelIsOpen()
{
    return LiveMain() != nullptr;
}

// A panel already open is brought to the front and not built a second time. If the requester
// cannot be opened, nothing is built.
void OpenMainPanel(int flash)
{
    if (HReq* req = LiveMain()) {
        AIReqToFront(req, flash);
        return;
    }
    if (HReq* req = AIOpenReq(kW, kH, ReqX, ReqY, kOpenRestoreGadget, GetLocalString(29000), AIMainPanelMsg))
        CreateButton(req);
}

void CloseMainPanel()
{
    if (HReq* req = LiveMain())
        AICloseReq(req);
}

// Rebuilds the panel by closing and opening it; a closed panel stays closed.
void RefreshMainPanel()
{
    if (!LiveMain())
        return;
    CloseMainPanel();
    OpenMainPanel();
}

void CreateButton(HReq* req)
{
    if (!req)
        return;
    // Must come before the drawing below, because DrawMainColor finds the requester through
    // LiveMain.
    SetMain(req);
    if (DockingMode <= 1)
        AIAddMiniDragBar(req, kDragBar, 0, 3, 184, 6, 0);
    for (ShapeButton const& b : kButtons) {
        AIAddStatButton(req, b.id, b.x, RowY(b.row), 24, 24, "");
        AISetButtonInfoEx(req, b.id, GetLocalString(b.help), b.key);
        SetImage(req, b.id, b.icon);
    }
    AIAddHSeparator(req, kSeparator, 1, DockingMode >= 2 ? 85 : 95, 183, nullptr);
    const int r4 = RowY(3), r5 = RowY(4);
    AIAddActionButton(req, kColour, 6, r4, 24, 24, "");
    AISetButtonInfoEx(req, kColour, GetLocalString(29075), "PicColor");
    // History and swap are 12 high each and stand one above the other, at 91 and 103 when docked,
    // beside the 24 high colour button.
    AIAddPopupButton(req, kHistory, 30, r4, 16, 12, "");
    AIAddActionButton(req, kSwap, 30, r5, 16, 12, "");
    AIChangeButtonImage(req, kSwap, IconSwap(), 0);
    AIAddActionButton(req, kPipette, 46, r4, 16, 24, "");
    AIChangeButtonImage(req, kPipette, IconPipette(), 0);
    static constexpr struct {
        int id, x;
        MenuImage* icon;
        int help;
        char const* key;
    } kActions[] = {{kClear, 78, &ImageClear, 29080, "Clear"},
                    {kRedo, 129, &ImageRedo, 29081, "MultiRedo"},
                    {kUndo, 153, &ImageUndo, 29082, "Undo"}};
    for (auto const& a : kActions) {
        AIAddActionButton(req, a.id, a.x, r4, 24, 24, "");
        AISetButtonInfoEx(req, a.id, GetLocalString(a.help), a.key);
        SetImage(req, a.id, a.icon);
    }
    // A new picture for each panel built. If there is no memory for it the button stays without
    // one, and DrawMainColor does nothing.
    Color = AllocBlock(21, 21);
    if (!Color)
        HWarn(GetLocalString(1000));
    else
        AIChangeButtonImage(req, kColour, Color, 0);
    DrawMainColor();
    // The shape may have been chosen while the panel was closed, so its mark is set from
    // CSelected.
    AIChangeStatButton(req, CSelected, 1);
}

// Shows both pens in one picture: the B pen as background and the A pen as a disc in the middle,
// at (10, 10) of the 21 by 21 block. It does nothing while the panel is closed.
void DrawMainColor()
{
    HReq* req = LiveMain();
    if (!req || !Color)
        return;
    Color->Fill(BPen);
    HCircleFillBlock(Color, Color->width / 2, Color->height / 2, 5, APen);
    AIRefreshButton(req, kColour);
}

static void PickPens(HReq* req, int id)
{
    // The pick shows the pens live; the pens then change through their setters
    // from the old colours, so that wet paint dries in them.
    const Pixel oldA = APen, oldB = BPen;
    if (!VLPickColor(req, id, &APen, &BPen))
        return;
    const Pixel a = APen, b = BPen;
    APen = oldA;
    BPen = oldB;
    // The B pen's setter runs only if that pen changed; the A pen's runs after every completed
    // pick.
    if (b != oldB)
        HSetBPen(b);
    HSetAPen(a);
}

// Picks into *a and *b, either of which may be null. The record starts with the present pens, so a
// mixing pick moves on from them. A cancelled pick puts both back, and the panel's colours are
// redrawn in either case.
int VLPickColor(HReq*, int, Pixel* a, Pixel* b)
{
    const Pixel keptA = a ? *a : 0, keptB = b ? *b : 0;
    nMainPanel::sPickRecord record{a, b, {double(nPixel::Red(keptA)), double(nPixel::Green(keptA)), double(nPixel::Blue(keptA)), 1.0},
                       {double(nPixel::Red(keptB)), double(nPixel::Green(keptB)), double(nPixel::Blue(keptB)), 1.0}};
    const int picked = AIPickColor(nMainPanel::FPickColor, &record);
    if (!picked) {
        if (a)
            *a = keptA;
        if (b)
            *b = keptB;
    }
    DrawMainColor();
    return picked;
}

void PickABColor()
{
    NewFoncDraw* mode = HImage.CurrentShape;
    NewTool* tool = HImage.CurrentTool;
    // The preview is cleared before the pick, provided that mode, context, tool, type and callback
    // are all there and the tool type's number is at most 999.
    if (mode && mode->Context && tool && tool->Type && tool->Type->Number <= 999 && mode->Context->ClearPreviewCB)
        mode->Context->ClearPreviewCB(mode->Context);
    PickPens(nullptr, 0);
}

// Receives the panel's messages. Presses serve the drag bar and the colour history; the other
// commands run on release. It returns 1 except for the restore question, which it answers with 0.
int AIMainPanelMsg(HReq* req, int message, void* data)
{
    int id = 0, buttons = 0;
    switch (message) {
    case kAIMsgOpened:
        SetMain(req);
        nToolHooks::PanelToggle(kToolPanelMain, 1);
        return 1;
    case kAIMsgAskClose:
        // The position must be read here, while the requester still exists; SaveMainPanelPrefs
        // writes it after closing.
        if (DockingMode >= 2)
            AIGetReqPos(req, &ReqX, &ReqY);
        nToolHooks::PanelToggle(kToolPanelMain, 0);
        SetMain(nullptr);
        Color = nullptr; // the gadget owns it
        return 1;
    case kAIMsgTakeRect:
    case kAIMsgDockResized:
        if (auto* r = static_cast<AIReqRectMsg*>(data))
            AIResizeReq(req, r->x, r->y, r->w, r->h);
        return 1;
    case kAIMsgAskRestore:
        return 0;
    case kAIMsgGadgetDown:
        buttons = GadgetButtons(data, &id);
        // The history opens on the press, also for the right button on the colour button. That is
        // why the release of the right button there is ignored further down.
        if (id == kHistory || (id == kColour && (buttons & 2)))
            ShowColorHisto();
        else if (id == kDragBar) {
            AIGetReqPos(req, &ReqX, &ReqY);
            AIDragReq(req);
        }
        return 1;
    case kAIMsgGadgetUp:
        buttons = GadgetButtons(data, &id);
        break;
    default:
        return 1;
    }
    const bool right = (buttons & 2) != 0;
    // For these shapes the right button opens their settings; crop, zoom, pan, position and wrap
    // below run whichever button is used.
    if ((id >= 30 && id <= 36) || (id >= 40 && id <= 43) || (id >= 61 && id <= 65)) {
        if (right)
            OpenShapeSettingsPanel();
        else
            RunButton(id);
        return 1;
    }
    switch (id) {
    case 45: case 46: case 55: case 56: case 57:
        RunButton(id);
        break;
    case kColour:
        if (right)
            break;
        [[fallthrough]];
    case kPipette:
        PickPens(req, id);
        break;
    case kSwap:
        nToolHooks::KeyAction("SwapABPen");
        break;
    case kClear:
        // The left button runs the Clear command; any other clears directly to the B pen's colour.
        if (buttons & 1)
            nToolHooks::KeyAction("Clear");
        else
            ApplySeqClear(BPen);
        break;
    case kRedo:
        nToolHooks::KeyAction("MultiRedo");
        break;
    case kUndo:
        nToolHooks::KeyAction("Undo");
        break;
    default:
        break;
    }
    return 1;
}

void LoadMainPanelPrefs()
{
    ReqX = ReadInt("WIN_X", 1);
    ReqY = ReadInt("WIN_Y", 74);
    AIFitStoredPos(&ReqX, &ReqY, kW, kH, kOpenRestoreGadget);
    ReadInt("DockingMode", DockingMode);
    ShowPaletteMP = ReadInt("ShowPaletteMP", 0);
    DockingMode = 2;
    // The default 0 is no drawing shape, so without a stored value the shape in use stays.
    if (int const shape = ReadInt("Shape", 0); IsDrawingShape(shape))
        (void)SetCurrentShapeID(shape); // one that cannot be set keeps the shape in use
    char b[32];
    nPlatformHooks::LoadPrefString(L"MainPanel", L"Display", b, L"ON", sizeof b);
    // Opened last, so that the panel appears at the position and with the shape just loaded.
    if (strcasecmp(b, "ON") == 0)
        OpenMainPanel();
}

// Selections, cuts and view tools are stored as 0, which the next load passes over.
void SaveShapePref(int id)
{
    WriteInt("Shape", IsDrawingShape(id) ? id : 0);
}

void SaveMainPanelPrefs()
{
    // Written before the panel closes; afterwards LiveMain would be null and the panel would be
    // stored as OFF.
    nPlatformHooks::SavePrefString(L"MainPanel", L"Display", LiveMain() ? L"ON" : L"OFF");
    // Closing comes before the position is written, because the close message brings ReqX and ReqY
    // up to date.
    CloseMainPanel();
    WriteInt("WIN_X", ReqX);
    WriteInt("WIN_Y", ReqY);
    WriteInt("DockingMode", DockingMode);
    WriteInt("ShowPaletteMP", ShowPaletteMP);
}
