/*
 * Draws a picture deformed through a lattice of nodes, each held once in source and once in
 * destination coordinates. A caller fills both grids, picks the tangent mode and calls Render,
 * which parks its arguments in members and goes through Apply to sort the cells and split the
 * destination rows into slices. Run walks the sorted cells for one slice, and RenderMT turns a
 * cell into a pair of patches whose handles come from Full. The slices read the same grids and
 * cell order, so neither these nor the tangent mode may change while a render runs.
 */
#include "filterstack/filters/warps/gridwarp.h"

#include "filterstack/filters/warps/gridpatch.h"
#include "raster/rgbablock.h"

#include <algorithm>

using nGridWarp::cSplineWrap;
using nGridWarp::cVec;

namespace nGridWarp {

bool Differ(cPoint3D const& a, cPoint3D const& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

// Gives a vector of the given length along the line between the two places; a negative length
// points back. The places must differ, since their distance is the divisor.
cPoint3D Scaled(cPoint3D const& from, cPoint3D const& to, double length)
{
    double const d = Distance(from, to);
    return cPoint3D((to.x - from.x) / d * length, (to.y - from.y) / d * length, (to.z - from.z) / d * length);
}

cVec Flat(cPoint3D const& p)
{
    return {p.x, p.y};
}

} // namespace nGridWarp

using nGridWarp::Differ;
using nGridWarp::Flat;
using nGridWarp::Scaled;

cPointGrid3D GetVector(cPoint3D const& left, cPoint3D const& right, cPoint3D const& up, cPoint3D const& down,
                       cPoint3D const& centre)
{
    cPointGrid3D node;
    node.center = centre;
    // Coinciding neighbours give no direction and would divide by zero, so that pair of handles
    // keeps its constructed value.
    if (Differ(up, down)) {
        node.top = Scaled(up, down, -0.25 * Distance(centre, up));
        node.bottom = Scaled(up, down, 0.25 * Distance(centre, down));
    }
    // With left, centre and right at x = 0, 100 and 300 the handles get x = -25 and 50.
    if (Differ(left, right)) {
        node.left = Scaled(left, right, -0.25 * Distance(centre, left));
        node.right = Scaled(left, right, 0.25 * Distance(centre, right));
    }
    return node;
}

// At least two columns and rows keep the spacing in InitGrid from dividing by zero. The counts
// must stay declared before the vectors, which take their size from them.
cRenderWrappingGrid::cRenderWrappingGrid(float width, float height, int columns, int rows)
    : mWidth(width), mHeight(height), mColumns(std::max(columns, 2)), mRows(std::max(rows, 2)),
      mUV(std::size_t(mColumns) * std::size_t(mRows)), mXY(mUV.size())
{
}

// Handles are a quarter of the spacing: a width of 720 with 4 columns puts nodes 240 apart with
// handles of 60.
void cRenderWrappingGrid::InitGrid(std::vector<cPointGrid3D>& grid) const
{
    float const du = mWidth / float(mColumns - 1), dv = mHeight / float(mRows - 1);
    float const qu = du / 4.0f, qv = dv / 4.0f;
    for (int j = 0; j < mRows; ++j)
        for (int i = 0; i < mColumns; ++i) {
            cPointGrid3D& n = grid[std::size_t(j * mColumns + i)];
            n.center = cPoint3D(double(float(i) * du), double(float(j) * dv), 0);
            n.left = cPoint3D(-qu, 0, 0);
            n.right = cPoint3D(qu, 0, 0);
            n.top = cPoint3D(0, -qv, 0);
            n.bottom = cPoint3D(0, qv, 0);
        }
}

void cRenderWrappingGrid::Init()
{
    InitUV();
    InitXY();
}

void cRenderWrappingGrid::InitUV()
{
    InitGrid(mUV);
}

void cRenderWrappingGrid::InitXY()
{
    InitGrid(mXY);
}

cPointGrid3D cRenderWrappingGrid::Full(std::vector<cPointGrid3D> const& grid, int i, int j) const
{
    auto at = [&](int c, int r) -> cPointGrid3D const& {
        // Past the edge the neighbour is the border node itself, so in automatic mode its outer
        // handle has length zero.
        c = std::clamp(c, 0, mColumns - 1);
        r = std::clamp(r, 0, mRows - 1);
        return grid[std::size_t(r * mColumns + c)];
    };
    i = std::clamp(i, 0, mColumns - 1);
    j = std::clamp(j, 0, mRows - 1);
    switch (tangentMode) {
    case kStoredTangents:
        return at(i, j);
    case kStraight: {
        cPointGrid3D n;
        n.center = at(i, j).center;
        return n;
    }
    default:
        return GetVector(at(i - 1, j).center, at(i + 1, j).center, at(i, j - 1).center, at(i, j + 1).center,
                         at(i, j).center);
    }
}

void cRenderWrappingGrid::Render(RGBABlock const* src, RGBABlock* dst, bool preview, nField::eFieldPosition field)
{
    if (!src || !dst || !src->pixels || !dst->pixels || src->width < 1 || src->height < 1)
        return;
    mSource = src;
    mDestination = dst;
    mPreview = preview;
    mField = field;
    Apply();
    mSource = nullptr;
    mDestination = nullptr;
}

void cRenderWrappingGrid::Apply()
{
    if (!mSource || !mDestination)
        return;
    mOrder.clear();
    mOrder.reserve(std::size_t(mColumns - 1) * std::size_t(mRows - 1));
    for (int j = 0; j + 1 < mRows; ++j)
        for (int i = 0; i + 1 < mColumns; ++i) {
            auto z = [&](int c, int r) { return mXY[std::size_t(r * mColumns + c)].center.z; };
            // The sum of the four corner depths sorts just as their mean would.
            mOrder.push_back({i, j, z(i, j) + z(i + 1, j) + z(i, j + 1) + z(i + 1, j + 1)});
        }
    // Deepest first; cells of equal depth in grid order.
    std::stable_sort(mOrder.begin(), mOrder.end(), [](cCell const& a, cCell const& b) { return a.depth > b.depth; });
    RunMulti(0, mDestination->height - 1);
    mOrder.clear();
}

void cRenderWrappingGrid::Run(int first, int last)
{
    // The slice's triangles share one queue, drawn when it fills and at the end.
    nGridWarp::cFillQueue queue;
    for (cCell const& cell : mOrder)
        RenderMT(cell.column, cell.row, first, last, queue);
    nGridWarp::FinishFills(queue);
}

void cRenderWrappingGrid::RenderMT(int i, int j, int first, int last, nGridWarp::cFillQueue& queue) const
{
    auto patch = [&](auto full) {
        cPointGrid3D const a = full(i, j), b = full(i + 1, j), c = full(i + 1, j + 1), d = full(i, j + 1);
        cSplineWrap p;
        // Corners run from upper left over upper right and lower right to lower left; handle k01
        // sits at corner 0 and points towards corner 1.
        p.corner[0] = Flat(a.center);
        p.corner[1] = Flat(b.center);
        p.corner[2] = Flat(c.center);
        p.corner[3] = Flat(d.center);
        p.handle[cSplineWrap::k01] = Flat(a.right);
        p.handle[cSplineWrap::k10] = Flat(b.left);
        p.handle[cSplineWrap::k12] = Flat(b.bottom);
        p.handle[cSplineWrap::k21] = Flat(c.top);
        p.handle[cSplineWrap::k23] = Flat(c.left);
        p.handle[cSplineWrap::k32] = Flat(d.right);
        p.handle[cSplineWrap::k30] = Flat(d.top);
        p.handle[cSplineWrap::k03] = Flat(a.bottom);
        return p;
    };
    cSplineWrap const dst = patch([this](int c, int r) { return FullXY(c, r); });
    if (!dst.Inside(first, last))
        return;
    // Built only after the row test, so a cell outside the slice costs one patch, not two.
    cSplineWrap const src = patch([this](int c, int r) { return FullUV(c, r); });
    // Straight cells have no curve to cut up, so they take level 0 even in a preview.
    int const levels = tangentMode == kStraight ? 0 : mPreview ? 3 : 5;
    dst.Render(src, mSource, mDestination, first, last, levels, mPreview, mField, &queue);
}
