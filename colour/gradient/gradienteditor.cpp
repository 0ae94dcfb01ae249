/*
 * Runs the gradient editor window and turns its gadgets into edits of the gradient shown.
 * Requester messages reach AIMsg through AIEditFonc; presses and drags on the two bars select and
 * move points, button releases go to Action, and the refresh methods redraw from the gradient. A
 * panel either edits an entry of the shared list or is bound to its caller's gradient, which is
 * changed in place. The selection lives in the gradient itself, so a press sets mCurrent and
 * mTypeC before a drag uses them. The picked colour sgPickCol and the hit distance STEP are shared
 * between panels.
 */
#include "colour/gradient/gradienteditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "colour/gradient/gradient.h"
#include "colour/gradient/gradienthooks.h"
#include "colour/gradient/gradientlist.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/aitextbutton.h"
#include "requester/numberrequest.h"
#include "requester/pickcolor.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqpos.h"
#include "requester/textfilters.h"
#include "requester/textrequest.h"

namespace {

constexpr int kMinWidth = 278;
// Hit distance of the handles, in gradient units.
double STEP = 9.0 / kMinWidth;
// Set while a panel closes only to reopen at a new size.
bool sResize = false;

// The pick record: the requester, the swatch and the colour picked.
struct cPickRecord {
    HReq* req;
    int id;
    Pixel colour;
    bool picked;
};

int Percent(int alpha)
{
    // Rounds to the nearest percent. The way back, (v * 255 + 49) / 100, fits it, so a typed
    // percent shows again unchanged: 50 becomes alpha 127, and 127 shows as 50.
    return (std::clamp(alpha, 0, 255) * 100 + 127) / 255;
}

cWString Text(int number)
{
    return cWString(GetLocalString(number), cWString::eDefault);
}

// A popup of fixed lines (text number 0 for a separator); the chosen id or -1.
int Menu(std::initializer_list<std::pair<int, int>> lines, int initial, int checkedId = -1)
{
    PopTool pop;
    for (auto const& [text, id] : lines) {
        if (text == 0)
            pop.AddSeparator();
        else
            pop.AddLine(GetLocalString(text), id, id == checkedId ? kPopChecked : 0, nullptr);
    }
    return AIOpenPopup(pop.GetPop(), initial);
}

} // namespace

// Only mode 1 writes the swatch and the record; calls in other modes just show the colour. picked
// lets the caller tell a chosen colour from the start value, which may be the same.
int FPickColor(void* data, Pixel colour, int mode)
{
    auto* rec = static_cast<cPickRecord*>(data);
    if (mode == 1) {
        AISetButtonColor(rec->req, rec->id, colour, 4);
        rec->colour = colour;
        rec->picked = true;
    }
    nGradientHooks::ShowColour(colour);
    return 1;
}

// Makes itself the tool panel but opens no window: OpenEditGrad first gives it a gradient and then
// opens it.
cPanelGradientEditor::cPanelGradientEditor()
{
    mListEditor = true;
    sgGradientPanels.Append(this);
    sgToolGradientPanel = this;
}

// Opens at once on the caller's gradient, which must outlive the panel because only the pointer is
// kept.
cPanelGradientEditor::cPanelGradientEditor(cGradient* gradient)
{
    mGradient = gradient;
    mBound = true;
    mHeight = 217;
    mX = mY = 200;
    mRowY = 193;
    sgGradientPanels.Append(this);
    OpenEditGradient();
}

cPanelGradientEditor::~cPanelGradientEditor()
{
    sgGradientPanels.RemoveFirst(this);
    if (mReq)
        AICloseReq(mReq);
    // The global pointer is cleared only by the panel it names: OpenEditGrad then makes a new one
    // next time, and the end of a bound panel does not disturb the tool panel.
    if (sgToolGradientPanel == this)
        sgToolGradientPanel = nullptr;
}

