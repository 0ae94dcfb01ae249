// Stand-in: see cubicblur.h.
#include "raster/cubicblur.h"

#include "core/parallelprocess.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// count pixels, step apart, averaged over the window in place.
void BlurLine(Pixel* first, int count, std::ptrdiff_t step, int n, std::vector<Pixel>& line)
{
    line.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        line[std::size_t(i)] = first[i * step];
    auto at = [&](int i) { return line[std::size_t(std::clamp(i, 0, count - 1))]; };
    std::uint32_t sum[4] = {0, 0, 0, 0};
    for (int k = -n; k <= n; ++k)
        for (int c = 0; c < 4; ++c)
            sum[c] += (at(k) >> (8 * c)) & 0xFFu;
    std::uint32_t const window = std::uint32_t(2 * n + 1);
    for (int i = 0; i < count; ++i) {
        Pixel out = 0;
        for (int c = 0; c < 4; ++c)
            out |= Pixel(sum[c] / window) << (8 * c);
        first[i * step] = out;
        Pixel const in = at(i + n + 1), gone = at(i - n);
        for (int c = 0; c < 4; ++c)
            sum[c] += ((in >> (8 * c)) & 0xFFu) - ((gone >> (8 * c)) & 0xFFu);
    }
}

// The rows (or the columns) of a block, each blurred along its length.
class cBoxLines : public nOS::cParallelProcess {
public:
    cBoxLines(RGBABlock* block, int n, bool columns) : mBlock(block), mN(n), mColumns(columns) {}
    void Apply() override { RunMulti(0, (mColumns ? mBlock->width : mBlock->height) - 1); }
    void Run(int first, int last) override
    {
        std::vector<Pixel> line;
        int const w = mBlock->width;
        for (int i = first; i <= last; ++i) {
            if (mColumns)
                BlurLine(mBlock->pixels + i, mBlock->height, w, mN, line);
            else
                BlurLine(mBlock->pixels + std::ptrdiff_t(i) * w, w, 1, mN, line);
        }
    }
    using nOS::cParallelProcess::Run;

private:
    RGBABlock* mBlock;
    int mN;
    bool mColumns;
};

} // namespace

void RenderCubicBlurOnRGB(RGBABlock* block, int radius)
{
    if (!block || !block->pixels || radius <= 0 || block->width < 1 || block->height < 1)
        return;
    // Beyond the block's larger side a wider window changes nothing.
    int const n = std::min(radius, std::max(block->width, block->height));
    cBoxLines rows(block, n, false);
    rows.Apply();
    cBoxLines columns(block, n, true);
    columns.Apply();
}
