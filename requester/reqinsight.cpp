#include "requester/reqinsight.h"

#include "core/limits.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/menulookup.h"
#include "requester/ownplace.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// How far a window steps past another's corner, and how many steps at most.
constexpr int kCascadeStep = 5;

bool Meets(cPlaceRect const& a, cPlaceRect const& b)
{
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

cPlaceRect Outer(HReq const* r)
{
    return cPlaceRect{r->left, r->top, r->width, r->height};
}

// The rows in sight of a window at rect.
cPlaceRect Rows(cPlaceRect const& rect, int rows)
{
    int const h = std::clamp(rows, 0, rect.h);
    return cPlaceRect{rect.x, rect.y + rect.h - h, rect.w, h};
}

// The free area the docks leave, on the main window.
cPlaceRect FreeArea()
{
    int x = 0, y = 0, w = 0, h = 0;
    CalcDockingZone(&x, &y, &w, &h);
    if (HScreen const* s = HImage.screen) {
        int const right = std::min(x + w, s->width), bottom = std::min(y + h, s->height);
        x = std::max(x, 0);
        y = std::max(y, 0);
        w = std::max(right - x, 0);
        h = std::max(bottom - y, 0);
    }
    return cPlaceRect{x, y, w, h};
}

bool IsWindowKeepingRows(HReq const* r)
{
    return r->rowsInSight > 0 && r->shown && !r->maximized && !IsDockedReq(r) && !r->hostMenu;
}

// A panel that may hide a window's rows: shown, floating, with a title bar,
// neither a display window nor a back layer or the gauge.
bool IsPanel(HReq const* r)
{
    return r->shown && !IsDockedReq(r) && !r->hostMenu && !r->maximized && !(r->maximizeState & kMaxiMaximizable) &&
           r->rowsInSight == 0 && r->priority >= 0 && r->priority < kBackPriority &&
           ChercheMenu(r->sysMenus, kSysTitle);
}

struct cPanels {
    std::vector<cPlaceRect> left, bottom, floating;
    std::vector<HReq*> floatingReqs;
};

// The panels other than `except`, sorted by the part they play: along the
// free area's left edge, along its bottom, or floating; without the floating
// panels that the program placed when they are to move.
cPanels PanelsBesides(HReq const* except, cPlaceRect const& free, bool placedMove = false)
{
    cPanels p;
    std::size_t seen = 0;
    for (int i = 0; i < sgReqList.Count() && seen < nLimits::kPanelsLookedAt; ++i) {
        HReq* r = static_cast<HReq*>(sgReqList[i]);
        if (!r || r == except || !IsPanel(r))
            continue;
        ++seen;
        if (AIAlongTheBottom(r))
            p.bottom.push_back(Outer(r));
        else if (r->left <= free.x)
            p.left.push_back(Outer(r));
        else if (!placedMove || r->userPlaced) {
            p.floating.push_back(Outer(r));
            p.floatingReqs.push_back(r);
        }
    }
    return p;
}

// Whether the window at c keeps clear of the left column and above the
// bottom panels, inside the free area.
bool Allowed(cPlaceRect const& c, cPlaceRect const& free, cPanels const& p)
{
    if (c.x < free.x || c.y < free.y || c.x + c.w > free.x + free.w || c.y + c.h > free.y + free.h)
        return false;
    for (cPlaceRect const& o : p.left)
        if (Meets(c, o))
            return false;
    for (cPlaceRect const& o : p.bottom)
        if (Meets(c, o))
            return false;
    return true;
}

bool RowsClear(cPlaceRect const& c, int rows, std::vector<cPlaceRect> const& panels)
{
    cPlaceRect const band = Rows(c, rows);
    return std::none_of(panels.begin(), panels.end(), [&](cPlaceRect const& o) { return Meets(band, o); });
}

void AddClamped(std::vector<int>& to, int v, int lo, int hi)
{
    if (hi >= lo)
        to.push_back(std::clamp(v, lo, hi));
}

void Unique(std::vector<int>& v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

} // namespace

namespace {

cPlaceRect PlaceRowsInSight(HReq const* req, int rows, cPlaceRect want, int minW, int minH,
                            std::function<bool(int x, int y)> const& cornerTaken, bool placedMove,
                            bool* found = nullptr)
{
    if (found)
        *found = false;
    cPlaceRect const free = FreeArea();
    if (free.w <= 0 || free.h <= 0 || want.w <= 0 || want.h <= 0)
        return want;
    cPanels const panels = PanelsBesides(req, free, placedMove);
    std::vector<cPlaceRect> all = panels.floating;
    all.insert(all.end(), panels.left.begin(), panels.left.end());
    all.insert(all.end(), panels.bottom.begin(), panels.bottom.end());
    minW = std::min(std::max(minW, 1), want.w);
    minH = std::min(std::max(minH, rows + 1), want.h);

    // Widths: the asked one, then those that end at a panel's left edge or
    // start at its right edge.
    std::vector<int> widths{std::min(want.w, free.w)};
    for (cPlaceRect const& o : all)
        for (int w : {o.x - free.x, free.x + free.w - (o.x + o.w)})
            if (w >= minW && w < widths[0])
                widths.push_back(w);
    for (cPlaceRect const& a : all)
        for (cPlaceRect const& b : all)
            if (int const w = a.x - (b.x + b.w); w >= minW && w < widths[0])
                widths.push_back(w);
    std::sort(widths.begin() + 1, widths.end(), std::greater<int>());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());

    // The lowest row the window may end on within its asked place.
    int const wantBottom = std::min(want.y + want.h, free.y + free.h);
    cPlaceRect best{};
    long long bestCost = LLONG_MAX;
    for (int w : widths) {
        std::vector<int> xs;
        AddClamped(xs, want.x, free.x, free.x + free.w - w);
        AddClamped(xs, free.x, free.x, free.x + free.w - w);
        AddClamped(xs, free.x + free.w - w, free.x, free.x + free.w - w);
        for (cPlaceRect const& o : all) {
            AddClamped(xs, o.x + o.w, free.x, free.x + free.w - w);
            AddClamped(xs, o.x - w, free.x, free.x + free.w - w);
        }
        Unique(xs);
        std::vector<int> bottoms;
        AddClamped(bottoms, wantBottom, free.y + minH, free.y + free.h);
        AddClamped(bottoms, free.y + free.h, free.y + minH, free.y + free.h);
        for (cPlaceRect const& o : all) {
            AddClamped(bottoms, o.y, free.y + minH, free.y + free.h);
            AddClamped(bottoms, o.y + o.h + rows, free.y + minH, free.y + free.h);
        }
        Unique(bottoms);
        for (int x : xs)
            for (int b : bottoms) {
                // Moved up at its full height where the free area allows, else shorter.
                int const top = std::max(free.y, b - want.h);
                cPlaceRect const c{x, top, w, b - top};
                if (c.h < minH || !Allowed(c, free, panels) || !RowsClear(c, rows, panels.floating))
                    continue;
                long long const cost = 8LL * (want.w - c.w) + 4LL * (want.h - c.h) + std::abs(c.x - want.x) +
                                       std::abs(c.y - want.y);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = c;
                }
            }
        if (bestCost != LLONG_MAX)
            break;
    }
    if (found)
        *found = bestCost != LLONG_MAX;
    if (bestCost == LLONG_MAX) {
        // No room for both: right of the left column and above the bottom
        // panels as far as the free area allows; the floating panels stay over it.
        cPlaceRect c = want;
        c.w = std::min(c.w, free.w);
        for (cPlaceRect const& o : panels.left)
            if (o.y < c.y + c.h && c.y < o.y + o.h)
                c.x = std::max(c.x, o.x + o.w);
        c.x = std::max(std::min(c.x, free.x + free.w - c.w), free.x);
        int bottom = std::min(c.y + c.h, free.y + free.h);
        for (cPlaceRect const& o : panels.bottom)
            if (o.x < c.x + c.w && c.x < o.x + o.w && o.y < c.y + c.h)
                bottom = std::min(bottom, o.y);
        c.y = std::max(free.y, std::min(c.y, bottom - c.h));
        c.h = std::max(std::min(c.h, bottom - c.y), std::min(minH, want.h));
        best = c;
    }
    // Cascaded windows placed on one corner would hide one another: each steps
    // down and right past the corners taken, shorter where it steps down, as
    // long as its rows stay in sight.
    if (cornerTaken)
        for (int step = 0; step < nLimits::kCascadeSteps && cornerTaken(best.x, best.y); ++step) {
            cPlaceRect c = best;
            c.y += kCascadeStep;
            c.h -= kCascadeStep;
            if (c.x + kCascadeStep + c.w <= free.x + free.w)
                c.x += kCascadeStep;
            if (c.h < minH || !RowsClear(c, rows, panels.floating))
                break;
            best = c;
        }
    return best;
}

