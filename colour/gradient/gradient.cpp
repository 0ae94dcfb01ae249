/*
 * Keeps a ramp as two lists of points, one of colours and one of alphas, and samples it into pixel
 * rows. Adding, deleting and mirroring build a changed copy of a list and hand it to SetPoints,
 * which holds the size limit; adding and deleting then move the selection, mCurrent with mTypeC.
 * Sampling first copies the pens into the points that follow them, then finds the segment around
 * each position and blends inside it, by way of the segment's mid point.
 */
#include "colour/gradient/gradient.h"

#include "colour/gradient/gradienthooks.h"
#include "core/limits.h"

#include <algorithm>

namespace {

// The two parts of a segment split at its mid fraction m.
void MidParts(double m, double& a, double& b)
{
    // Half divides by both parts, so a mid fraction at either end is moved in by 0.001 to keep
    // each part longer than zero.
    if (m == 0.0) {
        a = 0.001;
        b = 0.999;
    } else if (m == 1.0) {
        a = 0.999;
        b = 1.0 - 0.999;
    } else {
        a = m;
        b = 1.0 - m;
    }
}

// Which half of the segment [l, r] holds t, and where in it: 0 the left half at
// fraction f, 1 the right half at fraction f, 2 exactly the mid point.
int Half(double l, double r, double mid, double t, double& f)
{
    double a, b;
    MidParts(mid, a, b);
    const double span = r - l;
    const double A = a * span;
    const double B = b * span;
    // With l = 0, r = 1 and mid = 0.25 the parts are 0.25 and 0.75: t = 0.1 is in the left one at
    // f = 0.4, t = 0.625 in the right one at f = 0.5.
    if (l + A > t) {
        f = (t - l) / A;
        return 0;
    }
    if (t > r - B) {
        f = 1.0 - (r - t) / B;
        return 1;
    }
    f = 0.0;
    return 2;
}

unsigned Mix(unsigned x, unsigned y, double f)
{
    return static_cast<unsigned>(double(x) * (1.0 - f) + double(y) * f);
}

} // namespace

cGradient::cGradient() = default;

cGradient* cGradient::Clone() const
{
    return new cGradient(*this);
}

bool cGradient::SetPoints(cArray<GradientColorPoint> const& colours, cArray<GradientAlphaPoint> const& alphas)
{
    // Both counts are checked before either list is touched, so a refusal cannot leave one of them
    // changed. Callers pass a member list back for the one they keep, and the address tests skip
    // it. The order of the points is not checked here.
    if (colours.Count() > nLimits::kGradientPoints || alphas.Count() > nLimits::kGradientPoints)
        return false;
    if (&colours != &mPointC)
        mPointC = colours;
    if (&alphas != &mPointA)
        mPointA = alphas;
    return true;
}

void cGradient::SetToDefault()
{
    mCurrent = mTypeC = mNoise = mDither = 0;
    cArray<GradientColorPoint> colours;
    colours.Append({0.0, 0.5, ePointAPen, nGradientHooks::APen()});
    colours.Append({1.0, 0.5, ePointBPen, nGradientHooks::BPen()});
    cArray<GradientAlphaPoint> alphas;
    alphas.Append({0.0, 0.5, 255});
    alphas.Append({1.0, 0.5, 255});
    (void)SetPoints(colours, alphas); // two points: within the bound
}

void cGradient::AddColorPoint(double pos, Pixel color)
{
    for (int i = 0; i < mPointC.Count(); ++i) {
        GradientColorPoint& p = mPointC[i];
        if (p.Pos < pos)
            continue;
        if (p.Pos == pos) {
            p.MPos = 0.5;
            p.Type = ePointUser;
            p.Color = color;
        } else {
            // p must not be used after SetPoints, which replaces the list it refers into. The left
            // neighbour keeps its MPos, which now applies to the shorter segment up to the new
            // point. With points at 0 and 1, position 0.4 goes in at index 1.
            cArray<GradientColorPoint> colours = mPointC;
            colours.Insert(i, GradientColorPoint{pos, 0.5, ePointUser, color});
            if (!SetPoints(colours, mPointA))
                return;
        }
        mCurrent = i;
        mTypeC = 0;
        return;
    }
}