void cPanelGradientEditor::OpenEditGradient()
{
    if (mReq) {
        AIReqToFront(mReq, 1);
        return;
    }
    HReq* req = AIOpenReq(mWidth, mHeight, mX, mY, kOpenResizable, GetLocalString(21800), AIEditFonc);
    if (!req)
        return;
    // mReq and the user data are set before the gadgets are filled: SetGradName and the refresh
    // methods do nothing without mReq, and AIEditFonc finds the panel through the user data.
    mReq = req;
    AIPutUserData(req, this);
    mBarWidth = mWidth - 22;
    AIAddPopupButton(req, 1, 9, 5, 194, 0, "");
    AISetButtonInfo(req, 1, GetLocalString(21860));
    SetGradName();
    AIAddPopupButton(req, 9, 207, 5, 62, 0, GetLocalString(21820));
    AISetButtonInfo(req, 9, GetLocalString(21861));
    AIAddDialogButton(req, 2, 9, 25, 62, 0, GetLocalString(21821));
    AISetButtonInfo(req, 2, GetLocalString(21862));
    AIAddDialogButton(req, 3, 75, 25, 62, 0, GetLocalString(21822));
    AISetButtonInfo(req, 3, GetLocalString(21863));
    AIAddActionButton(req, 4, 207, 25, 62, 0, GetLocalString(21823));
    AISetButtonInfo(req, 4, GetLocalString(21864));
    AIAddDialogButton(req, 5, 141, 25, 62, 0, GetLocalString(21824));
    AISetButtonInfo(req, 5, GetLocalString(21865));
    const int noise = mGradient ? mGradient->mNoise : 0;
    const int dither = mGradient ? mGradient->mDither : 0;
    // A bound panel has no noise and dither fields; RefreshGrad tests the same flag before it
    // writes to gadgets 7 and 10.
    if (!mBound) {
        AIAddTextButton(req, 7, 75, 45, 40, GetLocalString(21825));
        AISetButtonInfo(req, 7, GetLocalString(21866));
        AISetTextButton(req, 7, cPrintf(L"%d", noise));
        AISetTextButtonUnit(req, 7, Text(1050));
        AIAddMiniSlider(req, 8, 118, 45, "");
    }
    AIAddActionButton(req, 6, 141, 45, 62, 0, GetLocalString(21826));
    AISetButtonInfoEx(req, 6, GetLocalString(21867), "InvertGradient");
    if (!mBound) {
        AIAddTextButton(req, 10, 75, 67, 40, GetLocalString(21838));
        AISetButtonInfo(req, 10, GetLocalString(21880));
        AISetTextButton(req, 10, cPrintf(L"%d", dither));
        AISetTextButtonUnit(req, 10, Text(1050));
        AIAddMiniSlider(req, 11, 118, 67, "");
    }
    const int S = Separator();
    AIAddHSeparator(req, 12, 0, S, mWidth - 1, "");
    AIAddInvertButton(req, 13, 9, S + 8, mBarWidth + 4, 19, "");
    AISetButtonInfo(req, 13, GetLocalString(21868));
    AIAddInvertButton(req, 14, 9, S + 30, mBarWidth + 4, 44, "");
    AISetButtonInfo(req, 14, GetLocalString(21869));
    AIAddInvertButton(req, 15, 9, S + 78, mBarWidth + 4, 44, "");
    AISetButtonInfo(req, 15, GetLocalString(21870));
    // Made anew at each opening, as their width follows the window's. If the colour or alpha image
    // ends up null, PressBar and DragBar ignore that bar.
    mResultImage = AllocBlock(mBarWidth, 17);
    mColorImage = AllocBlock(mBarWidth, 40);
    mAlphaImage = AllocBlock(mBarWidth, 40);
    // The gadgets own the images; a gadget that refused one does not get it.
    if (mResultImage && !AIChangeButtonImage(req, 13, mResultImage, 4)) {
        rgbablock_free(mResultImage);
        mResultImage = nullptr;
    }
    if (mColorImage && !AIChangeButtonImage(req, 14, mColorImage, 4)) {
        rgbablock_free(mColorImage);
        mColorImage = nullptr;
    }
    if (mAlphaImage && !AIChangeButtonImage(req, 15, mAlphaImage, 0)) {
        rgbablock_free(mAlphaImage);
        mAlphaImage = nullptr;
    }
    // The buttons of the selected point start 4 rows below the last bar, which ends at S + 122.
    // This must be set before RefreshInterface places them.
    mRowY = S + 126;
    RefreshInterface();
}

