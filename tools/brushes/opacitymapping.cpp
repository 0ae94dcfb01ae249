/*
 * Holds an opacity mapping as two curves, H across and V down, and turns them into 16-bit tables
 * and grey previews. Points are edited through InsertPoint, DeletePointsPos and InsertPoints,
 * which keep them in order of x. DrawPointLUT samples a curve, either from the Newton polynomial
 * or from the chords that WalkMapLIST hands to DrawInLut. The fill, get and set functions work on
 * sgCurrentOpacity, which must be installed first; without it they do nothing or return 0. Saving
 * writes a main section and one section for each curve, and a load that lacks either curve falls
 * back to preset 0.
 */
#include "tools/brushes/opacitymapping.h"

#include "core/clocale.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "core/limits.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushedit.h"
#include "tools/fillpanel.h"
#include "tools/toolhooks.h"
#include "tools/toolreaders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// The list in use, or null. It is borrowed: whoever made the list still frees it, and
// FreeOpacityLIST clears this pointer when it frees the current one.
OpacityLIST* sgCurrentOpacity = nullptr;

namespace {

struct PresetCurve {
    std::vector<MapPoint> points;
    // As WalkMapLIST reads it: 0 is a smooth curve, 1 straight lines between the points.
    int mode;
};
struct Preset {
    PresetCurve h, v;
};

const std::vector<MapPoint> kRise{{0, 0}, {1, 1}}, kFall{{0, 1}, {1, 0}}, kFlat{{0, 1}, {1, 1}};
const std::vector<MapPoint> kNotch{{0, 0}, {0.1, 1}, {0.2, 0}, {0.8, 0}, {0.9, 1}, {1, 0}};
const std::vector<MapPoint> kComb{{0, 0},   {0.1, 1}, {0.2, 0}, {0.3, 1}, {0.4, 0}, {0.5, 1},
                                  {0.6, 0}, {0.7, 1}, {0.8, 0}, {0.9, 1}, {1, 0}};
const std::vector<MapPoint> kSaw{{0, 0}, {0.25, 1}, {0.26, 0}, {0.5, 1}, {0.51, 0}, {0.75, 1}, {0.76, 0}, {1, 1}};
const std::vector<MapPoint> kWave{{0, 0}, {0.25, 1}, {0.5, 0}, {0.75, 1}, {1, 0}};
const std::vector<MapPoint> kPeak{{0, 0}, {0.5, 1}, {1, 0}};
const std::vector<MapPoint> kDip{{0, 1}, {0.5, 0}, {1, 1}};
const std::vector<MapPoint> kValley{{0, 1}, {0.25, 0}, {0.75, 0}, {1, 1}};

const Preset& PresetOf(int n)
{
    static const Preset presets[15] = {
        {{kRise, 0}, {kRise, 0}},   {{kFall, 1}, {kRise, 1}},   {{kFall, 1}, {kFall, 1}},
        {{kRise, 1}, {kFall, 1}},   {{kNotch, 1}, {kNotch, 1}}, {{kComb, 1}, {kComb, 1}},
        {{kSaw, 1}, {kSaw, 1}},     {{kWave, 1}, {kWave, 1}},   {{kPeak, 1}, {kPeak, 1}},
        {{kPeak, 0}, {kPeak, 0}},   {{kDip, 0}, {kDip, 0}},     {{kFlat, 1}, {kValley, 0}},
        {{kValley, 0}, {kFlat, 1}}, {{kRise, 0}, {kPeak, 0}},   {{kFall, 0}, {kPeak, 0}},
    };
    // A number outside 0 to 14 gives preset 0, the plain rise both ways.
    return presets[n >= 0 && n < 15 ? n : 0];
}

// The points added in their order as InsertPoint adds each one, on a curve in
// increasing x, in work that grows with them: sorted once and merged. A point
// at an x present takes its y; one beyond the last point is left out.
void InsertPoints(MapLIST* c, std::vector<MapPoint> points)
{
    // One that is not a number has no place.
    std::erase_if(points, [](MapPoint const& p) { return std::isnan(p.x); });
    if (points.empty() || c->NumPoint < 1)
        return;
    auto const byX = [](MapPoint const& a, MapPoint const& b) { return a.x < b.x; };
    // The sort must be stable: take() lets the last of several equal x win, which is the last one
    // added only if equal points keep their order. Adding (0.5, 0.2), (0.3, 0.9), (0.5, 0.7) to a
    // curve with ends 0 and 1 gives x = 0, 0.3, 0.5, 1, with y = 0.7 at 0.5.
    std::stable_sort(points.begin(), points.end(), byX);
    std::vector<MapPoint> merged;
    try {
        merged.reserve(std::size_t(c->NumPoint) + points.size());
    } catch (const std::bad_alloc&) {
        // Nothing has been changed yet, so the curve stays as it was.
        return;
    }
    std::size_t next = 0;
    // Of the points of one x, the last one read gives the y.
    auto const take = [&] {
        double const x = points[next].x;
        while (next + 1 < points.size() && points[next + 1].x == x)
            ++next;
        return points[next++];
    };
    for (int i = 0; i < c->NumPoint; ++i) {
        MapPoint p = c->Points[std::size_t(i)];
        while (next < points.size() && points[next].x < p.x)
            merged.push_back(take());
        if (next < points.size() && points[next].x == p.x)
            p.y = take().y;
        merged.push_back(p);
    }
    // NumPoint must match the size of Points, as the loops here index by it. Current is not
    // adjusted; the callers set it afterwards.
    c->Points = std::move(merged);
    c->NumPoint = int(c->Points.size());
}

void ResetCurve(MapLIST* c)
{
    c->Points.clear();
    c->NumPoint = 0;
    c->Current = 0;
    c->Mode = 0;
    // On an empty curve InsertPoint ignores the coordinates and lays down the two ends (0, 0) and
    // (1, 1).
    InsertPoint(c, 0, 0);
}

void SetPresetCurve(MapLIST* c, const PresetCurve& p)
{
    MapLIST source;
    source.Points = p.points;
    source.NumPoint = int(p.points.size());
    source.Mode = p.mode;
    CopyMapLIST(c, &source);
    c->Current = 0;
}

// Cuts to 0 to 65535 and drops the fraction: -3 gives 0, 12.9 gives 12. The range is tested before
// the cast because converting a double that does not fit an int is undefined.
int Clamp16(double v)
{
    if (!(v > 0.0))
        return 0; // also NaN
    if (v >= 65536.0)
        return 65535;
    return int(v);
}

struct LutTarget {
    unsigned short* table;
    int n;
};

void Put(LutTarget* t, int i, double v)
{
    if (i >= 0 && i < t->n)
        t->table[i] = static_cast<unsigned short>(Clamp16(v));
}

// Writes one chord into the table, from the column of its left end up to, but not including, that
// of its right end, which belongs to the next chord. From (2, 100) to (4, 200) it writes 100 at 2
// and 150 at 3. DrawPointLUT fills the last column itself.
void DrawInLut(double xa, double ya, double xb, double yb, void* data)
{
    auto* t = static_cast<LutTarget*>(data);
    if (xa > xb) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    if (!std::isfinite(xa) || !std::isfinite(xb))
        return;
    const double fa = std::floor(xa), fb = std::floor(xb);
    if (fb < 0 || fa >= t->n)
        return;
    // Brought to -1 to n while still doubles, so that a far-off chord cannot overflow the int or
    // make the loop long.
    const int ia = int(std::max(fa, -1.0)), ib = int(std::min(fb, double(t->n)));
    // Both ends in one column: the mean is written, which also avoids dividing by a zero width.
    if (fa == fb) {
        Put(t, ia, (ya + yb) / 2);
        return;
    }
    for (int i = std::max(ia, 0); i < ib; ++i)
        Put(t, i, (i - xa) * (yb - ya) / (xb - xa) + ya);
}

void SetLine(MapLIST* c, double x0, double y0, double x1, double y1)
{
    auto unit = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    x0 = unit(x0);
    y0 = unit(y0);
    x1 = unit(x1);
    y1 = unit(y1);
    // Points strictly between the two x make way for the line; those at x0 and x1 only get a new
    // y. With points at 0, 0.4 and 1, a line from 0.2 to 0.6 leaves 0, 0.2, 0.6 and 1. If x0
    // exceeds x1 nothing is removed.
    if (x0 < x1)
        DeletePointsPos(c, x0, x1);
    InsertPoint(c, x0, y0);
    InsertPoint(c, x1, y1);
}

cWString W(char const* s)
{
    return cWString(s, cWString::eDefault);
}

std::string Text(cWString const& w)
{
    return cMBString(w).Chars();
}

} // namespace