void cGradient::AddAlphaPoint(double pos, int alpha)
{
    for (int i = 0; i < mPointA.Count(); ++i) {
        GradientAlphaPoint& p = mPointA[i];
        if (p.Pos < pos)
            continue;
        if (p.Pos == pos) {
            p.MPos = 0.5;
            p.Alpha = alpha;
        } else {
            cArray<GradientAlphaPoint> alphas = mPointA;
            alphas.Insert(i, GradientAlphaPoint{pos, 0.5, alpha});
            if (!SetPoints(mPointC, alphas))
                return;
        }
        mCurrent = i;
        mTypeC = 1;
        return;
    }
}

void cGradient::DeleteCurrentColorPoint()
{
    // The two end points cannot be deleted, so the index stepped back below stays at 0 or above.
    if (mTypeC != 0 || mCurrent <= 0 || mCurrent >= mPointC.Count() - 1)
        return;
    cArray<GradientColorPoint> colours = mPointC;
    colours.Remove(mCurrent);
    (void)SetPoints(colours, mPointA); // one point fewer: within the bound
    --mCurrent;
}

void cGradient::DeleteCurrentAlphaPoint()
{
    if (mTypeC != 1 || mCurrent <= 0 || mCurrent >= mPointA.Count() - 1)
        return;
    cArray<GradientAlphaPoint> alphas = mPointA;
    alphas.Remove(mCurrent);
    (void)SetPoints(mPointC, alphas); // one point fewer: within the bound
    --mCurrent;
}

bool cGradient::CurrentIsValid() const
{
    if (mCurrent < 0)
        return false;
    // A mid point belongs to the segment that starts at its index; the last point starts none, so
    // the bound is one less.
    switch (mTypeC) {
    case 0: return mCurrent < mPointC.Count();
    case 1: return mCurrent < mPointA.Count();
    case 2: return mCurrent < mPointC.Count() - 1;
    case 3: return mCurrent < mPointA.Count() - 1;
    default: return false;
    }
}

void cGradient::UpdateABColors() const
{
    const int n = mPointC.Count();
    if (n == 0)
        return;
    const Pixel a = nGradientHooks::APen();
    const Pixel b = nGradientHooks::BPen();
    for (int i = 0; i < n; ++i) {
        GradientColorPoint& p = mPointC[i];
        if (p.Type == ePointAPen)
            p.Color = a;
        else if (p.Type == ePointBPen)
            p.Color = b;
    }
}

Pixel cGradient::InterpolateColor(int i, double t) const
{
    const GradientColorPoint& L = mPointC[i - 1];
    const GradientColorPoint& R = mPointC[i];
    // These two returns leave only a t strictly between the points, so Half gets no segment of
    // zero length. They hand out the stored pixel as it is, while blended colours get alpha 255.
    if (L.Pos >= t)
        return L.Color;
    if (t >= R.Pos)
        return R.Color;
    const unsigned mr = (nPixel::Red(L.Color) + nPixel::Red(R.Color)) >> 1;
    const unsigned mg = (nPixel::Green(L.Color) + nPixel::Green(R.Color)) >> 1;
    const unsigned mb = (nPixel::Blue(L.Color) + nPixel::Blue(R.Color)) >> 1;
    double f;
    switch (Half(L.Pos, R.Pos, L.MPos, t, f)) {
    case 0:
        return nPixel::Make(255, Mix(nPixel::Red(L.Color), mr, f), Mix(nPixel::Green(L.Color), mg, f),
                            Mix(nPixel::Blue(L.Color), mb, f));
    case 1:
        return nPixel::Make(255, Mix(mr, nPixel::Red(R.Color), f), Mix(mg, nPixel::Green(R.Color), f),
                            Mix(mb, nPixel::Blue(R.Color), f));
    default:
        return nPixel::Make(255, mr, mg, mb);
    }
}

