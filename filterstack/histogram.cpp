/*
 * Keeps the points of a levels mapping in order. Choosing a mode rewrites both sets of points,
 * while a single edit is clamped against its neighbours' present values, so the order of several
 * edits affects the result.
 */
#include "filterstack/histogram.h"

#include <algorithm>

namespace {

void Lay(int* points, int a, int b, int c, int d)
{
    points[0] = a;
    points[1] = b;
    points[2] = c;
    points[3] = d;
}

} // namespace

cHistogram::cHistogram() : mode(eThreePoints), mModeCopy(eThreePoints)
{
    Lay(src, 0, 128, 255, 255);
    Lay(dst, 0, 128, 255, 255);
}

void cHistogram::Mode(eHistogramMode m)
{
    // The mode is the count of points in use: any other value would index past them.
    if (!ValidMode(m))
        return;
    mode = m;
    mModeCopy = m;
    switch (m) {
    case eTwoPoints:
        Lay(src, 0, 255, 255, 255);
        break;
    case eThreePoints:
        Lay(src, 0, 128, 255, 255);
        break;
    case eFourPoints:
        Lay(src, 0, 85, 170, 255);
        break;
    }
    std::copy(src, src + 4, dst);
}

void cHistogram::SetPoint(int* points, int i, int v) const
{
    // The mode is a public field, so it is checked again before it bounds an index; a bad value
    // counts as three points.
    int const last = (ValidMode(mode) ? int(mode) : int(eThreePoints)) - 1;
    if (i < 0 || i > last)
        return;
    // With 0, 128, 255, setting point 1 to 300 gives 254, and setting point 0 to 200 gives 127.
    if (i == 0)
        points[0] = std::max(0, std::min(v, points[1] - 1));
    else if (i == last)
        points[i] = std::min(255, std::max(v, points[i - 1] + 1));
    else
        points[i] = std::min(points[i + 1] - 1, std::max(v, points[i - 1] + 1));
}

void cHistogram::PointSrc(int i, int v)
{
    SetPoint(src, i, v);
}

void cHistogram::PointDst(int i, int v)
{
    SetPoint(dst, i, v);
}