// ---------------------------------------------------------------------------
// Lists

OpacityLIST* CreateOpacityLIST(char const* name)
{
    auto* list = new (std::nothrow) OpacityLIST;
    if (!list)
        return nullptr;
    // The list owns this copy; it comes from strdup, so FreeOpacityLIST releases it with free, not
    // delete.
    list->Name = name ? strdup(name) : nullptr;
    try {
        ResetOpacity(list);
    } catch (const std::bad_alloc&) {
        FreeOpacityLIST(list);
        return nullptr;
    }
    return list;
}

void FreeOpacityLIST(OpacityLIST* list)
{
    if (!list)
        return;
    // Otherwise the fill and get functions would go on reading a freed list.
    if (sgCurrentOpacity == list)
        sgCurrentOpacity = nullptr;
    std::free(list->Name);
    delete list;
}

OpacityLIST* DuplicateOpacityLIST(OpacityLIST* from)
{
    if (!from)
        return CreateOpacityLIST(nullptr);
    OpacityLIST* list = CreateOpacityLIST(from->Name);
    if (!list)
        return nullptr;
    try {
        // CopyMapLIST leaves Select alone, so the copy keeps the selection that ResetOpacity gave
        // it, H, whatever the source had.
        CopyMapLIST(&list->H, &from->H);
        CopyMapLIST(&list->V, &from->V);
    } catch (const std::bad_alloc&) {
        FreeOpacityLIST(list);
        return nullptr;
    }
    list->Statx = from->Statx;
    list->Staty = from->Staty;
    return list;
}

