/*
 * Smears lines of pixels into trails with a running average whose window widens along the line.
 * The entry points turn a direction, a power and a percentage into a mode, a length and a start
 * index, and SpeedBlock sends them to Rows or Columns. Both work from copies of the block and call
 * Blur once per line, in parallel; a mirrored trail is the same smear on a reversed line, reversed
 * back afterwards. The copies are obtained before the block is written, so a refusal leaves it
 * whole.
 */
#include "filterstack/filters/classic/classicspeed.h"

#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/filters/effects/parallelrows.h"
#include "project/himage.h"
#include "raster/blockbuffer.h"
#include "raster/blocklimits.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace nClassicSpeed {

// Channel totals of a window of pixels. Sub takes out a pixel that Add put in earlier, so the
// unsigned totals cannot fall below 0.
struct cSums {
    std::uint64_t a = 0, r = 0, g = 0, b = 0;
    void Add(Pixel p)
    {
        a += nPixel::Alpha(p);
        r += nPixel::Red(p);
        g += nPixel::Green(p);
        b += nPixel::Blue(p);
    }
    void Sub(Pixel p)
    {
        a -= nPixel::Alpha(p);
        r -= nPixel::Red(p);
        g -= nPixel::Green(p);
        b -= nPixel::Blue(p);
    }
};

// Where the trail starts in a line of n pixels.
int BeginOf(int n, int beginPercent)
{
    // 200 pixels at 25 percent start at 150, and at 100 percent at 0. Results outside the line,
    // such as 200 at 0 percent, are brought inside by Blur.
    return int(std::clamp<std::int64_t>(std::int64_t(n) * (100 - std::int64_t(beginPercent)) / 100, INT32_MIN,
                                        INT32_MAX));
}

// A copy of the block's size; refused, said with the size asked and what is free.
cBlockBuffer Buffer(RGBABlock const* block)
{
    std::size_t const count = std::size_t(block->width) * std::size_t(block->height);
    cBlockBuffer buffer = cBlockBuffer::Of<Pixel>(count);
    if (buffer.Empty())
        WarnMemoryRefused(BlockBufferBytes(count, sizeof(Pixel), 0), block->width, block->height);
    return buffer;
}

} // namespace nClassicSpeed

void Blur(Pixel const* src, Pixel* dst, int n, int length, int begin)
{
    if (n <= 0)
        return;
    std::copy(src, src + n, dst);
    const int b = std::clamp(begin, 0, n - 1);
    const int span = n - b;
    const std::int64_t step = 65536 / span;
    const std::int64_t l = std::max(length, 0);
    std::int64_t acc = 0;
    // The window src[start] .. src[i] and its sums, moved along with i.
    nClassicSpeed::cSums sums;
    int start = b + 1, end = b; // empty
    for (int i = b; i < n; ++i) {
        acc += step;
        // acc climbs towards 65536, which stands for 1, and is applied twice to give the quadratic
        // growth. With 100 pixels, begin 0 and length 40, step is 655: k is 9 at i = 49 and 38 at
        // i = 99. The limit i keeps the window from reaching before src[0].
        const std::int64_t k = std::min<std::int64_t>((((acc * l) >> 16) * acc) >> 16, i);
        const int first = i - int(k);
        // On the first pass end already equals i, so src[b] enters through the second loop. The
        // left edge can move either way: back when k grows by more than one pixel in a step,
        // forward when it does not grow.
        while (end < i)
            sums.Add(src[++end]);
        while (start > first)
            sums.Add(src[--start]);
        while (start < first)
            sums.Sub(src[start++]);
        const std::uint64_t count = std::uint64_t(k) + 1;
        const unsigned alpha = unsigned(std::min<std::uint64_t>(sums.a / count, 255));
        dst[i] = nPixel::Make(alpha, unsigned(std::min<std::uint64_t>(sums.r / count, alpha)),
                              unsigned(std::min<std::uint64_t>(sums.g / count, alpha)),
                              unsigned(std::min<std::uint64_t>(sums.b / count, alpha)));
    }
}