// Where a panel at p goes so that it lies on no window's rows in sight.
bool PlaceOffRows(HReq const* panel, cPlaceRect p, std::vector<cPlaceRect> const& bands, cPlaceRect* out)
{
    cPlaceRect const free = FreeArea();
    if (std::none_of(bands.begin(), bands.end(), [&](cPlaceRect const& b) { return Meets(p, b); }))
        return false;
    cPanels const panels = PanelsBesides(panel, free);
    std::vector<int> xs, ys;
    int const maxX = free.x + free.w - p.w, maxY = free.y + free.h - p.h;
    AddClamped(xs, p.x, free.x, maxX);
    AddClamped(xs, free.x, free.x, maxX);
    AddClamped(xs, maxX, free.x, maxX);
    AddClamped(ys, p.y, free.y, maxY);
    AddClamped(ys, free.y, free.y, maxY);
    AddClamped(ys, maxY, free.y, maxY);
    std::vector<cPlaceRect> around = bands;
    for (auto const* set : {&panels.left, &panels.bottom, &panels.floating})
        around.insert(around.end(), set->begin(), set->end());
    for (cPlaceRect const& o : around) {
        AddClamped(xs, o.x + o.w, free.x, maxX);
        AddClamped(xs, o.x - p.w, free.x, maxX);
        AddClamped(ys, o.y + o.h, free.y, maxY);
        AddClamped(ys, o.y - p.h, free.y, maxY);
    }
    Unique(xs);
    Unique(ys);
    long long bestCost = LLONG_MAX;
    for (int x : xs)
        for (int y : ys) {
            cPlaceRect const c{x, y, p.w, p.h};
            if (std::any_of(bands.begin(), bands.end(), [&](cPlaceRect const& b) { return Meets(c, b); }))
                continue;
            long long cost = std::abs(c.x - p.x) + std::abs(c.y - p.y);
            // Best not over the tool panels, across the layer panel or on another panel.
            for (cPlaceRect const& o : panels.left)
                cost += Meets(c, o) ? 4000 : 0;
            for (cPlaceRect const& o : panels.bottom)
                cost += Meets(c, o) ? 2000 : 0;
            for (cPlaceRect const& o : panels.floating)
                cost += Meets(c, o) ? 1000 : 0;
            if (cost < bestCost) {
                bestCost = cost;
                *out = c;
            }
        }
    return bestCost != LLONG_MAX;
}

