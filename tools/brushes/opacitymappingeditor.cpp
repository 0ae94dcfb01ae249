/*
 * Runs the opacity curve editor panel: it draws the current list's two curves and a shaded
 * preview, and turns presses, drags and menu choices into edits of that list. AIEditOpacityFonc
 * receives the panel's messages and passes presses to ViewPress, PreviewPress or FileMenu, drags
 * to Track and releases to Act. A press makes a point current, and the drag that follows moves
 * that point. After an edit RefreshOpacityMapping redraws the views, while CheckOpacityStat and
 * UpdateModePopup bring the buttons in line with the list. Place, size and browser folder live in
 * file-level variables that the two prefs functions load and save.
 */
#include "tools/brushes/opacitymappingeditor.h"

#include "colour/curves/profileeditor.h"
#include "colour/gradient/gradienthooks.h"
#include "core/filename.h"
#include "core/limits.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "display/screenmarks.h"
#include "raster/clipdraw.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/drawhelpers.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/reqsyscalls.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

HReq* OpacityReq = nullptr;
std::string gBrowserPath; // the folder the file browser was last in
// Set once the preferences are loaded; the save writes the folder only while this is set, so an
// unloaded, empty folder does not replace the stored one.
bool gBrowserMade = false;
int gPreset = 0;
int FPop = 0;
// The height is the width plus 45. Image sizes and mouse positions are worked out from WINDOW_W,
// so 295 gives a preview side of 295 - 124 = 171.
int WINDOW_W = 295;
int WINDOW_H = 340;
int ReqX = 100;
int ReqY = 100;

constexpr int kMinW = 295, kMinH = 340;
const Pixel kGrid = nPixel::Make(255, 100, 100, 100);
const Pixel kCurve = nPixel::Make(255, 255, 64, 64);
const Pixel kHandle = nPixel::Make(255, 225, 225, 225);
const Pixel kCurrentHandle = nPixel::Make(255, 255, 255, 190);

OpacityLIST* List()
{
    return sgCurrentOpacity;
}

cWString W(char const* s)
{
    return cWString(s, cWString::eDefault);
}

void Info(HReq* r, int id, int text)
{
    AISetButtonInfo(r, id, GetLocalString(text));
}

// Travels as the data pointer through WalkMapLIST and the line drawer to PlotPixel. Axis 0 runs
// the curve across the image, axis 1 down it.
struct ViewPlot {
    RGBABlock* image;
    int axis;
};

// Plots chord pixels: along the axis inside the image, across clamped to the frame.
void PlotPixel(int x, int y, void* data)
{
    auto* p = static_cast<ViewPlot*>(data);
    RGBABlock* b = p->image;
    if (p->axis == 0) {
        if (x < 0 || x >= b->width)
            return;
        // A joined curve can overshoot 0 .. 1 between its points; the clamp makes it run along the
        // frame there instead of vanishing.
        y = std::clamp(y, 3, b->height - 3);
        if (y >= 0 && y < b->height)
            b->rows[y][x] = kCurve;
    } else {
        if (y < 0 || y >= b->height)
            return;
        x = std::clamp(x, 3, b->width - 3);
        if (x >= 0 && x < b->width)
            b->rows[y][x] = kCurve;
    }
}

// Limits the value before the conversion, because turning a double outside the int range into an
// int is undefined and a polynomial curve can swing very far.
int Pix(double v)
{
    return int(std::clamp(v, -1e6, 1e6));
}

// Turns a chord in curve units into pixels, inside a margin of 3 and with the value growing
// upwards. At height 93, bh is 87, so value 87 lands on row 3 and value 0 on row 90.
void ChordX(double x0, double y0, double x1, double y1, void* data)
{
    auto* p = static_cast<ViewPlot*>(data);
    const int bh = p->image->height - 6;
    HDrawLineFonc(Pix(x0 + 3), Pix(bh - y0 + 3), Pix(x1 + 3), Pix(bh - y1 + 3), PlotPixel, data);
}

// The V curve is drawn turned: its x runs down the image and its value grows to the left, so in a
// width of 93 the full value is column 3 and zero is column 90.
void ChordY(double x0, double y0, double x1, double y1, void* data)
{
    auto* p = static_cast<ViewPlot*>(data);
    const int bw = p->image->width - 6;
    HDrawLineFonc(Pix(bw - y0 + 3), Pix(x0 + 3), Pix(bw - y1 + 3), Pix(x1 + 3), PlotPixel, data);
}

