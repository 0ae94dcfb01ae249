/*
 * Fills an area run by run instead of sample by sample. Flood marks the whole horizontal run
 * through a point, then searches the rows below and above it for unmarked runs of the same source
 * value and pushes the left end of each on a cFloodStack. It continues with the point popped last
 * until the stack is empty. The destination doubles as the record of visited samples, so its
 * contents before the call affect the result.
 */
#include "raster/floodfill.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "raster/maskblock.h"

namespace {

// A last-in first-out stack of points kept in pages of 32 that never move; the
// page directory starts with 16 entries and doubles when full, so a deep stack
// costs few copies.
class cFloodStack {
public:
    cFloodStack() = default;
    // The destructor frees the pages, so a copy would free them twice.
    cFloodStack(const cFloodStack&) = delete;
    cFloodStack& operator=(const cFloodStack&) = delete;
    ~cFloodStack()
    {
        for (int i = 0; i < mPageSlots; ++i)
            std::free(mPages[i]);
        std::free(mPages);
    }

    // False when out of memory (the point is dropped).
    bool Push(int x, int y)
    {
        const int page = mCount / kPageSize;
        if (page >= mPageSlots && !GrowDirectory(page))
            return false;
        // Pages are allocated on first use and kept after Pop, so a stack that shrinks and grows
        // again reuses them. Point 32 opens page 1, and point 512 needs page 16, which doubles the
        // directory to 32 entries.
        if (!mPages[page]) {
            mPages[page] = static_cast<cPoint*>(std::malloc(sizeof(cPoint) * kPageSize));
            if (!mPages[page])
                return false;
        }
        mPages[page][mCount % kPageSize] = {x, y};
        ++mCount;
        return true;
    }

    bool Pop(int& x, int& y)
    {
        if (mCount == 0)
            return false;
        --mCount;
        const cPoint& p = mPages[mCount / kPageSize][mCount % kPageSize];
        x = p.x;
        y = p.y;
        return true;
    }

private:
    struct cPoint {
        std::int32_t x, y;
    };
    static constexpr int kPageSize = 32;
    static constexpr int kDirectoryStep = 16;

    bool GrowDirectory(int page)
    {
        int slots = mPageSlots > 0 ? mPageSlots : kDirectoryStep;
        while (slots <= page)
            slots *= 2;
        cPoint** pages = static_cast<cPoint**>(std::malloc(sizeof(cPoint*) * slots));
        if (!pages)
            return false;
        if (mPageSlots > 0)
            std::memcpy(pages, mPages, sizeof(cPoint*) * mPageSlots);
        // The new entries must be null: Push takes null as not yet allocated, and the destructor
        // passes every entry to free. If the allocation above fails, the old directory remains
        // intact.
        std::fill(pages + mPageSlots, pages + slots, nullptr);
        std::free(mPages);
        mPages = pages;
        mPageSlots = slots;
        return true;
    }

    cPoint** mPages = nullptr;
    int mPageSlots = 0;
    int mCount = 0;
};

} // namespace

FloodRect Flood(const MaskBlock* src, MaskBlock* dst, int x, int y)
{
    FloodRect none = {0, 0, 0, 0};
    if (!src || !dst || !src->samples || !dst->samples)
        return none;
    // A source smaller than the destination is not supported; keep to both.
    const int width = std::min(src->width, dst->width);
    const int height = std::min(src->height, dst->height);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return none;

    // The masks may differ in width, so each has its own row pitch.
    const std::size_t srcPitch = std::size_t(src->width);
    const std::size_t dstPitch = std::size_t(dst->width);
    const std::uint16_t v = src->samples[y * srcPitch + x];
    int minX = x, maxX = x, minY = y, maxY = y;
    int prevRow = y, prevLeft = x, prevRight = x;

    cFloodStack stack;
    int px = x, py = y;
    for (;;) {
        std::uint16_t* d = dst->samples + py * dstPitch;
        const std::uint16_t* s = src->samples + py * srcPitch;
        // A point can be filled through another run while it waits on the stack; it is then
        // dropped here.
        if (d[px] == 0) {
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
            int right = px;
            while (right < width && s[right] == v)
                d[right++] = 65535;
            --right;
            int left = px - 1;
            while (left >= 0 && s[left] == v)
                d[left--] = 65535;
            ++left;
            maxX = std::max(maxX, right);
            minX = std::min(minX, left);

            // True when this run reaches at most one column past the last filled run on either
            // side. Those extra columns ended that run, so the row it lies in has nothing new to
            // offer and only the row further on is searched. After a run over columns 3 to 7, a
            // run over 2 to 8 in the next row passes; 1 to 8 does not, and both rows are searched.
            // The seed's run also searches both, as prevRow equals its own row.
            const bool inside = prevLeft - 1 <= left && right <= prevRight + 1;
            int rows[2];
            int nRows = 0;
            if (py == prevRow + 1 && inside) {
                rows[nRows++] = py + 1;
            } else if (py == prevRow - 1 && inside) {
                rows[nRows++] = py - 1;
            } else {
                rows[nRows++] = py + 1;
                rows[nRows++] = py - 1;
            }
            // Push the leftmost run last so that it is filled first.
            for (int i = 0; i < nRows; ++i) {
                const int ry = rows[i];
                if (ry < 0 || ry >= height)
                    continue;
                const std::uint16_t* rs = src->samples + ry * srcPitch;
                const std::uint16_t* rd = dst->samples + ry * dstPitch;
                int c = right;
                while (c >= left) {
                    if (rd[c] == 0 && rs[c] == v) {
                        int start = c;
                        while (start > left && rd[start - 1] == 0 && rs[start - 1] == v)
                            --start;
                        // Only the left end is stored, since the fill extends it both ways, even
                        // beyond left and right. When memory runs out, the rest of this row's
                        // search is given up.
                        if (!stack.Push(start, ry))
                            break;
                        c = start - 1;
                    } else {
                        --c;
                    }
                }
            }
            prevRow = py;
            prevLeft = left;
            prevRight = right;
        }
        if (!stack.Pop(px, py))
            break;
    }
    // The limits are inclusive, hence the + 1.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}
