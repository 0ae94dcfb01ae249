/*
 * Keeps a few rectangles that never touch one another: Add cuts a new one to the bounds and unites
 * it with a pending one it touches, and Merge then restores that rule.
 */
#include "platform/dirtyrects.h"

#include <algorithm>

namespace {

bool Touch(DirtyRect const& a, DirtyRect const& b)
{
    // Edges that only meet count too: [0, 10) and [10, 20) become [0, 20).
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

void Unite(DirtyRect& a, DirtyRect const& b)
{
    a.x0 = std::min(a.x0, b.x0);
    a.y0 = std::min(a.y0, b.y0);
    a.x1 = std::max(a.x1, b.x1);
    a.y1 = std::max(a.y1, b.y1);
}

} // namespace

void cDirtyRects::SetBounds(int width, int height)
{
    mWidth = std::max(width, 0);
    mHeight = std::max(height, 0);
    mCount = 0;
}

void cDirtyRects::Add(int x0, int y0, int x1, int y1)
{
    DirtyRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, mWidth), std::min(y1, mHeight)};
    if (r.x0 >= r.x1 || r.y0 >= r.y1)
        return;
    for (int i = 0; i < mCount; ++i) {
        if (Touch(mRects[i], r)) {
            Unite(mRects[i], r);
            Merge(i);
            return;
        }
    }
    if (mCount == kMaxRects) {
        for (int i = 1; i < mCount; ++i)
            Unite(mRects[0], mRects[i]);
        Unite(mRects[0], r);
        mCount = 1;
        return;
    }
    mRects[mCount++] = r;
}

// Rectangle i grew: fold in every other one it now touches, until none does.
void cDirtyRects::Merge(int i)
{
    bool merged = true;
    while (merged) {
        merged = false;
        for (int j = 0; j < mCount; ++j) {
            if (j != i && Touch(mRects[i], mRects[j])) {
                Unite(mRects[i], mRects[j]);
                // The last rectangle fills the gap. With three pending and i = 2, j = 0, rectangle
                // 2 itself moves to 0, so i must follow. The scan then restarts, since the larger
                // rectangle may touch ones already passed.
                mRects[j] = mRects[--mCount];
                if (i == mCount)
                    i = j;
                merged = true;
                break;
            }
        }
    }
}