void cPanelGradientEditor::SetGradName()
{
    if (!mReq)
        return;
    const cWString name = mGradient ? mGradient->mName : cWString();
    if (mBound)
        AISetButtonName(mReq, 1, 1, Text(21850) + L" (" + name + L")");
    else
        AISetButtonName(mReq, 1, 1, name);
}

void cPanelGradientEditor::RefreshGrad()
{
    if (!mReq || !mGradient)
        return;
    SetGradName();
    if (!mBound) {
        AISetTextButton(mReq, 7, cPrintf(L"%d", mGradient->mNoise));
        AISetTextButton(mReq, 10, cPrintf(L"%d", mGradient->mDither));
    }
    DrawColor();
    DrawAlpha();
    DrawResult();
    // This runs on every redraw, the one at opening included, so the callback cannot take it as a
    // sign that the gradient changed.
    mModifiedCB();
}

void cPanelGradientEditor::RefreshInterface()
{
    if (!mReq)
        return;
    RefreshGrad();
    // Ids 100 to 199 belong to the buttons of the selected point. They are removed and then added
    // anew for its kind, so a permanent gadget needs an id outside this range. A selected mid
    // point has no buttons.
    for (int id = 100; id < 200; ++id)
        AIRemoveButton(mReq, id);
    if (!mGradient || !mGradient->CurrentIsValid())
        return;
    if (mGradient->mTypeC == 0)
        DrawButtonPointC();
    else if (mGradient->mTypeC == 1)
        DrawButtonPointA();
}

void cPanelGradientEditor::RefreshButtonPointC()
{
    RefreshGrad();
    if (mReq && mGradient && mGradient->mTypeC == 0) {
        AISetButtonColor(mReq, 102, sgPickCol, 4);
        AISetButtonColor(mReq, 106, nGradientHooks::APen(), 4);
        AISetButtonColor(mReq, 108, nGradientHooks::BPen(), 4);
    }
}

void cPanelGradientEditor::DrawButtonPointC()
{
    if (!mReq || !mGradient || mGradient->mTypeC != 0 || !mGradient->CurrentIsValid())
        return;
    const GradientColorPoint& p = mGradient->ColorPoint(mGradient->mCurrent);
    // The shared swatch takes over the point's stored colour, even for a point that follows a pen.
    // Ticking box 105 afterwards therefore keeps the colour the point had and only stops it
    // following the pen.
    sgPickCol = p.Color;
    const int y = mRowY;
    AIAddActionButton(mReq, 101, 9, y, 48, 0, GetLocalString(21823)); // clear of the next label
    AISetButtonInfo(mReq, 101, GetLocalString(21871));
    AIAddCheckBox(mReq, 105, 123, y, GetLocalString(21833), 0);
    AISetButtonInfo(mReq, 105, GetLocalString(21872));
    AIAddInvertButton(mReq, 102, 143, y, 20, 0, "");
    AISetQuietMode(mReq, 102, 1);
    AISetButtonColor(mReq, 102, sgPickCol, 4);
    AISetButtonInfo(mReq, 102, GetLocalString(21873));
    AIAddCheckBox(mReq, 107, 166, y, "", 0);
    AISetButtonInfo(mReq, 107, GetLocalString(21874));
    AIAddInvertButton(mReq, 106, 186, y, 20, 0, "");
    AISetQuietMode(mReq, 106, 1);
    AISetButtonColor(mReq, 106, nGradientHooks::APen(), 4);
    AISetButtonName(mReq, 106, 0, "%s", GetLocalString(21827));
    AISetButtonInfo(mReq, 106, GetLocalString(21875));
    AIAddCheckBox(mReq, 109, 209, y, "", 0);
    AISetButtonInfo(mReq, 109, GetLocalString(21876));
    AIAddInvertButton(mReq, 108, 229, y, 20, 0, "");
    AISetQuietMode(mReq, 108, 1);
    AISetButtonColor(mReq, 108, nGradientHooks::BPen(), 4);
    AISetButtonName(mReq, 108, 0, "%s", GetLocalString(21828));
    AISetButtonInfo(mReq, 108, GetLocalString(21877));
    CheckColor(p.Type);
}