std::vector<cPlaceRect> BandsBesides(HReq const* window)
{
    std::vector<cPlaceRect> bands;
    for (int i = 0; i < sgReqList.Count() && bands.size() < nLimits::kPanelsLookedAt; ++i)
        if (HReq const* r = static_cast<HReq const*>(sgReqList[i]); r && r != window && IsWindowKeepingRows(r))
            bands.push_back(Rows(Outer(r), r->rowsInSight));
    return bands;
}

void MoveOff(HReq* panel, std::vector<cPlaceRect> const& bands)
{
    cPlaceRect to;
    if (!IsValidReq(panel) || panel->userPlaced || !IsPanel(panel) || AIAlongTheBottom(panel) ||
        !PlaceOffRows(panel, Outer(panel), bands, &to))
        return;
    int const id = panel->id;
    cFitToScreen fit;
    AIMoveReq(panel, to.x + panel->innerLeft, to.y + panel->innerTop, 0);
    // One that runs across the layer panel now shows in front of it.
    if (IsValidReq(panel, id) &&
        panel->top + panel->height > AIEndAboveBottomPanels(panel, panel->left, panel->top, panel->width, panel->height))
        AIReqToFront(panel, 0);
}

// Whether every window has a place where no panel lies on its rows; with
// fit, they take it (a fit: their own places stay).
bool FitBesidePanels(std::vector<std::pair<HReq*, int>> const& windows, bool fit)
{
    for (auto const& [window, id] : windows) {
        if (!IsValidReq(window, id))
            continue;
        cPlaceRect const now = Outer(window);
        bool found = false;
        cPlaceRect const to =
            PlaceRowsInSight(window, window->rowsInSight, now, window->minWidth, window->minHeight, {}, false, &found);
        if (!found)
            return false;
        if (!fit || (to.x == now.x && to.y == now.y && to.w == now.w && to.h == now.h))
            continue;
        int const borderW = window->width - window->innerWidth, borderH = window->height - window->innerHeight;
        AIReqRectMsg rect{to.x + window->innerLeft, to.y + window->innerTop, std::max(1, to.w - borderW),
                          std::max(1, to.h - borderH), 0, 0};
        cFitToScreen fitting;
        AISendMessage(window, kAIMsgTakeRect, &rect);
    }
    return true;
}