// Gives the pixel of a point with the same margin and directions as the chords. Drawing and hit
// testing both use it, so a handle is picked where it is seen. ViewToCurve is the reverse and must
// change with it.
void PointPixel(const MapLIST* c, int i, int axis, int w, int h, int* px, int* py)
{
    const double bw = w - 6, bh = h - 6;
    const MapPoint& p = c->Points[std::size_t(i)];
    if (axis == 0) {
        *px = Pix(bw * p.x + 3);
        *py = Pix((1 - p.y) * bh + 3);
    } else {
        *px = Pix((1 - p.y) * bw + 3);
        *py = Pix(bh * p.x + 3);
    }
}

void DrawHandle(int x, int y, int style, RGBABlock* b)
{
    // Style 1 is a filled 5 x 5 square, anything else a small cross. The square writes into the
    // rows directly, so each pixel is checked against the image first.
    if (style == 1) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < b->width && y + dy < b->height)
                    b->rows[y + dy][x + dx] = kCurrentHandle;
        return;
    }
    ClipDrawBlock(b, x - 2, y, x + 2, y, kHandle);
    ClipDrawBlock(b, x, y - 2, x, y + 2, kHandle);
}

// H wins when its flag is set; otherwise the answer is V, even if neither flag is set.
MapLIST* Selected(OpacityLIST* l)
{
    return l->H.Select ? &l->H : &l->V;
}

void Title()
{
    if (OpacityReq && List())
        AIRenameReq(OpacityReq, GetLocalString(List()->H.Select ? 22500 : 22501));
}

// Reflecting x reverses the order of the points, so they are sorted again to keep x increasing;
// the ends trade places and still sit at 0 and 1.
void MirrorX(MapLIST* c)
{
    for (MapPoint& p : c->Points)
        p.x = 1 - p.x;
    std::qsort(c->Points.data(), c->Points.size(), sizeof(MapPoint), cmpPPoint);
    // Follows the current point to its new index: with 4 points, index 1 becomes 2.
    c->Current = c->NumPoint - c->Current - 1;
}

// Only the values change, so the order of the points and the current index stay valid.
void FlipY(MapLIST* c)
{
    for (MapPoint& p : c->Points)
        p.y = 1 - p.y;
}

// A null image is ignored, so when memory runs out the button keeps its former picture.
void SetView(int id, RGBABlock* image)
{
    if (OpacityReq && image)
        AIChangeButtonImage(OpacityReq, id, image, 0);
}

RGBABlock* ViewImage(const MapLIST* c, int axis, int w, int h)
{
    RGBABlock* image = AllocBlock(w, h);
    if (image)
        DrawCurveView(c, axis, image);
    return image;
}

// Builds a temporary list just to shade it at 41 x 41 and frees it again; the kinds are left out
// of account, so both axes show.
RGBABlock* PresetImage(int n)
{
    OpacityLIST* p = GetPreset(n);
    RGBABlock* image = OpacityShade(p, 41, 41, false);
    FreeOpacityLIST(p);
    return image;
}

// The curve menu on a view; hit is the point under the pointer or -1.
void CurveMenu(MapLIST* c, int hit)
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return;
    // Deleting needs a point under the pointer, so the line is greyed without one. The numbers
    // given to the lines are the results tested in the switch below.
    PopToolAddLine(pop, GetLocalString(22540), 0, hit < 0 ? kPopDisabled : 0, nullptr);
    PopToolAddSeparator(pop);
    PopToolAddLine(pop, GetLocalString(22541), 1, c->Mode == 1 ? kPopChecked : 0, nullptr);
    PopToolAddLine(pop, GetLocalString(22544), 2, c->Mode == 0 ? kPopChecked : 0, nullptr);
    PopToolAddLine(pop, GetLocalString(22545), 3, c->Mode == 2 ? kPopChecked : 0, nullptr);
    PopToolAddSeparator(pop);
    PopToolAddLine(pop, GetLocalString(22542), 4, 0, nullptr);
    PopToolAddLine(pop, GetLocalString(22543), 5, 0, nullptr);
    const int r = AIOpenPopup(PopToolGetPop(pop), 0);
    FreePopTool(pop);
    switch (r) {
    case 0:
        if (hit >= 0) {
            // The point becomes current before the deletion. DeletePointIndex leaves the first and
            // last point alone, so for those this choice only selects.
            c->Current = hit;
            DeletePointIndex(c, hit);
        }
        break;
    case 1:
    case 2:
    case 3:
        // Menu results are not mode numbers: 1 is straight (mode 1), 2 is smooth (mode 0) and 3 is
        // the polynomial (mode 2).
        c->Mode = r == 1 ? 1 : r == 2 ? 0 : 2;
        UpdateModePopup();
        break;
    case 4: MirrorX(c); break;
    case 5: FlipY(c); break;
    default: break;
    }
}