void cPanelGradientEditor::DrawButtonPointA()
{
    if (!mReq || !mGradient || mGradient->mTypeC != 1 || !mGradient->CurrentIsValid())
        return;
    const int y = mRowY;
    AIAddActionButton(mReq, 101, 9, y, 60, 0, GetLocalString(21823));
    AISetButtonInfo(mReq, 101, GetLocalString(21878));
    AIAddTextButton(mReq, 103, 123, y, 40, GetLocalString(21829));
    AISetButtonInfo(mReq, 103, GetLocalString(21879));
    AISetTextButton(mReq, 103, cPrintf(L"%d", Percent(mGradient->AlphaPoint(mGradient->mCurrent).Alpha)));
    AISetTextButtonUnit(mReq, 103, Text(1050));
    AIAddMiniSlider(mReq, 104, 166, y, "");
}

void cPanelGradientEditor::CheckColor(int type)
{
    if (!mReq || type < ePointUser || type > ePointBPen)
        return;
    // The three boxes act as one choice: exactly one is ticked for types 3 to 5, and other types
    // leave them as they are.
    AIChangeCheckBox(mReq, 105, type == ePointUser);
    AIChangeCheckBox(mReq, 107, type == ePointAPen);
    AIChangeCheckBox(mReq, 109, type == ePointBPen);
}

int cPanelGradientEditor::NewGradient()
{
    // 511 characters and the terminator fill the buffer. An answer of 1 from the request leaves
    // everything as it was.
    char name[512] = "";
    if (HTextRequest(GetLocalString(21813), name, 511) == 1)
        return 0;
    // The list editor adds a gradient and moves on to it; a bound panel overwrites its caller's
    // gradient, so the caller's pointer still holds.
    if (mListEditor) {
        auto* g = new cGradient(0);
        GradientList().Append(g);
        mGradient = g;
    } else if (mGradient) {
        *mGradient = cGradient(0);
    }
    if (mGradient)
        mGradient->mName = cWString(name, cWString::eDefault);
    return 1;
}

void cPanelGradientEditor::PickSwatch()
{
    // The swatch changes only if the picker answers nonzero and FPickColor was given a colour in
    // mode 1; otherwise sgPickCol stays as it was.
    cPickRecord rec{mReq, 102, sgPickCol, false};
    if (AIPickColor(FPickColor, &rec) && rec.picked)
        sgPickCol = rec.colour;
}

// The handle hit at t among the points (pos of each) or their mid points: the
// index, or -1.
template <class Point>
static int HitPoint(cArray<Point> const& pts, double t)
{
    int hit = -1;
    double best = STEP;
    const int n = pts.Count();
    for (int k = 1; k <= n; ++k) {
        // Point 0 is tested last, and a tie keeps the earlier find. Where the first two points
        // coincide, index 1 is hit, which can be dragged if it is an inner point, while point 0
        // cannot.
        const int i = k == n ? 0 : k;
        const double d = std::fabs(t - pts[i].Pos);
        if (d < best) {
            best = d;
            hit = i;
        }
    }
    return hit;
}

template <class Point>
static int HitMid(cArray<Point> const& pts, double t)
{
    int hit = -1;
    double best = STEP;
    for (int i = 0; i + 1 < pts.Count(); ++i) {
        // MPos is a fraction of the segment: points at 0.2 and 0.6 with MPos 0.25 put the handle
        // at 0.3. The index returned is that of the left point.
        const double m = pts[i].Pos + (pts[i + 1].Pos - pts[i].Pos) * pts[i].MPos;
        const double d = std::fabs(t - m);
        if (d < best) {
            best = d;
            hit = i;
        }
    }
    return hit;
}

