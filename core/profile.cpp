/*
 * Edits a curve held as points in ascending x, draws it into integer lookup tables and converts it
 * to and from text. Editing methods change the point list and drop the cached table; Evaluate
 * builds that table again on its next call. Build mirrors x, scales the points and fills the table
 * according to the mode: the linear and smooth modes go through DrawInLut piece by piece, the
 * polynomial mode computes each entry directly. Code that changes points or mode must call
 * EmptyTable, or Evaluate goes on answering from the old curve.
 */
#include "core/profile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kEvaluateScale = 1000;
constexpr int kEvaluateMaximum = 65535;
// A power of two, so dividing a table value by it is exact in float.
constexpr int kFloatMaximum = 16384;

// A table index from a double: within -1 .. INT_MAX - 1 (not a number gives -1).
int ToIndex(double v)
{
    if (!(v > -1.0))
        return -1;
    if (v >= double(INT_MAX - 1))
        return INT_MAX - 1;
    // The cast truncates toward zero, so -0.5 gives 0 and not -1.
    return int(v);
}

// trunc(v) limited first to maximum, then to 0; not a number gives 0.
int LimitValue(double v, int maximum)
{
    if (v != v)
        return 0;
    if (v > double(maximum))
        v = double(maximum);
    if (v < 0.0)
        v = 0.0;
    return int(v);
}

// "%g" in the C locale.
void AppendNumber(std::string& out, double v)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    out.append(buffer, result.ptr);
}

void AppendNumber(std::string& out, int v)
{
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

cWString FromAscii(std::string const& text)
{
    return cWString(text.c_str(), cWString::eUTF8);
}

// Only the inner points are listed. The two end points come from SetDefault, and firstY and lastY
// replace their heights.
struct cPreset {
    cProfile::eProfileMode mode;
    double firstY;
    double lastY;
    int count;
    cPoint2D inner[9];
};

const cPreset kPresets[11] = {
    {cProfile::eLinear, 1.0, 0.0, 0, {}},
    {cProfile::eLinear, 0.0, 0.0, 4, {{0.1, 1.0}, {0.2, 0.0}, {0.8, 0.0}, {0.9, 1.0}}},
    {cProfile::eLinear,
     0.0,
     0.0,
     9,
     {{0.1, 1.0}, {0.2, 0.0}, {0.3, 1.0}, {0.4, 0.0}, {0.5, 1.0}, {0.6, 0.0}, {0.7, 1.0}, {0.8, 0.0}, {0.9, 1.0}}},
    {cProfile::eLinear, 0.0, 1.0, 6, {{0.25, 1.0}, {0.26, 0.0}, {0.5, 1.0}, {0.51, 0.0}, {0.75, 1.0}, {0.76, 0.0}}},
    {cProfile::eLinear, 0.0, 0.0, 3, {{0.25, 1.0}, {0.5, 0.0}, {0.75, 1.0}}},
    {cProfile::eSmooth, 0.0, 0.0, 1, {{0.5, 1.0}}},
    {cProfile::eSmooth, 0.0, 0.0, 5, {{0.2, 0.25}, {0.3, 0.75}, {0.5, 1.0}, {0.7, 0.75}, {0.8, 0.25}}},
    {cProfile::eLinear, 0.0, 0.0, 1, {{0.5, 1.0}}},
    {cProfile::eSmooth, 0.0, 1.0, 2, {{0.25, 0.2}, {0.75, 0.8}}},
    {cProfile::eLinear, 0.0, 1.0, 0, {}},
    {cProfile::eLinear, 1.0, 1.0, 0, {}},
};

} // namespace

// --- Construction ----------------------------------------------------------------

cProfile::cProfile(int preset) : mName(L"Preset"), mMode(eLinear), mCurrent(0)
{
    SetDefault();
    if (preset < 1 || preset > 11)
        return;
    const cPreset& p = kPresets[preset - 1];
    for (int i = 0; i < p.count; ++i)
        InsertPoint(p.inner[i].x, p.inner[i].y);
    // The end heights, the mode and the current index are set after the insertions, because
    // InsertPoint makes each new point current.
    mPoints[0].y = p.firstY;
    mPoints[mPoints.Count() - 1].y = p.lastY;
    mMode = p.mode;
    mCurrent = 0;
}

