/*
 * Computes lighter and darker colours and fills gadgets with gradients. Ramp makes one line of
 * colours, which FillGradient either copies into each row or spreads out as one colour per row.
 */
#include "raster/degrade.h"
#include "raster/draw.h"
#include "raster/rgbablock.h"
#include "requester/gadgetdraw.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"

#include <algorithm>
#include <vector>

namespace nGadgetDraw {

Pixel Lighter(Pixel c)
{
    return nPixel::Make(nPixel::Alpha(c), std::min(255u, nPixel::Red(c) + 64), std::min(255u, nPixel::Green(c) + 64),
                        std::min(255u, nPixel::Blue(c) + 64));
}

Pixel Darker(Pixel c)
{
    // The test keeps the unsigned subtraction from wrapping: 30 gives 0, not a huge number.
    auto down = [](unsigned v) { return v > 64 ? v - 64 : 0u; };
    return nPixel::Make(nPixel::Alpha(c), down(nPixel::Red(c)), down(nPixel::Green(c)), down(nPixel::Blue(c)));
}

namespace {

// The ramp through the gradient's stops over length pixels. Each segment is one
// pixel longer than its share, so the ramp keeps a spare pixel past length.
std::vector<Pixel> Ramp(HMenuGradient const* gradient, Pixel fallback, int length)
{
    std::vector<Pixel> ramp(static_cast<size_t>(length) + 2, fallback);
    const int n = gradient && gradient->colours ? gradient->count : 0;
    if (n < 1)
        return ramp;
    if (n - 1 < 1) {
        std::fill(ramp.begin(), ramp.end(), gradient->colours[0]);
        return ramp;
    }
    // Positions are in 1/1024 pixel. With 3 stops over 100 pixels, s is 51200 and segment is 51:
    // the segments start at 0 and 50 and cover pixels 0 to 50 and 50 to 100. The count is cut to
    // what is left of the vector.
    const long long s = static_cast<long long>(length) * 1024 / (n - 1);
    const int segment = static_cast<int>(s >> 10) + 1;
    for (int i = 0; i < n - 1; ++i) {
        const long long start = (s * i) >> 10;
        const int count = static_cast<int>(std::min<long long>(segment, static_cast<long long>(ramp.size()) - start));
        if (count > 0)
            FaitDegrade(gradient->colours[i], gradient->colours[i + 1], count, ramp.data() + start);
    }
    return ramp;
}

} // namespace

void FillGradient(HReq* req, HMenu* g, Pixel colour)
{
    RGBABlock* img = req->image;
    const int l = g->left, t = g->top, r = g->right, b = g->bottom;
    if (g->kind & kMenuHGradient) {
        // The row copy does not clip sideways, so a gadget past the left or right edge is skipped,
        // while rows above or below the image are cut off by the loop.
        if (l < 0 || r >= img->width)
            return;
        const int length = r - l - 1;
        if (length < 1)
            return;
        const std::vector<Pixel> row = Ramp(g->gradient, colour, length);
        for (int y = std::max(t, 0); y <= std::min(b, img->height - 1); ++y)
            std::copy(row.begin(), row.begin() + length, img->pixels + static_cast<long>(y) * img->width + l + 1);
        return;
    }
    // Vertical: only a gadget that lies wholly inside the image.
    if (l < 0 || t < 0 || r >= img->width || b >= img->height)
        return;
    // Both end rows are drawn, so the loop reads column[length]; the extra elements of the ramp
    // make that index valid.
    const int length = b - t;
    const std::vector<Pixel> column = Ramp(g->gradient, colour, length);
    const int width = r - l - 1;
    if (width < 1)
        return;
    for (int k = 0; k <= length; ++k) {
        Pixel* row = img->pixels + static_cast<long>(t + k) * img->width + l + 1;
        std::fill(row, row + width, column[k]);
    }
}

} // namespace nGadgetDraw