void ModeMenu(OpacityLIST* l)
{
    MapLIST* c = Selected(l);
    PopTool* pop = AllocPopTool();
    if (!pop)
        return;
    PopToolAddLine(pop, GetLocalString(22541), 1, c->Mode == 1 ? kPopChecked : 0, nullptr);
    PopToolAddLine(pop, GetLocalString(22544), 2, c->Mode == 0 ? kPopChecked : 0, nullptr);
    PopToolAddLine(pop, GetLocalString(22545), 3, c->Mode == 2 ? kPopChecked : 0, nullptr);
    const int r = AIOpenPopup(PopToolGetPop(pop), c->Mode == 1 ? 0 : c->Mode == 0 ? 1 : 2);
    FreePopTool(pop);
    if (r == 1)
        c->Mode = 1;
    else if (r == 2)
        c->Mode = 0;
    else if (r == 3)
        c->Mode = 2;
    UpdateModePopup();
    RedrawProfilePanel();
}

void FileMenu()
{
    PopTool* pop = AllocPopTool();
    if (!pop)
        return;
    PopToolAddLine(pop, GetLocalString(22530), 0, 0, nullptr);
    PopToolAddLine(pop, GetLocalString(22531), 1, 0, nullptr);
    PopToolAddLine(pop, GetLocalString(22532), 2, 0, nullptr);
    const int r = AIOpenPopup(PopToolGetPop(pop), FPop);
    FreePopTool(pop);
    if (r < 0) {
        RefreshOpacityMapping(0);
        return;
    }
    if (r == 0 || r == 1) {
        // The path goes in as the last folder used and is read back as the chosen file.
        cWString path = W(gBrowserPath.c_str());
        if (nGradientHooks::ChooseFile(path, L"*.opm",
                                       r == 0 ? "Load Opacity Mapping Curves" : "Save Opacity Mapping curves",
                                       r == 1)) {
            const std::string chosen = cMBString(path).Chars();
            const std::size_t slash = chosen.rfind('/');
            // Keeps the folder for the next time: "/a/b/c.opm" leaves "/a/b". A name without a
            // slash leaves the old folder.
            if (slash != std::string::npos)
                gBrowserPath = chosen.substr(0, slash);
            if (r == 0)
                OpacityEditorLoad(chosen.c_str());
            else
                OpacityEditorSave(chosen.c_str());
        }
    } else if (List()) {
        ResetOpacity(List());
    }
    // Loading and resetting can change kinds and modes, so the buttons are set again before the
    // views are redrawn.
    CheckOpacityStat();
    UpdateModePopup();
    RefreshOpacityMapping(0);
}

// Replaces both curves by a peak at the pressed spot on each axis that is switched on; an axis of
// kind 0 is left with the diagonal.
void PreviewPress(OpacityLIST* l, AIGadgetMsg* g)
{
    // ResetOpacity sets the kinds to 1, so modes and kinds are kept here and put back after it.
    const int sh = l->H.Mode, sv = l->V.Mode, kx = l->Statx, ky = l->Staty;
    ResetOpacity(l);
    l->H.Mode = sh;
    l->V.Mode = sv;
    l->Statx = kx;
    l->Staty = ky;
    CheckOpacityStat();
    int w = WINDOW_W - 124, h = w;
    const double u = std::clamp((g->x - 3) / std::max(w - 6, 1), 0.0, 1.0);
    const double v = std::clamp((g->y - 3) / std::max(h - 6, 1), 0.0, 1.0);
    // The diagonal (0,0), (1,1) becomes (0,0), (t,1), (1,0). Keeping t within 0.01 .. 0.99 matters
    // because InsertPoint at an existing x would move an end point instead of adding one. The new
    // point becomes current, which lets Track drag it.
    auto peak = [](MapLIST* c, double t) {
        InsertPoint(c, std::clamp(t, 0.01, 0.99), 1);
        c->Points.back().y = 0;
    };
    if (l->Statx >= 1)
        peak(&l->H, u);
    if (l->Staty >= 1)
        peak(&l->V, v);
    RefreshOpacityMapping(0);
}