cProfile::cProfile(cWString const& name) : mName(name), mMode(eLinear), mCurrent(0)
{
    SetDefault();
}

cProfile& cProfile::operator=(cProfile const& other)
{
    if (this == &other)
        return *this;
    EmptyTable();
    mName = other.mName;
    mMode = other.mMode;
    mCurrent = other.mCurrent;
    mPoints = other.mPoints;
    return *this;
}

// The constructor already supplies both end points, so only the points between them are inserted
// and the end heights are copied afterwards. The mode and current index come last, since
// InsertPoints moves the current index. The caller owns the returned object.
cProfile* cProfile::Clone() const
{
    cProfile* copy = new cProfile(mName);
    const int n = mPoints.Count();
    if (n > 2)
        copy->InsertPoints(mPoints.Items() + 1, n - 2);
    if (n > 0) {
        copy->mPoints[0].y = mPoints[0].y;
        copy->mPoints[copy->mPoints.Count() - 1].y = mPoints[n - 1].y;
    }
    copy->mMode = mMode;
    copy->mCurrent = mCurrent;
    return copy;
}

// Does not drop the cached table: Reset and FromString call EmptyTable before it, and in a
// constructor the table is still empty.
void cProfile::SetDefault()
{
    mPoints = cArray<cPoint2D>();
    mPoints.Append(cPoint2D(0.0, 0.0));
    mPoints.Append(cPoint2D(1.0, 1.0));
    mMode = eLinear;
    mCurrent = 0;
}

void cProfile::Reset()
{
    EmptyTable();
    SetDefault();
}

cProfile::eProfileMode cProfile::ModeFromNumber(int n)
{
    if (n == eSmooth || n == eLinear || n == ePolynomial)
        return eProfileMode(n);
    return eLinear;
}

// Const because only the mutable cache changes. An empty mTable is the sign by which Evaluate
// knows that it must build again.
void cProfile::EmptyTable() const
{
    if (mTable.Capacity() != 0)
        mTable = cArray<unsigned short>();
}

void cProfile::BringCurrentIntoRange()
{
    // The upper limit is applied first, so an empty list, where last is -1, still ends at 0.
    const int last = mPoints.Count() - 1;
    if (mCurrent > last)
        mCurrent = last;
    if (mCurrent < 0)
        mCurrent = 0;
}

// --- Editing -------------------------------------------------------------------------

void cProfile::Mode(eProfileMode mode)
{
    EmptyTable();
    mMode = mode;
}

void cProfile::Point(int index, cPoint2D const& point)
{
    EmptyTable();
    if (index >= 0 && index < mPoints.Count())
        mPoints[index] = point;
}

void cProfile::InsertPoint(double x, double y)
{
    EmptyTable();
    const int n = mPoints.Count();
    if (n == 0) {
        mPoints.Append(cPoint2D(0.0, 0.0));
        mPoints.Append(cPoint2D(1.0, 1.0));
        return;
    }
    int index = 0;
    // Equal x counts as not greater, so a new point goes after its equals: 0.5 put into 0, 0.5, 1
    // gets index 2. An x that is not a number passes every point and is dropped at the end check.
    if (!(x < mPoints[0].x)) {
        index = 0;
        while (index < n && !(mPoints[index].x > x))
            ++index;
        if (index == n)
            return;
    }
    mPoints.Insert(index, cPoint2D(x, y));
    mCurrent = index;
}

