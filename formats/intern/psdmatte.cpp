#include "formats/intern/psdmatte.h"

#include "formats/alphamode.h"
#include "formats/rowsparallel.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace {

// A sample a matte made in another depth (16 bits taken to 8) may leave below the white.
constexpr int kMatteRounding = 2;

Pixel* Row(RGBABlock* block, int y)
{
    return block->pixels + std::size_t(y) * std::size_t(block->width);
}

// Whether a sample of the pixel lies under the white a matte of its alpha leaves.
inline bool BelowWhite(Pixel p)
{
    int const least = 255 - int(nPixel::Alpha(p)) - kMatteRounding;
    return int(nPixel::Red(p)) < least || int(nPixel::Green(p)) < least || int(nPixel::Blue(p)) < least;
}

// The colour under white of alpha a (0 < a < 255).
inline unsigned Unmatted(unsigned s, unsigned a)
{
    int const lifted = int(s) + int(a) - 255;
    if (lifted <= 0)
        return 0;
    return std::min(255u, (unsigned(lifted) * 255u + a / 2) / a);
}

void UnmatteRow(Pixel* row, int cols)
{
    for (int x = 0; x < cols; ++x) {
        Pixel const p = row[x];
        unsigned const a = nPixel::Alpha(p);
        if (a == 0 || a == 255)
            continue;
        row[x] = nPixel::Make(a, Unmatted(nPixel::Red(p), a), Unmatted(nPixel::Green(p), a),
                              Unmatted(nPixel::Blue(p), a));
    }
}

} // namespace

void MergedTransparencyToPixels(RGBABlock* block, int cols, int rows, bool whiteMayBeUnder)
{
    std::atomic<bool> straight{!whiteMayBeUnder};
    if (whiteMayBeUnder)
        ForEachRowSlice(rows, [&](int from, int to) {
            for (int y = from; y <= to && !straight.load(std::memory_order_relaxed); ++y) {
                Pixel const* const row = Row(block, y);
                for (int x = 0; x < cols; ++x)
                    if (BelowWhite(row[x])) {
                        straight = true;
                        return;
                    }
            }
        });
    bool const matted = !straight.load();
    ForEachRowSlice(rows, [&](int from, int to) {
        for (int y = from; y <= to; ++y) {
            Pixel* const row = Row(block, y);
            if (matted)
                UnmatteRow(row, cols);
            AlphaChannelModeFromFile(row, row, cols, NoPreMultiply);
        }
    });
}