int cPanelGradientEditor::PressBar(int id, AIGadgetMsg const* m)
{
    cGradient* g = mGradient;
    RGBABlock* img = id == 14 ? mColorImage : mAlphaImage;
    if (!g || !img)
        return 1;
    const bool colour = id == 14;
    // The reach shrinks as the window widens: about 0.032 at width 278, half of that at twice the
    // width.
    STEP = 9.0 / mWidth;
    // Column 1 is position 0 and column width - 1 is position 1: in an image 256 wide, x = 128
    // gives 0.5.
    const double t = std::clamp((m->x - 1.0) / (img->width - 2), 0.0, 1.0);
    const bool right = m->buttons == 2;
    // Rows under 6 hold the mid point handles, rows past 25 the point handles; a press in between
    // leaves the selection alone.
    if (m->y < 6) {
        const int i = colour ? HitMid(g->ColorPoints(), t) : HitMid(g->AlphaPoints(), t);
        if (i < 0)
            return 1;
        if (right) {
            if (Menu({{21830, 0}}, 0) != 0)
                return 1;
            if (colour)
                g->ColorPoint(i).MPos = 0.5;
            else
                g->AlphaPoint(i).MPos = 0.5;
        }
        g->mTypeC = colour ? 2 : 3;
        g->mCurrent = i;
    } else if (m->y > 25) {
        const int i = colour ? HitPoint(g->ColorPoints(), t) : HitPoint(g->AlphaPoints(), t);
        if (!right) {
            // A left press away from the handles adds a point, which the call also selects. A
            // colour point starts with the A pen's colour as its own and does not follow the pen;
            // an alpha point starts opaque.
            if (i < 0) {
                if (colour)
                    g->AddColorPoint(t, nGradientHooks::APen());
                else
                    g->AddAlphaPoint(t, 255);
            } else {
                g->mTypeC = colour ? 0 : 1;
                g->mCurrent = i;
            }
        } else {
            if (i < 0)
                return 1;
            if (colour) {
                const int type = g->ColorPoint(i).Type;
                const int checked = type == ePointUser ? 2 : type == ePointAPen ? 3 : type == ePointBPen ? 4 : -1;
                const int r = Menu({{21831, 0}, {21832, 1}, {0, -2}, {21833, 2}, {21834, 3}, {21835, 4}}, 2, checked);
                if (r < 0)
                    return 1;
                // The selection is set before the switch because the delete call works on the
                // current point. Once that call has run, p refers into a replaced list, so nothing
                // after the switch may use it.
                g->mTypeC = 0;
                g->mCurrent = i;
                GradientColorPoint& p = g->ColorPoint(i);
                switch (r) {
                case 0: g->DeleteCurrentColorPoint(); break;
                case 1: {
                    // The type changes before the picker opens, so after a cancelled pick the
                    // point still has its own colour and no longer follows a pen.
                    p.Type = ePointUser;
                    cPickRecord rec{mReq, 102, p.Color, false};
                    if (AIPickColor(FPickColor, &rec) && rec.picked)
                        p.Color = rec.colour;
                    AISetButtonColor(mReq, 102, p.Color, 4);
                    break;
                }
                case 2:
                    p.Type = ePointUser;
                    p.Color = sgPickCol;
                    break;
                case 3: p.Type = ePointAPen; break;
                case 4: p.Type = ePointBPen; break;
                default: break;
                }
            } else {
                const int r = Menu({{21831, 0}, {21836, 1}}, 0);
                if (r < 0)
                    return 1;
                g->mTypeC = 1;
                g->mCurrent = i;
                if (r == 0) {
                    g->DeleteCurrentAlphaPoint();
                } else {
                    int v = Percent(g->AlphaPoint(i).Alpha);
                    if (HIntRequest(GetLocalString(21837), &v, 0, 100) == -1)
                        return 1;
                    g->AlphaPoint(i).Alpha = (std::clamp(v, 0, 100) * 255 + 49) / 100;
                }
            }
        }
    }
    if (colour && g->mTypeC == 0 && g->CurrentIsValid() && g->ColorPoint(g->mCurrent).Type == ePointUser)
        sgPickCol = g->ColorPoint(g->mCurrent).Color;
    RefreshInterface();
    return 1;
}