void cProfile::InsertPoints(cPoint2D const* points, int count)
{
    if (count <= 0)
        return;
    EmptyTable();
    // On an empty curve the first point is used up in creating the two default points, just as a
    // single InsertPoint would do.
    if (mPoints.Count() == 0) {
        InsertPoint(points->x, points->y);
        ++points;
        --count;
    }
    // Each point goes after every point of no greater x; one with no point of
    // greater x (the last point's x or beyond, or not a number) is left out. The
    // last point stays the greatest, so the order is that of a stable sort.
    const double end = mPoints[mPoints.Count() - 1].x;
    std::vector<cPoint2D> all(mPoints.Items(), mPoints.Items() + mPoints.Count());
    std::size_t added = all.size();
    for (int i = 0; i < count; ++i) {
        if (points[i].x < end) {
            // Overwritten for each accepted point, so after the loop it holds the position in all
            // of the last one added.
            added = all.size();
            all.push_back(points[i]);
        }
    }
    if (added == all.size())
        return;
    // Indexes are sorted instead of the points, so the last added point can be recognised by its
    // index after the sort and made current.
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto const byX = [&all](std::size_t a, std::size_t b) { return all[a].x < all[b].x; };
    if (!std::is_sorted(order.begin(), order.end(), byX))
        std::stable_sort(order.begin(), order.end(), byX);
    mPoints = cArray<cPoint2D>();
    mPoints.Append(cPoint2D(), int(all.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        mPoints[int(i)] = all[order[i]];
        if (order[i] == added)
            mCurrent = int(i);
    }
}

void cProfile::DeleteCurrentPoint()
{
    EmptyTable();
    if (mCurrent > 0 && mCurrent < mPoints.Count() - 1) {
        mPoints.Remove(mCurrent);
        // The left neighbour becomes current; the test above guarantees that the index stays at 0
        // or more.
        --mCurrent;
    }
}

void cProfile::FlipX()
{
    EmptyTable();
    const int n = mPoints.Count();
    for (int i = 0; i < n; ++i)
        mPoints[i].x = 1.0 - mPoints[i].x;
    // Ascending x; values that are not numbers go last, so the order stays strict.
    std::stable_sort(mPoints.Items(), mPoints.Items() + n, [](cPoint2D const& a, cPoint2D const& b) {
        return !std::isnan(a.x) && (std::isnan(b.x) || a.x < b.x);
    });
}

void cProfile::FlipY()
{
    EmptyTable();
    const int n = mPoints.Count();
    for (int i = 0; i < n; ++i)
        mPoints[i].y = 1.0 - mPoints[i].y;
}

// --- Tables ----------------------------------------------------------------------------

void DrawInLut(double x0, double y0, double x1, double y1, void* target)
{
    const cProfileLutTarget& t = *static_cast<const cProfileLutTarget*>(target);
    if (std::isnan(x0) || std::isnan(x1))
        return;
    double xa = x0, ya = y0, xb = x1, yb = y1;
    // Build mirrors x, so ascending points arrive here with descending table positions; swapping
    // the ends lets the loop below run upward.
    if (xb < xa) {
        xa = x1;
        ya = y1;
        xb = x0;
        yb = y0;
    }
    // Indexes are kept within -1 .. last + 1: entries beyond are never written, and
    // two ends beyond the same side stay equal.
    const double lowest = -1.0;
    const double highest = double(t.last) + 1.0;
    const int ia = int(std::clamp(std::floor(xa), lowest, highest));
    const int ib = int(std::clamp(std::floor(xb), lowest, highest));
    // Both ends fall into one entry, which takes the mean of the two heights. This also keeps a
    // vertical piece away from the division by xb - xa below.
    if (ia == ib) {
        if (ib >= 0 && ib <= t.last)
            t.table[ib] = static_cast<unsigned short>(LimitValue(std::trunc((ya + yb) * 0.5), t.maximum));
        return;
    }
    const int from = std::max(ia, 0);
    const int to = std::min(ib, t.last);
    // Both end entries are written, so neighbouring pieces share one and the later piece wins. For
    // the line (0, 0) - (1, 1) with scale 4 and maximum 100, the ends are (0, 100) and (4, 0), and
    // entry 1 gets 1 * -100 / 4 + 100 = 75.
    for (int i = from; i <= to; ++i) {
        const double v = (double(i) - xa) * (yb - ya) / (xb - xa) + ya;
        t.table[i] = static_cast<unsigned short>(LimitValue(v, t.maximum));
    }
}

void cProfile::Build(unsigned short* table, double scale, int maximum) const
{
    const int n = mPoints.Count();
    if (n < 2 || !table)
        return;
    // The table must have room for ceil(scale) + 1 entries, as last itself is written: scale 1000
    // needs 1001.
    cProfileLutTarget target = {table, ToIndex(std::ceil(scale)), maximum};
    if (target.last < 0)
        return;
    const double m = double(maximum);
    std::vector<double> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = (1.0 - mPoints[i].x) * scale;
        ys[i] = m * mPoints[i].y;
    }

    // Two points give a straight line in every mode, so the code below can count on at least
    // three.
    if (mMode == eLinear || n == 2) {
        for (int k = 0; k + 1 < n; ++k)
            DrawInLut(std::trunc(xs[k]), std::trunc(ys[k]), std::trunc(xs[k + 1]), std::trunc(ys[k + 1]), &target);
        return;
    }

    if (mMode == eSmooth) {
        for (int k = 0; k + 1 < n; ++k) {
            const double x0 = xs[k], y0 = ys[k], x1 = xs[k + 1], y1 = ys[k + 1];
            // A distance of 0 marks a missing neighbour, which makes the slope at that end of the
            // curve 0 and avoids a division by zero.
            const double dprev = k > 0 ? std::fabs(xs[k - 1] - x0) : 0.0;
            const double d = std::fabs(x1 - x0);
            const double dnext = k + 2 < n ? std::fabs(x1 - xs[k + 2]) : 0.0;
            // The slope at a point is that of the line through its two neighbours, multiplied by
            // this piece's width because t runs from 0 to 1. With spacings of 100 and heights 0,
            // 50, 100, m0 is 100 * 100 / 200 = 50. The next piece uses the same line, so the two
            // join without a corner.
            const double m0 = dprev != 0.0 ? (y1 - ys[k - 1]) * d / (dprev + d) : 0.0;
            const double m1 = dnext != 0.0 ? (ys[k + 2] - y0) * d / (dnext + d) : 0.0;
            // With these coefficients the cubic gives y0 at t = 0 and y1 at t = 1, with the slopes
            // m0 and m1 there.
            const double a = 2.0 * y0 - 2.0 * y1 + m0 + m1;
            const double b = 3.0 * y1 - 3.0 * y0 - 2.0 * m0 - m1;
            auto yAt = [&](double t) { return a * t * t * t + b * t * t + m0 * t + y0; };
            auto xAt = [&](double t) { return x0 + (x1 - x0) * t; };

            double px = xAt(0.0);
            double py = yAt(0.0);
            DrawInLut(x0, y0, px, py, &target);
            double t = 0.0;
            // Forty-nine steps of 0.02 reach about t = 0.98. The last stretch is drawn to the
            // point itself, so rounding in t cannot miss it.
            for (int s = 0; s < 49; ++s) {
                t += 0.02;
                const double qx = xAt(t);
                const double qy = yAt(t);
                DrawInLut(px, py, qx, qy, &target);
                px = qx;
                py = qy;
            }
            DrawInLut(px, py, x1, y1, &target);
        }
        return;
    }

    if (mMode == ePolynomial) {
        // Newton's divided differences of 1 - y over x.
        std::vector<double> c(n);
        for (int i = 0; i < n; ++i)
            c[i] = 1.0 - mPoints[i].y;
        // Works in place from the end down, so c[i - 1] still holds the previous order when c[i]
        // needs it. Points (0, 0), (0.5, 1), (1, 0) start as 1, 0, 1, become 1, -2, 2 and end as
        // 1, -2, 4.
        for (int j = 1; j < n; ++j) {
            for (int i = n - 1; i >= j; --i)
                c[i] = (c[i] - c[i - 1]) / (mPoints[i].x - mPoints[i - j].x);
        }
        for (int j = 0; j <= target.last; ++j) {
            const double x = 1.0 - double(j) / scale;
            // Horner evaluation of the Newton form; the 1 - p below undoes the 1 - y taken at the
            // start.
            double p = c[n - 1];
            for (int i = n - 2; i >= 0; --i)
                p = p * (x - mPoints[i].x) + c[i];
            table[j] = static_cast<unsigned short>(LimitValue((1.0 - p) * m, maximum));
        }
    }
}