namespace nClassicSpeed {

// Every row of block smeared forward or mirrored.
int Rows(RGBABlock* block, bool forward, int length, int begin)
{
    const int w = block->width, h = block->height;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    cBlockBuffer const work = Buffer(block);
    if (work.Empty())
        return 0;
    std::memcpy(work.Data(), block->pixels, count * sizeof(Pixel));
    nFilterStack::ForParallelRows(h, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            // Each line of the copy and each row of the block is touched by one pass of the loop
            // alone, so the rows can be done in parallel.
            Pixel* line = work.As<Pixel>() + std::size_t(y) * std::size_t(w);
            Pixel* row = block->rows[y];
            if (forward) {
                Blur(line, row, w, length, begin);
            } else {
                std::reverse(line, line + w);
                Blur(line, row, w, length, begin);
                std::reverse(row, row + w);
            }
        }
    });
    return 1;
}

// Every column of block smeared forward or mirrored.
int Columns(RGBABlock* block, bool forward, int length, int begin)
{
    const int w = block->width, h = block->height;
    cBlockBuffer const columns = Buffer(block);
    // The second copy is asked for just when the first was given, so a refusal is told once and
    // testing smeared covers both.
    cBlockBuffer const smeared = columns.Empty() ? cBlockBuffer() : Buffer(block);
    if (smeared.Empty())
        return 0;
    // Column x is line x of the transposed copies.
    nFilterStack::ForParallelRows(w, [&](int first, int last) {
        for (int x = first; x <= last; ++x) {
            Pixel* line = columns.As<Pixel>() + std::size_t(x) * std::size_t(h);
            Pixel* out = smeared.As<Pixel>() + std::size_t(x) * std::size_t(h);
            for (int y = 0; y < h; ++y)
                line[y] = block->rows[y][x];
            if (forward) {
                Blur(line, out, h, length, begin);
            } else {
                std::reverse(line, line + h);
                Blur(line, out, h, length, begin);
                std::reverse(out, out + h);
            }
        }
    });
    nFilterStack::ForParallelRows(h, [&](int first, int last) {
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < w; ++x)
                block->rows[y][x] = smeared.As<Pixel>()[std::size_t(x) * std::size_t(h) + std::size_t(y)];
    });
    return 1;
}

int Length(int power)
{
    return int(std::clamp<std::int64_t>(3 * std::int64_t(power), 0, INT32_MAX));
}

} // namespace nClassicSpeed

int SpeedBlock(RGBABlock* block, int mode, int length, int begin)
{
    if (!block || !block->pixels || block->width <= 0 || block->height <= 0 || mode < 1 || mode > 4)
        return 1;
    return mode <= 2 ? nClassicSpeed::Rows(block, mode == 1, length, begin)
                     : nClassicSpeed::Columns(block, mode == 3, length, begin);
}

int HoriSpeedBlock(RGBABlock* block, int direction, int power, int beginPercent)
{
    if (!block)
        return 1;
    return SpeedBlock(block, direction >= 1 ? 1 : 2, nClassicSpeed::Length(power),
                      nClassicSpeed::BeginOf(block->width, beginPercent));
}

int VertSpeedBlock(RGBABlock* block, int direction, int power, int beginPercent)
{
    if (!block)
        return 1;
    return SpeedBlock(block, direction >= 1 ? 3 : 4, nClassicSpeed::Length(power),
                      nClassicSpeed::BeginOf(block->height, beginPercent));
}

int HoriSpeed(int direction, int power, int beginPercent)
{
    return HoriSpeedBlock(HImage.page, direction, power, beginPercent);
}

int VertSpeed(int direction, int power, int beginPercent)
{
    return VertSpeedBlock(HImage.page, direction, power, beginPercent);
}

int SpeedQuorvel(int mode, int beginPercent, int power)
{
    // The percentage and the power change places here: this entry takes the percentage first,
    // HoriSpeed and VertSpeed take the power first.
    switch (mode) {
    case 1: return HoriSpeed(1, power, beginPercent);
    case 2: return HoriSpeed(0, power, beginPercent);
    case 3: return VertSpeed(1, power, beginPercent);
    case 4: return VertSpeed(0, power, beginPercent);
    default: return 1;
    }
}