int cGradient::InterpolateAlpha(int i, double t) const
{
    const GradientAlphaPoint& L = mPointA[i - 1];
    const GradientAlphaPoint& R = mPointA[i];
    if (L.Pos >= t)
        return L.Alpha;
    if (t >= R.Pos)
        return R.Alpha;
    const int m = (L.Alpha + R.Alpha) / 2;
    double f;
    switch (Half(L.Pos, R.Pos, L.MPos, t, f)) {
    case 0: return static_cast<int>(L.Alpha * (1.0 - f) + m * f);
    case 1: return static_cast<int>(m * (1.0 - f) + R.Alpha * f);
    default: return m;
    }
}

void cGradient::SampleGradients(Pixel* colorRow, Pixel* fullRow, int n) const
{
    UpdateABColors();
    if (n < 1)
        return;
    const double step = 1.0 / double(n - 1);
    const int nc = mPointC.Count();
    const int na = mPointA.Count();
    // A list without points (a damaged file) samples as a new point's value:
    // colour transparent black, alpha 0.
    if (colorRow && nc == 0)
        std::fill(colorRow, colorRow + n, Pixel(0));
    if (fullRow && na == 0)
        std::fill(fullRow, fullRow + n, Pixel(0));
    double t = 0.0;
    for (int k = 0; k < n; ++k, t += step) {
        Pixel color = 0;
        if (nc > 0) {
            int j = 0;
            // j becomes the first point beyond t, the right end of the segment. With points at 0,
            // 0.5 and 1 and t = 0.5 it is 2, and InterpolateColor returns the colour of point 1.
            // Outside the points, the nearest end point's colour holds.
            while (j < nc && !(mPointC[j].Pos > t))
                ++j;
            if (j == nc)
                color = mPointC[nc - 1].Color;
            else if (j == 0)
                color = mPointC[0].Color;
            else
                color = InterpolateColor(j, t);
            if (colorRow)
                colorRow[k] = color;
        }
        if (fullRow && na > 0) {
            int j = 0;
            while (j < na && !(mPointA[j].Pos > t))
                ++j;
            int a;
            if (j == na)
                a = mPointA[na - 1].Alpha;
            else if (j == 0)
                a = mPointA[0].Alpha;
            else
                a = InterpolateAlpha(j, t);
            // Alphas read from files are unchecked; the row holds bytes.
            const unsigned ua = static_cast<unsigned>(a < 0 ? 0 : a > 255 ? 255 : a);
            // Red 255 at alpha 128 is stored as 128. Without colour points color is still 0 here,
            // so the row holds black at the sampled alpha.
            fullRow[k] = nPixel::Make(ua, div255(nPixel::Red(color) * ua), div255(nPixel::Green(color) * ua),
                                      div255(nPixel::Blue(color) * ua));
        }
    }
}

void cGradient::Invert()
{
    const int nc = mPointC.Count();
    cArray<GradientColorPoint> c;
    c.Append(GradientColorPoint(), nc);
    for (int k = 0; k < nc; ++k) {
        const GradientColorPoint& old = mPointC[nc - 1 - k];
        // MPos is kept in the left point of a segment, so new segment k takes it, turned over,
        // from old point nc - 2 - k. Points at 0, 0.3 and 1 with MPos 0.2 in the first become 0,
        // 0.7 and 1 with 0.8 in the second. The last point starts no segment and gets 0.
        const double mid = k < nc - 1 ? 1.0 - mPointC[nc - 2 - k].MPos : 0.0;
        c[k] = {1.0 - old.Pos, mid, old.Type, old.Color};
    }
    const int na = mPointA.Count();
    cArray<GradientAlphaPoint> a;
    a.Append(GradientAlphaPoint(), na);
    for (int k = 0; k < na; ++k) {
        const GradientAlphaPoint& old = mPointA[na - 1 - k];
        const double mid = k < na - 1 ? 1.0 - mPointA[na - 2 - k].MPos : 0.0;
        a[k] = {1.0 - old.Pos, mid, old.Alpha};
    }
    (void)SetPoints(c, a); // as many points as it held: within the bound
}

cArrayPtr<cGradient>& cGradient::Gradients()
{
    // Built on the first call; later calls return the same list.
    static cArrayPtr<cGradient> list;
    return list;
}