// Stores the pointer only: nothing is copied, the list before it is not freed, and no preview is
// redrawn. Null is allowed and leaves no mapping installed.
void InstallOpacityLIST(OpacityLIST* list)
{
    sgCurrentOpacity = list;
}

void ResetOpacity(OpacityLIST* list)
{
    if (!list)
        return;
    list->Statx = 1;
    list->Staty = 1;
    if (list == sgCurrentOpacity)
        CheckOpacityStat();
    ResetCurve(&list->H);
    ResetCurve(&list->V);
    list->H.Select = 1;
    list->V.Select = 0;
}

OpacityLIST* GetPreset(int n)
{
    OpacityLIST* list = CreateOpacityLIST("Preset");
    if (list)
        AssignPreset(list, n);
    return list;
}

void AssignPreset(OpacityLIST* list, int n)
{
    if (!list)
        return;
    ResetOpacity(list);
    const Preset& p = PresetOf(n);
    SetPresetCurve(&list->H, p.h);
    SetPresetCurve(&list->V, p.v);
    list->H.Select = 1;
    list->V.Select = 0;
    list->Statx = list->Staty = 1;
}

void CopyMapLIST(MapLIST* target, const MapLIST* source)
{
    // A curve copied onto itself would be emptied by the reset below before it was read.
    if (!target || !source || target == source)
        return;
    ResetCurve(target);
    // Only the inner points are merged in; the ends of the target already exist and take just
    // their y below, so their x stays at 0 and 1. A source of (0, 0.2), (0.5, 0.9), (1, 0.4) first
    // gives (0, 0), (0.5, 0.9), (1, 1), and then the end values 0.2 and 0.4.
    if (source->NumPoint > 2)
        InsertPoints(target, std::vector<MapPoint>(source->Points.begin() + 1,
                                                   source->Points.begin() + (source->NumPoint - 1)));
    if (source->NumPoint >= 1 && target->NumPoint >= 2) {
        target->Points.front().y = source->Points.front().y;
        target->Points[std::size_t(target->NumPoint - 1)].y = source->Points[std::size_t(source->NumPoint - 1)].y;
    }
    target->Mode = source->Mode;
    target->Current = std::clamp(source->Current, 0, std::max(target->NumPoint - 1, 0));
}

// ---------------------------------------------------------------------------
// Points