void cProfile::BuildLUT(unsigned short* table, double scale) const
{
    Build(table, scale, 65535);
}

void cProfile::BuildLUT(float* table, double scale) const
{
    const int last = ToIndex(std::ceil(scale));
    if (last < 0 || !table)
        return;
    // Filled with zeros because Build leaves entries outside the curve untouched; those come out
    // as 0.
    std::vector<unsigned short> values(std::size_t(last) + 8, 0);
    Build(values.data(), scale, kFloatMaximum);
    for (int j = 0; j <= last; ++j)
        table[j] = float(values[j]) / float(kFloatMaximum);
}

double cProfile::Evaluate(double t) const
{
    if (mTable.Count() == 0) {
        // Build writes entries 0 to 1000; the extra one keeps e[i + 1] inside the table. Although
        // const, the first call after an edit fills the cache.
        mTable.Append(0, kEvaluateScale + 2);
        Build(mTable.Items(), double(kEvaluateScale), kEvaluateMaximum);
    }
    const unsigned short* e = mTable.Items();
    if (!(t > 0.0)) // t <= 0, or not a number
        return double(e[0]) / double(kEvaluateMaximum);
    if (t >= 1.0)
        return double(e[kEvaluateScale]) / double(kEvaluateMaximum);
    // Interpolates between neighbouring entries: t = 0.2504 gives 250.4, thus 0.6 of entry 250
    // plus 0.4 of entry 251.
    const double scaled = double(kEvaluateScale) * t;
    const int i = int(scaled);
    const double f = scaled - double(i);
    return (double(e[i]) * (1.0 - f) + double(e[i + 1]) * f) / double(kEvaluateMaximum);
}