// Moves the selected point or mid point of a list to t.
// The point at current (with mid, its segment's mid point) dragged to t, kept
// between its neighbours; false when it does not move.
template <class Point>
static bool Dragged(cArray<Point> const& pts, int current, bool mid, double t, Point& moved)
{
    const int n = pts.Count();
    if (!mid) {
        // The end points stay put. An inner point is held 0.0001 away from its neighbours, so the
        // list stays in order and current still names the same point throughout the drag.
        if (current <= 0 || current >= n - 1)
            return false;
        double pos = std::min(t, pts[current + 1].Pos - 0.0001);
        pos = std::max(pos, pts[current - 1].Pos + 0.0001);
        moved = pts[current];
        moved.Pos = pos;
    } else {
        if (current < 0 || current >= n - 1)
            return false;
        const double p0 = pts[current].Pos, p1 = pts[current + 1].Pos;
        // A segment without length has no mid point to move.
        if (!(p1 > p0))
            return false;
        moved = pts[current];
        // In a segment from 0.2 to 0.6, t = 0.3 gives 0.25.
        moved.MPos = (std::clamp(t, p0, p1) - p0) / (p1 - p0);
    }
    return true;
}

void cPanelGradientEditor::DragBar(int id, AIGadgetMsg const* m)
{
    cGradient* g = mGradient;
    RGBABlock* img = id == 14 ? mColorImage : mAlphaImage;
    if (!g || !img)
        return;
    const double t = std::clamp((m->x - 1.0) / (img->width - 2), 0.0, 1.0);
    GradientColorPoint colour;
    GradientAlphaPoint alpha;
    // A drag counts only on the bar whose list holds the selection; on the other bar nothing
    // moves. The redraw is left to the caller.
    if (id == 14 && (g->mTypeC == 0 || g->mTypeC == 2)) {
        if (Dragged(g->ColorPoints(), g->mCurrent, g->mTypeC == 2, t, colour))
            g->ColorPoint(g->mCurrent) = colour;
    } else if (id == 15 && (g->mTypeC == 1 || g->mTypeC == 3)) {
        if (Dragged(g->AlphaPoints(), g->mCurrent, g->mTypeC == 3, t, alpha))
            g->AlphaPoint(g->mCurrent) = alpha;
    }
}

int cPanelGradientEditor::FileMenu()
{
    PopTool pop;
    pop.AddLine(GetLocalString(21810), 0, 0, "LoadGradient");
    pop.AddLine(GetLocalString(21811), 1, 0, "SaveGradient");
    pop.AddSeparator();
    pop.AddLine(GetLocalString(21812), 3, 0, "DefaultGradient");
    const int r = AIOpenPopup(pop.GetPop(), 0);
    if (r == 0) {
        if (!mGradient || !LoadGradientInto(*mGradient, GetLocalString(21810)))
            return 0;
        RefreshInterface();
    } else if (r == 1) {
        if (mGradient)
            SaveGradientAs(*mGradient, GetLocalString(21811));
    } else if (r == 3) {
        RemoveAllGradient();
        for (int n = 1; n <= 8; ++n)
            GradientList().Append(new cGradient(n));
        if (sgToolGradientPanel) {
            // The tool panel edits an entry of the list that was just emptied, so it must be given
            // a new one before it redraws. If it is this panel, the call at the end redraws it.
            sgToolGradientPanel->mGradient = GradientList()[0];
            if (sgToolGradientPanel != this)
                sgToolGradientPanel->RefreshInterface();
        }
        RefreshInterface();
    }
    return 1;
}