// Moves the current inner point of a curve to x within its neighbours.
void MoveCurrent(MapLIST* c, double x, double y, bool moveY)
{
    const int i = c->Current;
    if (i < 0 || i >= c->NumPoint)
        return;
    MapPoint& p = c->Points[std::size_t(i)];
    // The end points keep their x, since a curve has to span 0 .. 1; only their y can move.
    if (i > 0 && i < c->NumPoint - 1) {
        // Holds the point 0.01 away from its neighbours so that it does not pass them: between 0.2
        // and 0.5, a drag to 0.7 stops at 0.49.
        const double lo = c->Points[std::size_t(i - 1)].x + 0.01, hi = c->Points[std::size_t(i + 1)].x - 0.01;
        p.x = std::max(std::min(x, hi), lo);
    }
    if (moveY)
        p.y = y;
}

void ViewPress(OpacityLIST* l, AIGadgetMsg* g)
{
    const int axis = g->id == 10 ? 0 : 1;
    MapLIST* c = axis == 0 ? &l->H : &l->V;
    // Pressing a view selects its curve, which is the one that the mode popup, the title and the
    // copy button then work on.
    l->H.Select = axis == 0;
    l->V.Select = axis == 1;
    UpdateModePopup();
    Title();
    // These sizes must equal those of the images made in RedrawOpacityEditor, or presses would
    // miss the drawn handles.
    const int w = axis == 0 ? WINDOW_W - 124 : 93, h = axis == 0 ? 93 : WINDOW_W - 124;
    const int hit = HitCurvePoint(c, axis, w, h, g->x, g->y);
    // Button 1 on a free spot adds a point and on a handle picks it; either way that point is
    // current for the drag. Button 2 opens the menu instead.
    if (g->buttons == 1) {
        if (hit < 0) {
            double x, y;
            ViewToCurve(axis, w, h, g->x, g->y, &x, &y);
            InsertPoint(c, x, y);
        } else {
            c->Current = hit;
        }
    } else if (g->buttons == 2) {
        CurveMenu(c, hit);
    }
    RefreshOpacityMapping(0);
}

// Moves whatever point the press made current; no hit test is repeated, so a fast drag cannot lose
// the point or jump to another.
void Track(OpacityLIST* l, AIGadgetMsg* g)
{
    if (g->id == 10 || g->id == 11) {
        const int axis = g->id == 10 ? 0 : 1;
        const int w = axis == 0 ? WINDOW_W - 124 : 93, h = axis == 0 ? 93 : WINDOW_W - 124;
        double x, y;
        ViewToCurve(axis, w, h, g->x, g->y, &x, &y);
        MoveCurrent(axis == 0 ? &l->H : &l->V, x, y, true);
    } else if (g->id == 12) {
        const int w = WINDOW_W - 124;
        const double u = std::clamp((g->x - 3) / std::max(w - 6, 1), 0.0, 1.0);
        const double v = std::clamp((g->y - 3) / std::max(w - 6, 1), 0.0, 1.0);
        // The preview drag changes x only, so the peak keeps its value of 1. An axis of kind 0 got
        // no peak and is not moved.
        if (l->Statx)
            MoveCurrent(&l->H, u, 0, false);
        if (l->Staty)
            MoveCurrent(&l->V, v, 0, false);
    }
    RefreshOpacityMapping(0);
}