void InsertPoint(MapLIST* c, double x, double y)
{
    if (!c)
        return;
    try {
        // Room is taken before any change, so the assign and insert below need no new memory and a
        // failure leaves the curve whole.
        c->Points.reserve(std::size_t(c->NumPoint) + 2);
    } catch (const std::bad_alloc&) {
        return;
    }
    // The first call only creates the two ends; its x and y are not used.
    if (c->NumPoint == 0) {
        c->Points.assign({{0, 0}, {1, 1}});
        c->NumPoint = 2;
        return;
    }
    // A point at an x already there gets the new y, so no two points share an x, which cNewton's
    // divisions rely on. An x beyond the last point, or one that is not a number, matches neither
    // test and is dropped.
    for (int i = 0; i < c->NumPoint; ++i) {
        MapPoint& p = c->Points[std::size_t(i)];
        if (p.x == x) {
            p.y = y;
            c->Current = i;
            return;
        }
        if (p.x > x) {
            c->Points.insert(c->Points.begin() + i, MapPoint{x, y});
            ++c->NumPoint;
            c->Current = i;
            return;
        }
    }
}

void DeletePointIndex(MapLIST* c, int index)
{
    // The first and last points cannot be deleted, so a curve keeps its ends.
    if (!c || index <= 0 || index >= c->NumPoint - 1)
        return;
    c->Points.erase(c->Points.begin() + index);
    --c->NumPoint;
    c->Current = std::max(index - 1, 0);
}

