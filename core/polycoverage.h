// Anti-aliased polygon coverage: closed outlines are stored as sorted
// crossings per sub-scanline and turned into per-pixel coverage one row at a
// time (even-odd rule).
#pragma once

#include "core/array.h"

namespace nDrawing {

class cPolygon {
public:
    // Role of an edge given to AddLine.
    enum eLineMode {
        kLineContinue = 0, // an edge that continues the outline
        kLineFirst = 1,    // the first call of an outline (zero length)
        kLineClose = 2     // the closing edge back to the first vertex
    };

    // An area of `height` pixel rows with `subRows` sub-scanlines per row
    // (32 when below 1). Row `height` takes crossings that reach the bottom.
    cPolygon(int height, int subRows);
    ~cPolygon();
    cPolygon(const cPolygon&) = delete;
    cPolygon& operator=(const cPolygon&) = delete;

    void Begin();
    void Point(float x, float y);
    void End();

    void AddLine(float x0, float y0, float x1, float y1, eLineMode mode);
    void AddPoint(float x, int subRow);

    // Moves every crossing to the free list; keeps the node blocks.
    void Clear();

    // Coverage (0 outside .. 1 inside) of pixel row y over columns
    // x0 .. x0 + n - 1 into out[0 .. n - 1], added to out unless `clear`.
    // False, leaving out untouched, when the row holds no crossing.
    bool ScanLine(int y, int x0, int n, double* out, bool clear) const;

    int Height() const { return mHeight; }
    int SubRows() const { return mSubRows; }

private:
    struct cNode {
        cNode* next;
        cNode* prev;
        float x;
    };

    cNode* AllocPoint();
    int SubRowCount() const { return mSubRowTable.Count(); }
    cNode* SubRowHead(int i) const { return static_cast<cNode*>(mSubRowTable[i]); }

    bool mBegin = false;
    float mFirstX = 0, mFirstY = 0;
    float mLastX = 0, mLastY = 0;
    cNode* mFreeNodes = nullptr;
    int mHeight;
    int mSubRows;
    int mLastSubRow = 0;
    int mFirstDir = 0;
    int mCurDir = 0;
    int mNewOutline = 0;
    cVoidArrayPtr mNodeBlocks;
    cVoidArrayPtr mSubRowTable;
    cVoidArrayPtr mSubRowTails; // last crossing of each sub-scanline
};

} // namespace nDrawing
