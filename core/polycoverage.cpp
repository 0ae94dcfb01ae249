/*
 * Turns closed outlines into coverage per pixel by the even-odd rule. Begin, Point and End feed
 * edges to AddLine, which walks each edge by sub-scanlines and has AddPoint store the crossings in
 * one list per sub-row, sorted by x. ScanLine pairs the crossings of a row's sub-rows and adds up
 * the widths between them. Outlines gather in the same lists until Clear, which keeps the nodes
 * for reuse; the destructor frees them.
 */
#include "core/polycoverage.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

namespace nDrawing {

namespace {

constexpr int kNodesPerBlock = 1024;
constexpr int kDefaultSubRows = 32;

// Sub-scanline of a coordinate already scaled by the sub-rows: truncated
// toward zero, kept far inside the int range so that differences of two
// sub-rows cannot overflow (non-finite values land on the limits).
int ToSubRow(float v)
{
    constexpr float kLimit = 1.0e9f;
    if (!(v > -kLimit))
        return -1000000000;
    if (v > kLimit)
        return 1000000000;
    return static_cast<int>(v);
}

} // namespace

cPolygon::cPolygon(int height, int subRows)
    : mHeight(height), mSubRows(subRows < 1 ? kDefaultSubRows : subRows)
{
    // One pixel row more than the height, for edges that end on the lower border: height 10 with
    // 32 sub-rows gives 352 lists.
    const long long lists = (static_cast<long long>(height) + 1) * mSubRows;
    if (lists > 0 && lists <= INT_MAX) {
        mSubRowTable.Append(nullptr, static_cast<int>(lists));
        mSubRowTails.Append(nullptr, static_cast<int>(lists));
    }
}

cPolygon::~cPolygon()
{
    for (int i = 0; i < mNodeBlocks.Count(); ++i)
        delete[] static_cast<cNode*>(mNodeBlocks[i]);
}

void cPolygon::Begin()
{
    mBegin = true;
}

void cPolygon::Point(float x, float y)
{
    if (mBegin) {
        mFirstX = mLastX = x;
        mFirstY = mLastY = y;
        mBegin = false;
        // Stores no crossing: the zero-length line only sets mNewOutline, so that the first edge
        // to change sub-row fixes the starting direction.
        AddLine(x, y, x, y, kLineFirst);
    } else {
        AddLine(mLastX, mLastY, x, y, kLineContinue);
        mLastX = x;
        mLastY = y;
    }
}

void cPolygon::End()
{
    AddLine(mLastX, mLastY, mFirstX, mFirstY, kLineClose);
}

void cPolygon::AddLine(float x0, float y0, float x1, float y1, eLineMode mode)
{
    if (mode == kLineContinue && x0 == x1 && y0 == y1)
        return;

    const float s = static_cast<float>(mSubRows);
    // The small lift keeps a product just under a whole sub-row from dropping to the one before:
    // 2.999995 counts as 3.
    const int r0 = ToSubRow(y0 * s + 1e-5f);
    const int r1 = ToSubRow(y1 * s + 1e-5f);
    const int d = r0 < r1 ? 1 : (r0 > r1 ? -1 : 0);

    if (mode == kLineFirst)
        mNewOutline = 1;

    if (d == 0) {
        // Within one sub-scanline. A zero-length closing edge of an outline
        // that ends going the way it started keeps that sub-scanline even.
        if (mode == kLineClose && x0 == x1 && mCurDir == mFirstDir)
            AddPoint(x0, r0);
        return;
    }

    if (mNewOutline) {
        mLastSubRow = -1;
        mFirstDir = mCurDir = d;
        mNewOutline = 0;
    } else {
        // An edge going on the same way skips r0, which the edge before has stored; after a turn
        // r0 is stored again, so that a tip has two crossings. Sub-rows 0 to 5 to 9 store 5 once,
        // 0 to 5 to 2 store it twice.
        mLastSubRow = d == mCurDir ? r0 : -1;
        mCurDir = d;
    }

    float dx = (x1 - x0) / static_cast<float>(r1 - r0);
    // Makes dx the change per step along the edge: from x 9 on sub-row 6 to x 0 on sub-row 3, -9 /
    // -3 is 3 and becomes -3.
    if (d == -1)
        dx = -dx;

    long long k = std::llabs(static_cast<long long>(r1) - r0);
    // The outline's first edge has stored the sub-row where this one ends, so the walk stops a
    // step short.
    if (mode == kLineClose && d == mFirstDir)
        --k;

    // Only the sub-rows inside the table can store anything: walk those, and
    // reach the first of them without looping over a far-away vertex.
    const long long count = SubRowCount();
    // With 352 sub-rows, an edge going down from r0 = -10 starts at step 10, on sub-row 0, and
    // ends at step 361 or k, whichever is less.
    long long iFirst = d > 0 ? -static_cast<long long>(r0) : r0 - (count - 1);
    long long iLast = d > 0 ? count - 1 - r0 : r0;
    if (iFirst < 0)
        iFirst = 0;
    if (iLast > k)
        iLast = k;

    if (iFirst <= iLast) {
        float x = x0;
        constexpr long long kMaxStepped = 1 << 20;
        // Adding dx step by step gives x the same rounding as a walk from the vertex; past 1048576
        // steps one multiplication bounds the time.
        if (iFirst <= kMaxStepped) {
            for (long long i = 0; i < iFirst; ++i)
                x += dx;
        } else {
            x = x0 + static_cast<float>(iFirst) * dx;
        }
        if (iFirst > 0)
            mLastSubRow = static_cast<int>(r0 + (iFirst - 1) * d);
        int row = static_cast<int>(r0 + iFirst * d);
        for (long long i = iFirst; i <= iLast; ++i) {
            if (row != mLastSubRow)
                AddPoint(x, row);
            mLastSubRow = row;
            row += d;
            x += dx;
        }
    }
    if (k >= 0)
        mLastSubRow = static_cast<int>(r0 + k * d);
}

cPolygon::cNode* cPolygon::AllocPoint()
{
    if (!mFreeNodes) {
        cNode* block = new (std::nothrow) cNode[kNodesPerBlock];
        if (!block)
            return nullptr;
        mNodeBlocks.Append(block, 1);
        for (int i = 0; i < kNodesPerBlock; ++i) {
            block[i].next = mFreeNodes;
            mFreeNodes = &block[i];
        }
    }
    cNode* node = mFreeNodes;
    mFreeNodes = node->next;
    node->next = nullptr;
    node->prev = nullptr;
    return node;
}

void cPolygon::AddPoint(float x, int subRow)
{
    if (subRow < 0 || subRow >= SubRowCount())
        return;
    cNode* node = AllocPoint();
    if (!node)
        return;
    node->x = x;

    cNode* head = SubRowHead(subRow);
    if (!head) {
        mSubRowTable[subRow] = node;
        mSubRowTails[subRow] = node;
        return;
    }
    // Outlines tend to deliver a sub-scanline's crossings in x order, rising
    // or falling: the two ends are tried first, then the list is walked back
    // from its end. The crossing goes after the last one below x, so before
    // any crossing at an equal x.
    cNode* tail = static_cast<cNode*>(mSubRowTails[subRow]);
    if (x <= head->x) {
        node->next = head;
        head->prev = node;
        mSubRowTable[subRow] = node;
        return;
    }
    cNode* after = tail;
    while (after && !(after->x < x))
        after = after->prev;
    // Reached only when a NaN is involved: otherwise head->x < x ends the walk at the head.
    if (!after) {
        node->next = head;
        head->prev = node;
        mSubRowTable[subRow] = node;
        return;
    }
    node->prev = after;
    node->next = after->next;
    if (after->next)
        after->next->prev = node;
    else
        mSubRowTails[subRow] = node;
    after->next = node;
}

void cPolygon::Clear()
{
    const int count = SubRowCount();
    for (int i = 0; i < count; ++i) {
        cNode* node = SubRowHead(i);
        while (node) {
            // Read first, as the node's own link is about to join the free list.
            cNode* next = node->next;
            node->next = mFreeNodes;
            mFreeNodes = node;
            node = next;
        }
        mSubRowTable[i] = nullptr;
        mSubRowTails[i] = nullptr;
    }
}

// Adds row y's coverage for columns x0 to x0 + n - 1 to out. When the row is outside the table or
// has no crossings, it answers false and leaves out as it was, even with clear set.
bool cPolygon::ScanLine(int y, int x0, int n, double* out, bool clear) const
{
    const int s = mSubRows;
    if (s < 1)
        return false;
    const long long base = static_cast<long long>(y) * s;
    if (base < 0 || base + s > SubRowCount())
        return false;

    bool any = false;
    for (int k = 0; k < s && !any; ++k)
        any = SubRowHead(static_cast<int>(base + k)) != nullptr;
    if (!any)
        return false;

    const double w = static_cast<double>(1.0f / static_cast<float>(s));
    if (clear)
        for (int i = 0; i < n; ++i)
            out[i] = 0.0;

    // Crossings far outside the columns clip to the same cells as these.
    const double lo = -1.0;
    const double hi = static_cast<double>(n) + 1.0;
    const float fx0 = static_cast<float>(x0);

    for (int k = 0; k < s; ++k) {
        // Crossings pair up from the left, with the inside between the two of a pair; an odd last
        // one is passed over.
        for (const cNode* c = SubRowHead(static_cast<int>(base + k)); c && c->next; c = c->next->next) {
            double a = static_cast<double>(c->x - fx0);
            double b = static_cast<double>(c->next->x - fx0);
            if (!(a >= lo))
                a = lo;
            else if (a > hi)
                a = hi;
            if (!(b >= lo))
                b = lo;
            else if (b > hi)
                b = hi;
            long long ia = static_cast<long long>(std::floor(a));
            long long ib = static_cast<long long>(std::floor(b));

            // Ends inside a cell count by the part covered: a = 1.25 and b = 3.5 add 0.75 w to
            // cell 1 and 0.5 w to cell 3, and the loop below adds w to cell 2. With one sub-row,
            // touched cells count in full.
            if (s > 1) {
                if (ia == ib) {
                    if (ib >= 0 && ib < n)
                        out[ib] += (b - a) * w;
                    continue;
                }
                if (ia >= 0 && ia < n)
                    out[ia] += (1.0 - (a - static_cast<double>(ia))) * w;
                ++ia;
                if (ib < 0)
                    continue;
                if (ib < n)
                    out[ib] += (b - static_cast<double>(ib)) * w;
                --ib;
            }
            if (ib < 0 || ia >= n)
                continue;
            const long long from = ia > 0 ? ia : 0;
            const long long to = ib < n - 1 ? ib : n - 1;
            double* cell = out + from;
            const long long len = to - from + 1;
            for (long long j = 0; j < len; ++j)
                cell[j] += w;
        }
    }
    return true;
}

} // namespace nDrawing