void cPanelGradientEditor::Action(int id)
{
    cGradient* g = mGradient;
    if (!g)
        return;
    switch (id) {
    case 2:
        NewGradient();
        RefreshInterface();
        break;
    case 3: {
        // The copy goes to the end of the list; the panel stays on the original.
        cGradient* copy = g->Clone();
        copy->mName = Text(21815) + g->mName;
        GradientList().Append(copy);
        RefreshInterface();
        break;
    }
    case 4:
        if (mListEditor) {
            cArrayPtr<cGradient>& list = GradientList();
            if (list.RemoveFirst(g))
                delete g;
            // The list must hold an entry again before its first one is taken below.
            if (list.Count() == 0)
                list.Append(new cGradient(0));
            mGradient = list[0];
        } else {
            *g = cGradient(0);
        }
        RefreshInterface();
        break;
    case 6:
        g->Invert();
        RefreshInterface();
        break;
    case 7:
        g->mNoise = std::clamp(AIGetTextButton(mReq, 7).ToInt(), 0, 100);
        RefreshGrad();
        break;
    case 10:
        g->mDither = std::clamp(AIGetTextButton(mReq, 10).ToInt(), 0, 100);
        RefreshGrad();
        break;
    case 101:
        if (g->mTypeC == 0)
            g->DeleteCurrentColorPoint();
        else if (g->mTypeC == 1)
            g->DeleteCurrentAlphaPoint();
        RefreshInterface();
        break;
    case 102:
        PickSwatch();
        if (g->mTypeC == 0 && g->CurrentIsValid() && g->ColorPoint(g->mCurrent).Type == ePointUser)
            g->ColorPoint(g->mCurrent).Color = sgPickCol;
        RefreshInterface();
        break;
    case 103:
        if (g->mTypeC == 1 && g->CurrentIsValid()) {
            const int v = std::clamp(AIGetTextButton(mReq, 103).ToInt(), 0, 100);
            int& a = g->AlphaPoint(g->mCurrent).Alpha;
            a = (v * 255 + 49) / 100;
            // Writes the accepted value back into the field, so an entry of 150 shows as 100.
            AISetTextButton(mReq, 103, cPrintf(L"%d", Percent(a)));
        }
        RefreshInterface();
        break;
    case 105:
    case 107:
    case 109:
        if (g->mTypeC == 0 && g->CurrentIsValid()) {
            GradientColorPoint& p = g->ColorPoint(g->mCurrent);
            p.Type = id == 105 ? ePointUser : id == 107 ? ePointAPen : ePointBPen;
            // Only box 105 brings in a colour here; a point that follows a pen gets its colour at
            // the next sampling.
            if (id == 105)
                p.Color = sgPickCol;
            CheckColor(p.Type);
            RefreshInterface();
        }
        break;
    default:
        break;
    }
}

