#include "filterstack/gui/curvepicture.h"

#include "core/profile.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <vector>

namespace nFilterStack {

void DrawCurvePicture(RGBABlock* image, cProfile const& curve)
{
    if (!image || !image->pixels || image->width < 1 || image->height < 1)
        return;
    int const w = image->width;
    int const h = image->height;
    image->Fill(nPixel::Make(255, 255, 255, 255));
    // The table of scale w runs to entry w; two more keep its last write inside.
    std::vector<unsigned short> table(std::size_t(w) + 2, 0);
    curve.BuildLUT(table.data(), w);
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    for (int x = 0; x < w; ++x) {
        int const k = std::min(h, int((65535 - table[std::size_t(x)]) * (h / 65535.0)));
        Pixel* column = image->pixels + (w - 1 - x);
        for (int row = 0; row < k; ++row)
            column[std::size_t(row) * std::size_t(w)] = black;
    }
}

} // namespace nFilterStack
