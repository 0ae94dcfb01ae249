// The grid warp engine: an image deformed through a grid of control nodes.
// Every node has a place in the source (UV) and one in the destination (XY),
// each with four handles; the cells between four neighbouring nodes are
// curved patches on both sides, drawn one after another (deepest first, so
// where the grid folds the later cell covers the earlier) over the
// destination's rows on all processors.
#pragma once

#include "core/parallelprocess.h"
#include "core/point3d.h"
#include "filterstack/parameterpointgrid.h"
#include "raster/field.h"

#include <vector>

struct RGBABlock;

namespace nGridWarp {
struct cFillQueue;
}

// The node at centre with automatic handles from the places of its left,
// right, upper and lower neighbours: along the line through each pair of
// neighbours, a quarter of the distance to that neighbour.
cPointGrid3D GetVector(cPoint3D const& left, cPoint3D const& right, cPoint3D const& up, cPoint3D const& down,
                       cPoint3D const& centre);

class cRenderWrappingGrid : public nOS::cParallelProcess {
public:
    // How the handles of a cell are taken.
    enum eTangentMode : int { kStoredTangents = 0, kStraight = 1, kAutomaticTangents = 2 };

    // columns and rows of at least 2; the grids start zeroed.
    cRenderWrappingGrid(float width, float height, int columns, int rows);

    // Both grids to the regular lattice over width x height.
    void Init();
    void InitUV();
    void InitXY();
    // The node (i, j) (indices clamped into the grid) with its handles as the
    // tangent mode makes them.
    cPointGrid3D FullUV(int i, int j) const { return Full(mUV, i, j); }
    cPointGrid3D FullXY(int i, int j) const { return Full(mXY, i, j); }
    cPointGrid3D& UV(int index) { return mUV[std::size_t(index)]; }
    cPointGrid3D& XY(int index) { return mXY[std::size_t(index)]; }
    int Columns() const { return mColumns; }
    int Rows() const { return mRows; }
    int NodeCount() const { return mColumns * mRows; }

    // Warps src into dst at a field position; pixels no cell covers keep
    // what dst held. Nearest sampling and fewer cuts when preview is set.
    void Render(RGBABlock const* src, RGBABlock* dst, bool preview, nField::eFieldPosition field);

    void Apply() override;
    void Run(int first, int last) override;
    using nOS::cParallelProcess::Run;

    eTangentMode tangentMode = kAutomaticTangents;

private:
    struct cCell {
        int column;
        int row;
        double depth;
    };
    cPointGrid3D Full(std::vector<cPointGrid3D> const& grid, int i, int j) const;
    void InitGrid(std::vector<cPointGrid3D>& grid) const;
    // Cell (i, j) within rows first .. last; pixels may wait in the queue.
    void RenderMT(int i, int j, int first, int last, nGridWarp::cFillQueue& queue) const;

    RGBABlock const* mSource = nullptr;
    RGBABlock* mDestination = nullptr;
    nField::eFieldPosition mField = nField::kFrame;
    bool mPreview = false;
    float mWidth;
    float mHeight;
    int mColumns;
    int mRows;
    std::vector<cPointGrid3D> mUV;
    std::vector<cPointGrid3D> mXY;
    std::vector<cCell> mOrder;
};