// Runs on release. Mirror (20) and flip (21) skip an axis whose kind is 0.
void Act(OpacityLIST* l, AIGadgetMsg* g)
{
    switch (g->id) {
    case 20:
        if (l->Statx)
            MirrorX(&l->H);
        if (l->Staty)
            MirrorX(&l->V);
        break;
    case 21:
        if (l->Statx)
            FlipY(&l->H);
        if (l->Staty)
            FlipY(&l->V);
        break;
    case 22:
        // Copies the selected curve over the other one; which curve is selected does not change.
        if (l->H.Select)
            CopyMapLIST(&l->V, &l->H);
        else if (l->V.Select)
            CopyMapLIST(&l->H, &l->V);
        break;
    case 23:
        // The selection flags are left out of the swap and set afterwards, so H is the selected
        // curve whatever was selected before.
        std::swap(l->H.Points, l->V.Points);
        std::swap(l->H.NumPoint, l->V.NumPoint);
        std::swap(l->H.Current, l->V.Current);
        std::swap(l->H.Mode, l->V.Mode);
        l->H.Select = 1;
        l->V.Select = 0;
        break;
    case 30: ModeMenu(l); break;
    case 60:
        AssignPreset(l, gPreset);
        UpdateModePopup();
        break;
    case 70:
    case 71:
    case 72:
    case 73: {
        // Button ids encode the kind: 70 .. 73 give 1 .. 4. Pressing the lit button gives 0 and
        // turns the axis off.
        const int kind = g->id - 69;
        l->Statx = l->Statx == kind ? 0 : kind;
        CheckOpacityStat();
        break;
    }
    case 75:
    case 76:
    case 77: {
        // The V buttons 75 .. 77 give 1 .. 3; there is no button for the radial kind on this axis.
        const int kind = g->id - 74;
        l->Staty = l->Staty == kind ? 0 : kind;
        CheckOpacityStat();
        break;
    }
    default: break;
    }
    RefreshOpacityMapping(1);
}

// Keeps the height 45 above the width while dragging. A side edge makes the width lead, otherwise
// the height does.
void Resize(AIReqResizeMsg* m)
{
    const bool left = m->edges & 2, right = m->edges & 4, top = m->edges & 8, bottom = m->edges & 16;
    if (left || right) {
        const int w = std::max(m->w, kMinW);
        // Moves the origin so that the right edge stays put: a width of 250 is raised to 295 and x
        // drops by 45. The top edge is treated likewise.
        if (left)
            m->x -= w - m->w;
        m->w = w;
        const int h = std::max(w + 45, kMinH);
        if (top)
            m->y -= h - m->h;
        m->h = h;
    } else if (bottom || top) {
        const int h = std::max(m->h, kMinH);
        if (top)
            m->y -= h - m->h;
        m->h = h;
        m->w = h - 45;
    }
}

// Repeat buttons are the preset arrows, the others the kind switches that CheckOpacityStat lights.
// Without a block for the icon the button simply has no picture.
void Icon(HReq* r, int id, int x, int y, MenuImage& icon, bool repeat)
{
    if (repeat)
        AIAddDragButton(r, id, x, y, 19, 16, nullptr);
    else
        AIAddStatButton(r, id, x, y, 23, 16, nullptr);
    if (RGBABlock* b = GetBlockFromMenuImage(&icon))
        AIChangeButtonImage(r, id, b, 0);
    if (repeat)
        AISetRepeatMode(r, id, 1);
}

} // namespace

HReq* OpacityEditorPanel()
{
    return OpacityReq;
}

void OpacityEditorSize(int* w, int* h)
{
    *w = WINDOW_W;
    *h = WINDOW_H;
}

bool OpacityEditorOpen()
{
    return OpacityReq != nullptr;
}

void ViewToCurve(int axis, int w, int h, double px, double py, double* x, double* y)
{
    const double bw = std::max(w - 6, 1), bh = std::max(h - 6, 1);
    // NaN is tested first because clamp would hand it through unchanged.
    auto unit = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    // Undoes PointPixel and pulls presses outside the plot to its border. In a 171 x 93 view, the
    // press (168, 3) gives x = 1 and y = 1.
    if (axis == 0) {
        *x = unit((px - 3) / bw);
        *y = 1 - unit((py - 3) / bh);
    } else {
        *x = unit((py - 3) / bh);
        *y = 1 - unit((px - 3) / bw);
    }
}