int cPanelGradientEditor::AIMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgAskClose: {
        // The position is read first, while the requester is still there, so that a reopened
        // window appears in the same place. The images go with their gadgets, so their pointers
        // are cleared before anything can draw again.
        AIGetReqPos(req, &mX, &mY);
        mReq = nullptr;
        mResultImage = mColorImage = mAlphaImage = nullptr;
        // A close that comes from a resize only opens the window again at the new width; the
        // closed callback is not run.
        if (sResize) {
            sResize = false;
            OpenEditGradient();
            return 1;
        }
        const bool list = mListEditor;
        mClosedCB(); // may delete this panel
        if (list)
            nGradientHooks::PanelToggle(0);
        return 1;
    }
    case kAIMsgTakeRect: {
        auto* r = static_cast<AIReqRectMsg*>(data);
        if (!r)
            return 1;
        mX = r->x;
        mY = r->y;
        // The gadgets are laid out for one width, so a new width means closing and opening again.
        // sResize must be set before the close, whose message reads it. The height in the message
        // is ignored.
        mWidth = std::max(kMinWidth, int(r->w));
        sResize = true;
        AICloseReq(req);
        return 1;
    }
    case kAIMsgValidateText: {
        auto* t = static_cast<AITextMsg*>(data);
        if (t && (t->id == 7 || t->id == 10 || t->id == 103))
            AITextFilterIntegerPositif(t->text);
        return 1;
    }
    case kAIMsgResizing: {
        auto* r = static_cast<AIReqResizeMsg*>(data);
        if (r) {
            if (r->w <= kMinWidth - 1)
                r->w = kMinWidth;
            r->h = mHeight;
        }
        return 1;
    }
    case kAIMsgGadgetDown: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (!m)
            return 1;
        if (m->id == 1) {
            PopTool* pop = AllocPopupGradient();
            const int r = AIOpenPopup(pop->GetPop(), GradientList().Position(mGradient));
            delete pop;
            if (r >= 0 && r < GradientList().Count()) {
                // The list editor switches to the chosen entry; a bound panel copies its content,
                // name included, and keeps its own gradient object.
                if (mListEditor)
                    mGradient = GradientList()[r];
                else if (mGradient)
                    *mGradient = *GradientList()[r];
                RefreshInterface();
            }
            return 1;
        }
        if (m->id == 9)
            return FileMenu();
        if (m->id == 14 || m->id == 15)
            return PressBar(m->id, m);
        return 1;
    }
    case kAIMsgGadgetUp: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (!m)
            return 1;
        if (m->id == 5) {
            if (!mGradient)
                return 1;
            char name[512];
            std::snprintf(name, sizeof name, "%s", cMBString(mGradient->mName).Chars());
            if (HTextRequest(GetLocalString(21813), name, 511) == 1)
                return 1;
            mGradient->mName = cWString(name, cWString::eDefault);
            SetGradName();
        } else {
            Action(m->id);
        }
        // While a drag goes on, only RefreshGrad runs; these two calls follow when the button is
        // released. A rename that is given up does not get here.
        mChangedCB();
        GradUpdate();
        return 1;
    }
    case kAIMsgGadgetTrack: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        if (m && (m->id == 14 || m->id == 15))
            DragBar(m->id, m);
        RefreshGrad();
        return 1;
    }
    case kAIMsgMiniSlider: {
        auto* m = static_cast<AIGadgetMsg*>(data);
        cGradient* g = mGradient;
        if (!m || !g)
            return 1;
        if (m->id == 104 && g->mTypeC == 1 && g->CurrentIsValid()) {
            int& a = g->AlphaPoint(g->mCurrent).Alpha;
            // A step is one percent, 2.55 in alpha, cut to a whole number: 1 adds 2, 10 adds 25.
            // Only RefreshGrad follows, since RefreshInterface would remove the very slider in
            // use.
            a = std::clamp(a + int(m->step * 2.55), 0, 255);
            AISetTextButton(req, 103, cPrintf(L"%d", Percent(a)));
            RefreshGrad();
        } else if (m->id == 8) {
            g->mNoise = std::clamp(g->mNoise + m->step, 0, 100);
            RefreshGrad();
        } else if (m->id == 11) {
            g->mDither = std::clamp(g->mDither + m->step, 0, 100);
            RefreshGrad();
        }
        return 1;
    }
    default:
        return 1;
    }
}

int AIEditFonc(HReq* req, int message, void* data)
{
    auto* panel = static_cast<cPanelGradientEditor*>(AIGetUserData(req));
    // Until OpenEditGradient has stored the panel in the requester there is none to ask, and the
    // message is answered with 0.
    return panel ? panel->AIMsg(req, message, data) : 0;
}

void OpenEditGrad()
{
    if (!sgToolGradientPanel) {
        // The constructor stores the new panel in sgToolGradientPanel, which is how it is reached
        // below. An empty list gets a default gradient, as the panel starts on the first entry.
        new cPanelGradientEditor();
        if (GradientList().Count() == 0)
            GradientList().Append(new cGradient(0));
        sgToolGradientPanel->mGradient = GradientList()[0];
    }
    sgToolGradientPanel->OpenEditGradient();
}

int CloseEditGrad()
{
    if (!sgToolGradientPanel)
        return 0;
    // The answer is 1 whenever there is a tool panel, even if its window was closed already.
    if (sgToolGradientPanel->mReq)
        AICloseReq(sgToolGradientPanel->mReq);
    return 1;
}