// A panel that lies on windows' rows and has no place off them where the
// windows are: the windows make room for it where they can, narrower or
// shorter, beside it where it is, else with the panel moved to the free
// area's right end, then to the left column's edge, as high as it takes to
// end above the panels along the bottom.
void MakeRoomFor(HReq* panel)
{
    int const id = panel->id;
    std::vector<std::pair<HReq*, int>> windows;
    for (int i = 0; i < sgReqList.Count() && windows.size() < nLimits::kPanelsLookedAt; ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]);
            r && r != panel && IsWindowKeepingRows(r) && Meets(Outer(panel), Rows(Outer(r), r->rowsInSight)))
            windows.emplace_back(r, r->id);
    if (windows.empty())
        return;
    if (FitBesidePanels(windows, false)) {
        FitBesidePanels(windows, true);
        return;
    }
    cPlaceRect const free = FreeArea();
    cPanels const panels = PanelsBesides(panel, free);
    int leftEdge = free.x;
    for (cPlaceRect const& o : panels.left)
        leftEdge = std::max(leftEdge, o.x + o.w);
    int const x0 = panel->left, y0 = panel->top;
    int const bottom = AIEndAboveBottomPanels(panel, free.x + free.w - panel->width, y0, panel->width, panel->height);
    int const y = std::max(free.y, std::min(y0, bottom - panel->height));
    for (int x : {free.x + free.w - panel->width, leftEdge}) {
        if (x < free.x || x + panel->width > free.x + free.w)
            continue;
        {
            cFitToScreen fit;
            AIMoveReq(panel, x + panel->innerLeft, y + panel->innerTop, 0);
        }
        if (!IsValidReq(panel, id))
            return;
        if (FitBesidePanels(windows, false)) {
            FitBesidePanels(windows, true);
            if (IsValidReq(panel, id) && panel->top + panel->height > bottom)
                AIReqToFront(panel, 0);
            return;
        }
    }
    cFitToScreen fit;
    AIMoveReq(panel, x0 + panel->innerLeft, y0 + panel->innerTop, 0);
}