int HitCurvePoint(const MapLIST* c, int axis, int w, int h, double px, double py)
{
    // The press is pulled into the plot, so one in the margin can still reach a point on the
    // border.
    const double x = std::clamp(px - 3, 0.0, double(w - 6)), y = std::clamp(py - 3, 0.0, double(h - 6));
    int best = -1;
    double bx = 6, by = 6;
    for (int i = 0; i < c->NumPoint; ++i) {
        int qx, qy;
        PointPixel(c, i, axis, w, h, &qx, &qy);
        const double dx = std::fabs(qx - 3 - x), dy = std::fabs(qy - 3 - y);
        // A later point wins only when it is nearer in both directions: after a match 4 off in x
        // and y, one 2 and 5 off is passed over. Distances must be below 6 pixels.
        if (dx < bx && dy < by) {
            best = i;
            bx = dx;
            by = dy;
        }
    }
    return best;
}

void DrawCurveView(const MapLIST* c, int axis, RGBABlock* b)
{
    if (!b)
        return;
    b->Clear();
    const int w = b->width, h = b->height;
    ClipDrawBlock(b, 3, 3, w - 3, 3, kGrid);
    ClipDrawBlock(b, 3, h - 3, w - 3, h - 3, kGrid);
    ClipDrawBlock(b, 3, 3, 3, h - 3, kGrid);
    ClipDrawBlock(b, w - 3, 3, w - 3, h - 3, kGrid);
    for (int k = 1; k <= 3; ++k) {
        // Quarter lines; for a width of 171 they fall at 44, 85 and 126.
        const int gx = k * (w - 6) / 4 + 3, gy = k * (h - 6) / 4 + 3;
        ClipDrawBlock(b, gx, 3, gx, h - 3, kGrid);
        ClipDrawBlock(b, 3, gy, w - 3, gy, kGrid);
    }
    // A missing curve or one with fewer than two points leaves just the grid.
    if (!c || c->NumPoint < 2)
        return;
    ViewPlot plot{b, axis};
    if (axis == 0)
        WalkMapLIST(c, w - 6, h - 6, 99, ChordX, &plot);
    else
        WalkMapLIST(c, h - 6, w - 6, 99, ChordY, &plot);
    for (int i = 0; i < c->NumPoint; ++i) {
        int x, y;
        PointPixel(c, i, axis, w, h, &x, &y);
        // The square marks the current point of the selected curve; the other view shows crosses
        // only.
        DrawHandle(x, y, c->Select && i == c->Current ? 1 : 0, b);
    }
}

RGBABlock* DrawOpacityCurveImage(int w, int h)
{
    return OpacityShade(List(), w, h, true);
}

void RedrawOpacityEditor()
{
    OpacityLIST* l = List();
    if (!OpacityReq || !l)
        return;
    // Images are 4 pixels smaller each way than their buttons, which are W - 120 and 97.
    const int side = WINDOW_W - 124;
    SetView(10, ViewImage(&l->H, 0, side, 93));
    SetView(11, ViewImage(&l->V, 1, 93, side));
    RGBABlock* main = DrawOpacityCurveImage(side, side);
    // If the shading fails, an unshaded block of the same size still replaces the old preview.
    if (!main)
        main = AllocBlock(side, side);
    SetView(12, main);
}

void CheckOpacityStat()
{
    if (!OpacityReq)
        return;
    // Clears every kind button before lighting at most one per axis, so they act as two radio
    // groups; kind 0 leaves its row dark.
    for (int id : {70, 71, 72, 73, 75, 76, 77})
        AIChangeStatButton(OpacityReq, id, 0);
    UpdateModePopup();
    OpacityLIST* l = List();
    if (!l)
        return;
    // Reverses the numbering used in Act: Statx 3 lights button 72 and, below, Staty 2 lights 76.
    if (l->Statx >= 1 && l->Statx <= 4)
        AIChangeStatButton(OpacityReq, 69 + l->Statx, 1);
    if (l->Staty >= 1 && l->Staty <= 3)
        AIChangeStatButton(OpacityReq, 74 + l->Staty, 1);
}

void UpdateModePopup()
{
    OpacityLIST* l = List();
    if (!OpacityReq || !l)
        return;
    const int mode = Selected(l)->Mode;
    // A mode outside 0 .. 2 gives no text, and the popup keeps its name.
    const int text = mode == 1 ? 22541 : mode == 0 ? 22544 : mode == 2 ? 22545 : 0;
    if (text)
        AISetButtonName(OpacityReq, 30, 1, "%s", GetLocalString(text));
}