void DeletePointsPos(MapLIST* c, double a, double b)
{
    if (!c)
        return;
    // An erase shifts the indices, so the search starts again after each one. Both limits are
    // exclusive.
    for (;;) {
        int found = -1;
        for (int i = 0; i < c->NumPoint; ++i) {
            const double x = c->Points[std::size_t(i)].x;
            if (a < x && x < b) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return;
        // DeletePointIndex would refuse an end point, and the loop would then find the same one
        // for ever.
        if (found == 0 || found == c->NumPoint - 1)
            return; // the end points stay
        DeletePointIndex(c, found);
    }
}

int cmpPPoint(void const* a, void const* b)
{
    const double xa = static_cast<const MapPoint*>(a)->x, xb = static_cast<const MapPoint*>(b)->x;
    return xa < xb ? -1 : xa > xb ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Evaluation

void CustomBezier2(double x0, double y0, double, double dy0, double, double dy1, double x1, double y1,
                   void (*chord)(double, double, double, double, void*), void* data)
{
    // A cubic with y(0) = y0, y(1) = y1 and end slopes dy0 and dy1 in t. From 0 to 1 with both
    // slopes 0, c3 is -2 and c2 is 3, so y is 0.5 at t = 0.5. x moves evenly with t, which is why
    // the two x slopes are unnamed and unused.
    const double c3 = 2 * y0 - 2 * y1 + dy0 + dy1;
    const double c2 = 3 * y1 - 3 * y0 - 2 * dy0 - dy1;
    double px = x0, py = y0, t = 0.0;
    // The first chord has no length, since t starts at 0. The loop stops at t = 0.98, and the
    // chord after it lands on (x1, y1) exactly, free of the rounding gathered in t.
    for (int k = 0; k < 50; ++k) {
        const double x = x0 + (x1 - x0) * t, y = ((c3 * t + c2) * t + dy0) * t + y0;
        chord(px, py, x, y, data);
        px = x;
        py = y;
        t += 0.02;
    }
    chord(px, py, x1, y1, data);
}

namespace {

// The Newton form over the values 1 - y, built once per evaluation.
struct cNewton {
    int n = 0;
    double d[nLimits::kPolynomialPoints];
    const MapLIST* c;
    explicit cNewton(const MapLIST* curve) : c(curve)
    {
        // The array has a fixed size, so points past the limit are ignored. DrawPointLUT and
        // WalkMapLIST do not use the polynomial for longer curves.
        n = std::min(c->NumPoint, nLimits::kPolynomialPoints);
        for (int i = 0; i < n; ++i)
            d[i] = 1 - c->Points[std::size_t(i)].y;
        // Divided differences worked out in place; i runs downwards so that d[i - 1] still holds
        // the previous order. For (0, 0), (0.5, 1), (1, 0) the values 1, 0, 1 become 1, -2, 4.
        for (int j = 1; j < n; ++j)
            for (int i = n - 1; i >= j; --i)
                d[i] = (d[i] - d[i - 1]) / (c->Points[std::size_t(i)].x - c->Points[std::size_t(i - j)].x);
    }
    // The curve's value (1 - p(t)).
    double operator()(double t) const
    {
        // Nested evaluation from the highest coefficient down. With 1, -2, 4 from the points
        // above, t = 0.25 gives p = 0.25 and so the value 0.75. A curve without points gives 0.
        double p = n > 0 ? d[n - 1] : 1.0;
        for (int i = n - 2; i >= 0; --i)
            p = p * (t - c->Points[std::size_t(i)].x) + d[i];
        return 1 - p;
    }
};

} // namespace

// Builds the coefficients again on each call, work that grows with the square of the points; a
// loop over many t should keep one cNewton, as DrawPointLUT does.
double MapPolynomial(const MapLIST* c, double t)
{
    return cNewton(c)(t);
}

// Hands the curve to chord piece by piece, scaled to L by Hgt. Mode 0 is smooth, 1 straight and 2
// a polynomial. Two points are joined by a straight line in any mode, and so are the points of a
// mode 2 curve with too many for the polynomial. Another mode with more than two points, or a
// curve with fewer than two, gives false and no chord.
bool WalkMapLIST(const MapLIST* c, double L, double Hgt, int samples,
                 void (*chord)(double, double, double, double, void*), void* data)
{
    const int n = c->NumPoint;
    if (n < 2)
        return false;
    // The index is clamped, so the neighbour beyond an end is the end itself; the smooth branch
    // sees that as a distance of 0.
    auto X = [&](int i) { return L * c->Points[std::size_t(std::clamp(i, 0, n - 1))].x; };
    auto Y = [&](int i) { return Hgt * c->Points[std::size_t(std::clamp(i, 0, n - 1))].y; };
    const bool polynomial = c->Mode == 2 && n > 2 && n <= nLimits::kPolynomialPoints;
    const bool straight = c->Mode == 1 || n == 2 || (c->Mode == 2 && n > nLimits::kPolynomialPoints);
    if (straight) {
        for (int i = 0; i + 1 < n; ++i)
            chord(X(i), Y(i), X(i + 1), Y(i + 1), data);
        return true;
    }
    if (polynomial) {
        const int s = std::max(samples, 1);
        const cNewton poly(c);
        double px = 0, py = Hgt * poly(0);
        for (int k = 1; k <= s; ++k) {
            const double t = double(k) / s;
            const double y = Hgt * poly(t);
            chord(px, py, L * t, y, data);
            px = L * t;
            py = y;
        }
        return true;
    }
    if (c->Mode != 0)
        return false;
    for (int i = 0; i + 1 < n; ++i) {
        const double a = std::fabs(X(i) - X(i - 1)), b = std::fabs(X(i + 1) - X(i)), cc = std::fabs(X(i + 1) - X(i + 2));
        // The slope at a point comes from its two neighbours, scaled to this segment's width, so
        // adjoining segments meet without a kink. At the ends it is 0. With L and Hgt 100 and
        // points (0, 0), (0.5, 0.2), (1, 1), the first segment ends with dy1 = 100 * 50 / 100 = 50
        // and the second starts with dy0 = 50.
        const double dy0 = a == 0 ? 0 : (Y(i + 1) - Y(i - 1)) * b / (a + b);
        const double dy1 = cc == 0 ? 0 : (Y(i + 2) - Y(i)) * b / (cc + b);
        const double dx0 = a == 0 ? b : (X(i + 1) - X(i - 1)) * b / (a + b);
        const double dx1 = cc == 0 ? b : (X(i + 2) - X(i)) * b / (cc + b);
        CustomBezier2(X(i), Y(i), dx0, dy0, dx1, dy1, X(i + 1), Y(i + 1), chord, data);
    }
    return true;
}

void DrawPointLUT(const MapLIST* c, unsigned short* table, int n)
{
    if (!c || !table || n < 1 || c->NumPoint < 2)
        return;
    // Entry i stands for x = i / (n - 1), so the last entry is x = 1. The max keeps a table of one
    // entry from dividing by zero.
    const int L = std::max(n - 1, 1);
    LutTarget target{table, n};
    if (c->Mode == 2 && c->NumPoint > 2 && c->NumPoint <= nLimits::kPolynomialPoints) {
        const cNewton poly(c);
        // The polynomial is evaluated at the entries themselves rather than through chords. It can
        // swing outside 0 to 1 between points, and Clamp16 cuts that off.
        for (int i = 0; i < n; ++i)
            table[i] = static_cast<unsigned short>(Clamp16(poly(double(i) / L) * 65535));
        return;
    }
    if (!WalkMapLIST(c, L, 65535.0, 0, DrawInLut, &target))
        return;
    // DrawInLut stops short of a chord's last column, so the final entry is still unset here.
    Put(&target, L, 65535.0 * c->Points[std::size_t(c->NumPoint - 1)].y);
}

// Returns the kind of the H mapping. The table is filled whatever that kind is; with no current
// list the result is 0 and the table is not touched.
int FillOpacityMappingH(unsigned short* table, int n)
{
    if (!sgCurrentOpacity)
        return 0;
    DrawPointLUT(&sgCurrentOpacity->H, table, n);
    return sgCurrentOpacity->Statx;
}

int FillOpacityMappingV(unsigned short* table, int n)
{
    if (!sgCurrentOpacity)
        return 0;
    DrawPointLUT(&sgCurrentOpacity->V, table, n);
    return sgCurrentOpacity->Staty;
}

int GetOpacityMappingH()
{
    return sgCurrentOpacity ? sgCurrentOpacity->Statx : 0;
}

int GetOpacityMappingV()
{
    return sgCurrentOpacity ? sgCurrentOpacity->Staty : 0;
}

void SetOpacityMappingH(int kind)
{
    if (!sgCurrentOpacity)
        return;
    sgCurrentOpacity->Statx = kind;
    CheckOpacityStat();
    RefreshOpacityMapping(1);
}

void SetOpacityMappingV(int kind)
{
    if (!sgCurrentOpacity)
        return;
    sgCurrentOpacity->Staty = kind;
    CheckOpacityStat();
    RefreshOpacityMapping(1);
}

void SetOpacityMappingLineX(double x0, double y0, double x1, double y1)
{
    if (!sgCurrentOpacity)
        return;
    SetLine(&sgCurrentOpacity->H, x0, y0, x1, y1);
    RefreshOpacityMapping(1);
}

void SetOpacityMappingLineY(double x0, double y0, double x1, double y1)
{
    if (!sgCurrentOpacity)
        return;
    SetLine(&sgCurrentOpacity->V, x0, y0, x1, y1);
    RefreshOpacityMapping(1);
}

// Draws the mapping as an opaque grey image that the caller must free with rgbablock_free. With
// useKinds, a direction whose kind is below 1 is left out, and if both are, the image is black.
// Null is returned for no list, an empty size or lack of memory.
RGBABlock* OpacityShade(const OpacityLIST* list, int w, int h, bool useKinds)
{
    if (!list || w < 1 || h < 1)
        return nullptr;
    RGBABlock* image = AllocBlock(w, h);
    if (!image)
        return nullptr;
    std::vector<unsigned short> H, V;
    try {
        H.assign(std::size_t(w), 0);
        V.assign(std::size_t(h), 0);
    } catch (const std::bad_alloc&) {
        rgbablock_free(image);
        return nullptr;
    }
    DrawPointLUT(&list->H, H.data(), w);
    DrawPointLUT(&list->V, V.data(), h);
    const bool across = !useKinds || list->Statx >= 1, down = !useKinds || list->Staty >= 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned g = 0;
            // V is cut to 8 bits and H keeps 16, so the shift by 16 leaves 8 bits: H = 32768 with
            // V = 65535 gives 32768 * 255 >> 16 = 127.
            if (across && down)
                g = (unsigned(H[std::size_t(x)]) * (V[std::size_t(y)] >> 8)) >> 16;
            else if (down)
                g = V[std::size_t(y)] >> 8;
            else if (across)
                g = H[std::size_t(x)] >> 8;
            image->rows[y][x] = nPixel::Make(255, g, g, g);
        }
    return image;
}

RGBABlock* DrawOpacityPreview(int size)
{
    return OpacityShade(sgCurrentOpacity, size, size, true);
}

// Called after a change to the current list, so that the open editor and both previews follow it.
// The rebuild flag matters only to the last call.
void RefreshOpacityMapping(int rebuild)
{
    if (OpacityEditorOpen())
        RedrawOpacityEditor();
    UpdateToolFillOpacityPreview();
    UpdateCBOpacityPreview(rebuild);
}

// ---------------------------------------------------------------------------
// Storage

void SaveMappingLIST(const MapLIST* c, cFileConfig& file, cWString const& s)
{
    // Must stay alive while the numbers are formatted: the decimal sign snprintf writes depends on
    // the locale.
    nOS::cCLocale locale;
    // The points replace those that were there: none of their keys stays behind.
    file.DeleteNumberedKeys(s, L"point");
    file.Set(s, L"NumPoint", c->NumPoint);
    file.Set(s, L"Current", c->Current);
    file.Set(s, L"Mode", c->Mode);
    file.Set(s, L"Select", c->Select);
    for (int i = 0; i < c->NumPoint; ++i) {
        char key[32], value[96];
        std::snprintf(key, sizeof key, "point%d", i);
        // Two decimals are kept, so 0.333 comes back as 0.33, and inner points that round to the
        // same x come back as one.
        std::snprintf(value, sizeof value, "%.2f %.2f", c->Points[std::size_t(i)].x, c->Points[std::size_t(i)].y);
        file.Set(s, W(key), value);
    }
}

int LoadMapLIST(MapLIST* c, cFileConfig const& file, cWString const& s)
{
    // The points whose keys are there, by number, the first and last the ends:
    // "NumPoint" is written for older readers and never followed.
    std::vector<int> const present = file.NumbersPresent(s, L"point");
    // Two ends are the least a curve needs. The caller gets 0 with the curve untouched, and
    // LoadList then takes preset 0.
    if (present.size() < 2)
        return 0;
    const int current = file.Get(s, L"Current", 0);
    c->Mode = file.Get(s, L"Mode", 0);
    c->Select = file.Get(s, L"Select", 0);
    auto read = [&](int i, double* x, double* y) {
        char key[32];
        std::snprintf(key, sizeof key, "point%d", i);
        const std::string v = Text(file.Get(s, W(key), L""));
        char const* end = v.c_str();
        *x = TextReal(end, &end);
        char const* const second = end;
        *y = TextReal(second, &end);
        // Both numbers must be there: the text position has to move on for x and again for y. A
        // point that fails is passed over, and an end that fails keeps the y it had.
        return second != v.c_str() && end != second;
    };
    if (c->NumPoint < 2)
        ResetCurve(c);
    double x = 0, y = 0;
    if (read(present.front(), &x, &y))
        c->Points.front().y = y;
    // Counts the first point and the inner ones, up to the limit less one; the last key present is
    // always read as the end. Five keys give inner = 4, so the loop reads the second to the
    // fourth.
    std::size_t const inner = std::min(present.size(), std::size_t(nLimits::kOpacityPoints)) - 1;
    std::vector<MapPoint> points;
    for (std::size_t k = 1; k < inner; ++k) {
        // The end points stay at x = 0 and 1.
        if (read(present[k], &x, &y) && x > 0.0 && x < 1.0)
            points.push_back({x, y});
    }
    InsertPoints(c, std::move(points));
    if (read(present.back(), &x, &y))
        c->Points[std::size_t(c->NumPoint - 1)].y = y;
    // Done last, since the number of points is known only now and the stored index may lie beyond
    // it.
    c->Current = std::clamp(current, 0, c->NumPoint - 1);
    return 1;
}

void SaveMappingLIST(MapLIST* c, cConfigPrefs* prefs, char const* section)
{
    if (cFileConfig* file = nToolHooks::FileConfig(prefs); file && c && section)
        SaveMappingLIST(c, *file, W(section));
}

int LoadMapLIST(MapLIST* c, cConfigPrefs* prefs, char const* section)
{
    cFileConfig* file = nToolHooks::FileConfig(prefs);
    return file && c && section ? LoadMapLIST(c, *file, W(section)) : 0;
}

namespace {

void SaveList(const OpacityLIST* list, cFileConfig& file, cWString const& main, cWString const& mx,
              cWString const& my)
{
    file.Set(main, L"Statx", list->Statx);
    file.Set(main, L"Staty", list->Staty);
    SaveMappingLIST(&list->H, file, mx);
    SaveMappingLIST(&list->V, file, my);
}

void LoadList(OpacityLIST* list, cFileConfig const& file, cWString const& main, cWString const& mx,
              cWString const& my)
{
    ResetOpacity(list);
    list->Statx = file.Get(main, L"Statx", 1);
    list->Staty = file.Get(main, L"Staty", 1);
    // If either curve is missing, preset 0 replaces both and also sets the two kinds back to 1, so
    // no half-loaded mapping is left.
    if (!LoadMapLIST(&list->H, file, mx) || !LoadMapLIST(&list->V, file, my))
        AssignPreset(list, 0);
}

} // namespace

void SaveOpacityLISTSection(cConfigPrefs* prefs, char const* section, OpacityLIST* list)
{
    cFileConfig* file = nToolHooks::FileConfig(prefs);
    if (!file || !section || !list)
        return;
    const std::string s = section;
    // A section called Fill is stored as Fill, Fill_MapX and Fill_MapY; LoadOpacityLISTSection
    // must build the same names.
    SaveList(list, *file, W(s.c_str()), W((s + "_MapX").c_str()), W((s + "_MapY").c_str()));
}

void LoadOpacityLISTSection(cConfigPrefs* prefs, char const* section, OpacityLIST* list)
{
    if (!list || !section)
        return;
    cFileConfig* file = nToolHooks::FileConfig(prefs);
    // Without a configuration the list still ends up valid, as preset 0.
    if (!file) {
        AssignPreset(list, 0);
        return;
    }
    const std::string s = section;
    LoadList(list, *file, W(s.c_str()), W((s + "_MapX").c_str()), W((s + "_MapY").c_str()));
}

bool SaveOpacityMappingFile(const OpacityLIST* list, char const* path)
{
    if (!list || !path || !*path)
        return false;
    cFileConfig file{cFileSystemPath(W(path))};
    SaveList(list, file, L"Main", L"MapX", L"MapY");
    if (cError* e = file.SaveFile()) {
        // The error belongs to this function once returned, and only the fact of it is passed on.
        cError::Delete(e);
        return false;
    }
    return true;
}

bool LoadOpacityMappingFile(OpacityLIST* list, char const* path)
{
    if (!list || !path || !*path)
        return false;
    // Read once: a file that cannot be opened or read, or is no configuration,
    // leaves the list as it was; one with lines that cannot be read gives what
    // the others hold (and is said).
    cFileConfig file{cFileSystemPath(W(path)), cFileConfig::eRead::kNone};
    cError* const error = file.LoadFile();
    bool const taken = !error || file.SkippedLines() > 0;
    // Deleted after taken has been worked out from it and before the early return, so that neither
    // way out leaks it.
    cError::Delete(error);
    if (!taken)
        return false;
    LoadList(list, file, L"Main", L"MapX", L"MapY");
    return true;
}

// An opacity mapping file loaded into the editor's list, then saved again under its name.
cSettingsReader OpacityMappingReader()
{
    // The sample text holds the least that LoadMapLIST accepts, two points for each curve.
    return cSettingsReader{
        "opacity mapping file",
        "[Main]\nStatx=1\nStaty=1\n[MapX]\nNumPoint=2\npoint0=0 0\npoint1=1 1\n[MapY]\nNumPoint=2\npoint0=0 0\n"
        "point1=1 1\n",
        [](std::string const& folder) { return PlaceIn(folder, "mapping.opm"); },
        [](char const* path) {
            OpacityLIST* list = CreateOpacityLIST("mapping");
            if (!list)
                return;
            // As the editor does: a file it refuses is not saved again; the
            // cross judges the file left.
            if (LoadOpacityMappingFile(list, path))
                (void)SaveOpacityMappingFile(list, path);
            FreeOpacityLIST(list);
        },
        [](char const* path) {
            // Both curves, each with a point of its own between the ends.
            OpacityLIST* list = CreateOpacityLIST("mapping");
            if (!list)
                return;
            InsertPoint(&list->H, 0.25, 0.75);
            InsertPoint(&list->V, 0.5, 0.125);
            // Differs from 1, the value LoadList takes when the key is missing.
            list->Statx = 2;
            (void)SaveOpacityMappingFile(list, path); // a file not written fails the cross
            FreeOpacityLIST(list);
        }};
}