// AIMovePlacedPanelsOff for the window `window` (null: one not open yet) with
// rows rows in sight.
void MovePlacedPanelsOff(HReq const* window, int rows, cPlaceRect rect)
{
    if (rows <= 0)
        return;
    std::vector<cPlaceRect> bands = BandsBesides(window);
    bands.push_back(Rows(rect, rows));
    cPlaceRect const free = FreeArea();
    cPanels const panels = PanelsBesides(window, free);
    std::vector<std::pair<HReq*, int>> moving;
    for (HReq* p : panels.floatingReqs)
        moving.emplace_back(p, p->id);
    for (auto const& [p, id] : moving)
        if (IsValidReq(p, id))
            MoveOff(p, bands);
}

} // namespace

cPlaceRect AIPlaceRowsInSight(HReq* req, cPlaceRect want, int minW, int minH,
                              std::function<bool(int x, int y)> const& cornerTaken)
{
    if (!IsValidReq(req) || req->rowsInSight <= 0)
        return PlaceRowsInSight(req, IsValidReq(req) ? req->rowsInSight : 0, want, minW, minH, cornerTaken,
                                false);
    int const id = req->id, rows = req->rowsInSight;
    // Where it would go if the panels the program placed moved aside; they
    // move off that place's rows where they have room; then its place among
    // all the panels as they are.
    MovePlacedPanelsOff(req, rows, PlaceRowsInSight(req, rows, want, minW, minH, cornerTaken, true));
    if (!IsValidReq(req, id))
        return want;
    return PlaceRowsInSight(req, rows, want, minW, minH, cornerTaken, false);
}

cPlaceRect AIPlaceRowsInSightToOpen(int rows, cPlaceRect want, int minW, int minH,
                                    std::function<bool(int x, int y)> const& cornerTaken)
{
    if (rows <= 0)
        return PlaceRowsInSight(nullptr, 0, want, minW, minH, cornerTaken, false);
    MovePlacedPanelsOff(nullptr, rows, PlaceRowsInSight(nullptr, rows, want, minW, minH, cornerTaken, true));
    return PlaceRowsInSight(nullptr, rows, want, minW, minH, cornerTaken, false);
}

void AIMovePlacedPanelsOff(HReq const* window, cPlaceRect rect)
{
    if (window)
        MovePlacedPanelsOff(window, window->rowsInSight, rect);
}

void AIKeepPanelOffRowsInSight(HReq* panel)
{
    if (!IsValidReq(panel) || !IsPanel(panel) || panel->left <= FreeArea().x)
        return;
    int const id = panel->id;
    MoveOff(panel, BandsBesides(panel));
    if (!IsValidReq(panel, id) || panel->userPlaced || AIAlongTheBottom(panel))
        return;
    // Where it found no place off the rows, the windows make room for it.
    MakeRoomFor(panel);
}

void AIGiveBackRoomMade()
{
    std::vector<std::pair<HReq*, int>> windows;
    for (int i = 0; i < sgReqList.Count() && windows.size() < nLimits::kPanelsLookedAt; ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]); r && IsWindowKeepingRows(r) && AIReqFitted(r))
            windows.emplace_back(r, r->id);
    for (auto const& [r, id] : windows) {
        if (!IsValidReq(r, id))
            continue;
        int x = 0, y = 0, w = 0, h = 0;
        AIGetReqOwnRect(r, &x, &y, &w, &h);
        int const borderW = r->width - r->innerWidth, borderH = r->height - r->innerHeight;
        cPlaceRect const own{x - r->innerLeft, y - r->innerTop, w + borderW, h + borderH};
        bool found = false;
        cPlaceRect const to =
            PlaceRowsInSight(r, r->rowsInSight, own, r->minWidth, r->minHeight, {}, false, &found);
        if (!found || to.x != own.x || to.y != own.y || to.w != own.w || to.h != own.h)
            continue;
        AIReqRectMsg rect{x, y, w, h, 0, 0};
        cFitToScreen fit;
        AISendMessage(r, kAIMsgTakeRect, &rect);
    }
}