void OpenEditOpacityMapping()
{
    // There is one panel at most; a second request only raises it.
    if (OpacityReq) {
        AIReqToFront(OpacityReq, 1);
        return;
    }
    HReq* r = AIOpenReq(WINDOW_W, WINDOW_H, ReqX, ReqY, 0x40, nullptr, AIEditOpacityFonc);
    if (!r)
        return;
    OpacityReq = r;
    OpacityLIST* l = List();
    if (!l)
        return;
    // This local hides the string helper W for the rest of the function.
    const int W = WINDOW_W;
    Title();
    AIAddInvertButton(r, 10, 110, 5, W - 120, 97, nullptr);
    Info(r, 10, 22550);
    AIAddPopupButton(r, 50, 9, 5, 97, 0, GetLocalString(22510));
    Info(r, 50, 22551);
    AIAddActionButton(r, 20, 9, 25, 47, 0, GetLocalString(22511));
    Info(r, 20, 22552);
    AIAddActionButton(r, 21, 60, 25, 46, 0, GetLocalString(22512));
    Info(r, 21, 22553);
    AIAddActionButton(r, 22, 9, 45, 47, 0, GetLocalString(22513));
    Info(r, 22, 22554);
    AIAddActionButton(r, 23, 60, 45, 46, 0, GetLocalString(22514));
    Info(r, 23, 22555);
    AIAddPopupButton(r, 30, 9, 86, 97, 0, "");
    Info(r, 30, 22557);
    AIAddInvertButton(r, 11, 9, 106, 97, W - 120, nullptr);
    Info(r, 11, 22558);
    AIAddInvertButton(r, 12, 110, 106, W - 120, W - 120, nullptr);
    Info(r, 12, 22559);
    AIAddInvertButton(r, 60, 9, W - 8, 45, 45, nullptr);
    Info(r, 60, 22560);
    if (RGBABlock* b = PresetImage(gPreset))
        AIChangeButtonImage(r, 60, b, 0);
    // Both rows share these pictures in kind order; the V row takes the first three. The ids must
    // stay consecutive, as Act and CheckOpacityStat work out the kind from them.
    MenuImage* hIcons[4] = {&ImageMAX, &ImagePART, &ImageVECTEUR, &ImageCENTER};
    for (int k = 0; k < 4; ++k) {
        Icon(r, 70 + k, 110 + 27 * k, W - 8, *hIcons[k], false);
        Info(r, 70 + k, 22561 + k);
    }
    AISetButtonName(r, 70, 4, "%s", GetLocalString(1043));
    Icon(r, 61, 60, W - 8, ImageHaut, true);
    Info(r, 61, 22568);
    for (int k = 0; k < 3; ++k) {
        Icon(r, 75 + k, 110 + 27 * k, W + 21, *hIcons[k], false);
        Info(r, 75 + k, 22565 + k);
    }
    AISetButtonName(r, 75, 4, "%s", GetLocalString(1044));
    Icon(r, 62, 60, W + 21, ImageBas, true);
    Info(r, 62, 22568);
    // The buttons have to exist before images, names and states can be set on them.
    RedrawOpacityEditor();
    UpdateModePopup();
    CheckOpacityStat();
}

void CloseOpacityMappingWindow()
{
    if (OpacityReq)
        AICloseReq(OpacityReq);
}

