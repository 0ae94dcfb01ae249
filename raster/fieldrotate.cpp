// Quarter turns and transposes between fields: Rotate and RotateAndBlend.
#include <cmath>
#include <cstring>

#include "blend/blendpixels.h"
#include "raster/field.h"
#include "raster/fieldrows.h"

namespace nField {

namespace {

// Per-byte mean of two pixels, rounded down.
inline Pixel Half(Pixel a, Pixel b)
{
    // Clearing each low bit before the shift keeps it from spilling into the byte below. The last
    // term restores the 1 lost when both bytes are odd: 3 and 5 give 1 + 2 + 1 = 4.
    return ((a & 0xfefefefeu) >> 1) + ((b & 0xfefefefeu) >> 1) + (a & b & 0x01010101u);
}

// Column c of the source as a line of h pixels, the rows its field lacks rebuilt.
void ColumnLine(const RGBABlock* src, int pos, int c, Pixel* line)
{
    const int h = src->height;
    const std::size_t stride = static_cast<std::size_t>(src->width);
    const Pixel* col = src->pixels + c;
    if (pos == kOddField) {
        // Row 0 has no odd row above it, so it borrows row 1, or itself in a block one row high.
        line[0] = col[(h > 1 ? 1 : 0) * stride];
        for (int m = 1; m < h; ++m) {
            // The last row is taken as it stands, whatever its parity, because m + 1 would lie
            // past the block. A missing row in between, such as 2, is the mean of rows 1 and 3.
            if ((m & 1) || m == h - 1)
                line[m] = col[m * stride];
            else
                line[m] = Half(col[(m - 1) * stride], col[(m + 1) * stride]);
        }
    } else if (pos == kEvenField) {
        for (int m = 0; m < h; ++m) {
            if ((m & 1) == 0 || m == h - 1)
                line[m] = col[m * stride];
            else
                line[m] = Half(col[(m - 1) * stride], col[(m + 1) * stride]);
        }
    } else {
        // Frames and unknown positions alike read the column unchanged.
        for (int m = 0; m < h; ++m)
            line[m] = col[m * stride];
    }
}

struct cRotateRows {
    const RGBABlock* src;
    int srcPos;
    RGBABlock* dst;
    int dstPos;
    int x, y;          // first written column, the rectangle's top row
    // 1 or more is a quarter turn counterclockwise, 0 a transpose, and a negative value a quarter
    // turn clockwise.
    int direction;
    bool blend;
    int opacity;
    float stepAcross;
    // Its width is the source height, because ColumnLine lays each column out as a row of that
    // length.
    cLinePlan line;    // along the source columns
    bool (*stop)();    // asked once a row, or null
};

// Makes each destination row from two neighbouring source columns, gathered into lines so that
// ResampleLine can treat them as rows. The three scratch rows are reused for the whole band; if
// one is not available, the band writes nothing.
int RotateBand(void*, int first, int last, void* data)
{
    const cRotateRows& job = *static_cast<const cRotateRows*>(data);
    const RGBABlock* src = job.src;
    const int w = src->width;
    const int n = job.line.n;
    cScratchRow line0(static_cast<std::size_t>(src->height));
    cScratchRow line1(static_cast<std::size_t>(src->height));
    cScratchRow scratch(static_cast<std::size_t>(n));
    if (!line0.Valid() || !line1.Valid() || !scratch.Valid())
        return 1;
    // Blending needs the old destination pixels intact, and a reversed row is turned round before
    // it is stored. Other rows are resampled directly into place.
    const bool viaScratch = job.blend || job.direction < 0;
    for (int k = first; k <= last; ++k) {
        // Each row reads two whole source columns, pixel by pixel a source row apart.
        if (job.stop && job.stop())
            return 1;
        const long long d = static_cast<long long>(job.y) + k;
        if (d < 0)
            continue;
        if (d >= job.dst->height)
            break;
        if (OtherField(job.dstPos, static_cast<int>(d)))
            continue;
        // With 5 source columns and 5 rows, a positive direction starts at column 4 and ends at
        // column 0, so the right edge becomes the top row. Otherwise the left edge does.
        float pos = job.direction >= 1
                              ? static_cast<float>(w - 1) - static_cast<float>(k) * job.stepAcross
                              : static_cast<float>(k) * job.stepAcross;
        pos = pos > 0.0f ? pos : 0.0f;  // rounding left of column 0
        int c0 = TruncF(pos);
        c0 = c0 < 0 ? 0 : (c0 > w - 1 ? w - 1 : c0);
        // At the right edge both columns are w - 1, so nothing is read beyond the row.
        const int c1 = c0 + 1 < w - 1 ? c0 + 1 : w - 1;
        const float f = pos - std::floor(pos);
        ColumnLine(src, job.srcPos, c0, line0.Get());
        ColumnLine(src, job.srcPos, c1, line1.Get());
        Pixel* out = Row(job.dst, static_cast<int>(d)) + job.x;
        Pixel* into = viaScratch ? scratch.Get() : out;
        ResampleLine(line0.Get(), line1.Get(), into, f, job.line);
        if (!viaScratch)
            continue;
        // Reversal comes before blending, so each source pixel meets the destination pixel it
        // finally lands on.
        if (job.direction < 0)
            ReversePixels(into, n);
        if (job.blend)
            BlendPixels_Blend(into, out, n, job.opacity);
        else
            std::memcpy(out, into, static_cast<std::size_t>(n) * sizeof(Pixel));
    }
    return 1;
}

void RotateRect(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x, int y,
                int w, int h, bool blend, int opacity, int direction, bool (*stop)())
{
    if (!Usable(src) || !Usable(dst) || src == dst || w < 1 || h < 1)
        return;
    // The axes cross over: destination columns run along the source height and destination rows
    // across its width. A source 100 high turned into 199 columns steps 99 / 198 = 0.5.
    const float stepAlong = w > 1 ? static_cast<float>(src->height - 1) / static_cast<float>(w - 1) : 0.0f;
    const float stepAcross = h > 1 ? static_cast<float>(src->width - 1) / static_cast<float>(h - 1) : 0.0f;
    const long long dropLeft = x < 0 ? -static_cast<long long>(x) : 0;
    const long long end = static_cast<long long>(x) + w;
    const long long dropRight = end > dst->width ? end - dst->width : 0;
    // Zero or negative when the rectangle lies wholly beside the destination.
    const long long n = w - dropLeft - dropRight;
    if (n < 1)
        return;
    // A row written right to left shows the columns dropped on the right first.
    const long long dropRead = direction < 0 ? dropRight : dropLeft;
    cRotateRows job{src,
                    srcPos,
                    dst,
                    dstPos,
                    static_cast<int>(x + dropLeft),
                    y,
                    direction,
                    blend,
                    opacity,
                    stepAcross,
                    PlanLine(static_cast<float>(dropRead) * stepAlong, stepAlong, static_cast<int>(n), src->height),
                    stop};
    // Each row is charged for the two source columns it gathers as well as the n pixels it writes,
    // so tall sources go parallel sooner: n = 100 and height 1000 count as 2100. The band skips
    // rows outside the destination.
    RunRows(RotateBand, 0, h - 1, &job, n + 2LL * src->height);
}

} // namespace

// The opacity of 255 is only a filler, as RotateBand reads it just when blending.
void Rotate(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x, int y, int w,
            int h, int direction, bool (*stop)())
{
    RotateRect(src, srcPos, dst, dstPos, x, y, w, h, false, 255, direction, stop);
}

void RotateAndBlend(const RGBABlock* src, eFieldPosition srcPos, RGBABlock* dst, eFieldPosition dstPos, int x,
                    int y, int w, int h, int opacity, int direction, bool (*stop)())
{
    RotateRect(src, srcPos, dst, dstPos, x, y, w, h, true, opacity, direction, stop);
}

} // namespace nField