// --- Text ------------------------------------------------------------------------------

cWString cProfile::ToString() const
{
    // The default curve gives "2 0 1 0 0 1 1 " with a closing blank. Coordinates keep six
    // significant digits, so finer detail is lost in the text.
    std::string text;
    const int n = mPoints.Count();
    AppendNumber(text, n);
    text += ' ';
    AppendNumber(text, mCurrent);
    text += ' ';
    AppendNumber(text, int(mMode));
    text += ' ';
    for (int i = 0; i < n; ++i) {
        AppendNumber(text, mPoints[i].x);
        text += ' ';
        AppendNumber(text, mPoints[i].y);
        text += ' ';
    }
    return FromAscii(text);
}

void cProfile::FromString(cWString const& text)
{
    EmptyTable();
    cArray<cWString> tokens;
    Split(tokens, text, cWString(L" "));
    const int count = tokens.Count();
    // Without the three leading numbers the points, mode and current index stay as they were.
    if (count < 3)
        return;
    SetDefault();
    const int n = tokens[0].ToInt();
    const int saved = tokens[1].ToInt();
    mMode = ModeFromNumber(tokens[2].ToInt());
    mCurrent = saved;
    if (n > 0) {
        if (count < 5) {
            mCurrent = 0;
            return;
        }
        // Point i has its x in token 3 + 2i and its y in token 4 + 2i. The first x is not read, as
        // that point stays at 0.
        mPoints[0].y = tokens[4].ToDouble();
        // Each point needs its y token, so reading stops within the text.
        std::vector<cPoint2D> inner;
        for (int i = 1; i < n; ++i) {
            // Computed in long long, so a huge count in the text cannot overflow. Text that ends
            // early keeps the inner points read so far and the default last point.
            const long long yToken = 4 + 2LL * i;
            if (yToken >= count) {
                InsertPoints(inner.data(), int(inner.size()));
                mCurrent = 0;
                return;
            }
            const double y = tokens[int(yToken)].ToDouble();
            if (i == n - 1) {
                InsertPoints(inner.data(), int(inner.size()));
                inner.clear();
                mPoints[mPoints.Count() - 1] = cPoint2D(1.0, y);
            } else {
                // Inner points lie strictly inside; others are damage and skipped.
                const double x = tokens[int(yToken) - 1].ToDouble();
                if (x > 0.0 && x < 1.0)
                    inner.push_back(cPoint2D(x, y));
            }
        }
        // InsertPoints has moved the current index, so the saved one is put back; it may exceed
        // the list when points were skipped, hence the range check that follows.
        mCurrent = saved;
    }
    BringCurrentIntoRange();
}