int AIEditOpacityFonc(HReq* req, int message, void* data)
{
    // What data points to depends on the message, so this pointer is used only for the gadget
    // messages at the end.
    auto* g = static_cast<AIGadgetMsg*>(data);
    switch (message) {
    case kAIMsgOpened:
        OpacityReq = req;
        return 1;
    case kAIMsgAskClose:
        // Records the place for the next opening and for the preferences. The handle is cleared
        // only if it is this panel's.
        AIGetReqPos(req, &ReqX, &ReqY);
        if (OpacityReq == req)
            OpacityReq = nullptr;
        return 1;
    case kAIMsgTakeRect: {
        auto* m = static_cast<AIReqRectMsg*>(data);
        if (!m)
            return 1;
        // Closing comes before the new values are stored, since the close case above writes ReqX
        // and ReqY and would overwrite them. The panel is then rebuilt at the new size.
        CloseOpacityMappingWindow();
        ReqX = m->x;
        ReqY = m->y;
        WINDOW_W = std::max(m->w, kMinW);
        WINDOW_H = std::max(m->h, kMinH);
        OpenEditOpacityMapping();
        return 1;
    }
    case kAIMsgResizing:
        if (data)
            Resize(static_cast<AIReqResizeMsg*>(data));
        return 1;
    default: break;
    }
    OpacityLIST* l = List();
    if (!l || !g)
        return 1;
    switch (message) {
    case kAIMsgGadgetDown:
        switch (g->id) {
        case 10:
        case 11: ViewPress(l, g); break;
        case 12: PreviewPress(l, g); break;
        case 50: FileMenu(); break;
        case 61:
        case 62:
            // Steps through 15 presets and wraps: adding 14 goes back by one without a negative
            // number, so 0 becomes 14. The list is untouched until button 60 applies the preset.
            gPreset = g->id == 61 ? (gPreset + 1) % 15 : (gPreset + 14) % 15;
            if (RGBABlock* b = PresetImage(gPreset))
                AIChangeButtonImage(req, 60, b, 0);
            RefreshOpacityMapping(0);
            break;
        default: RefreshOpacityMapping(0); break;
        }
        return 1;
    case kAIMsgGadgetTrack: Track(l, g); return 1;
    case kAIMsgGadgetUp: Act(l, g); return 1;
    default: return 1;
    }
}

bool OpacityEditorLoad(char const* path)
{
    OpacityLIST* l = List();
    return l && LoadOpacityMappingFile(l, path);
}

bool OpacityEditorSave(char const* path)
{
    OpacityLIST* l = List();
    if (!l || !path)
        return false;
    // The zero fill ends the string, as the copy leaves out the terminator. Eight extra bytes hold
    // the 4 of ".opm" and that terminator, with 3 to spare.
    std::vector<char> name(std::strlen(path) + 8, 0);
    std::memcpy(name.data(), path, std::strlen(path));
    FileNameAddExt(name.data(), ".opm");
    return SaveOpacityMappingFile(l, name.data());
}

void LoadOpacityEditPrefs()
{
    char text[4096];
    // Every call fills the same buffer, so a result must be used or copied before the next read.
    auto read = [&](char const* key, char const* def) {
        nToolHooks::LoadConfigPrefsString(nullptr, L"OpacityEditor", W(key), text, W(def), sizeof text);
        text[sizeof text - 1] = 0;
        return text;
    };
    // Only the height is stored: the width is 45 less.
    int h = std::clamp(TextInt(read("WIN_H", "340")), 287, nLimits::kPanelSide);
    int w = h - 45;
    int x = 0, y = 0;
    AIFitStoredPlace(&x, &y, &w, &h, 242, 287, kOpenResizable);
    // Fitting may break the 45 between the sides, so the smaller fit decides: w = 250 and h = 340
    // give a height of 295 and a width of 250.
    WINDOW_H = std::min(h, w + 45);
    WINDOW_W = WINDOW_H - 45;
    // The default place serves as the fallback for missing keys, so it is worked out before they
    // are read; the final fit then needs the settled size.
    AIReqDefaultPos(&ReqX, &ReqY, WINDOW_W, WINDOW_H);
    ReqX = TextInt(read("WIN_X", std::to_string(ReqX).c_str()));
    ReqY = TextInt(read("WIN_Y", std::to_string(ReqY).c_str()));
    AIFitStoredPos(&ReqX, &ReqY, WINDOW_W, WINDOW_H, kOpenResizable);
    gBrowserPath = read("Path", "");
    gBrowserMade = true;
}

void SaveOpacityEditPrefs()
{
    // Closing first lets an open panel store its present position in ReqX and ReqY before they are
    // written.
    CloseOpacityMappingWindow();
    auto put = [](char const* key, std::string const& v) {
        nToolHooks::SaveConfigPrefsString(nullptr, L"OpacityEditor", W(key), W(v.c_str()));
    };
    put("WIN_X", std::to_string(ReqX));
    put("WIN_Y", std::to_string(ReqY));
    put("WIN_H", std::to_string(WINDOW_H));
    // Clearing the flag means a second save leaves the stored folder alone until the preferences
    // are loaded again.
    if (gBrowserMade) {
        put("Path", gBrowserPath);
        gBrowserMade = false;
    }
}
