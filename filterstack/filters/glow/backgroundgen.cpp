/*
 * Draws a gradient into a scratch block and blends it onto the frame. Each kind of gradient is
 * first reduced to four corner colours, so a single two-way mix serves them all. Render has
 * RenderBackground fill the scratch rows for each field position, and only then blends the whole
 * block over dst. The mix works on premultiplied colours in whole numbers, with factors in 256ths.
 */
#include "filterstack/filters/glow/backgroundgen.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "raster/rgbablock.h"
#include "raster/colourspace.h"

#include <vector>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFBackgroundGenerator, "BackgroundGenerator")

namespace {

Pixel const kRed = nPixel::Make(255, 255, 0, 0);
Pixel const kGreen = nPixel::Make(255, 0, 255, 0);
Pixel const kBlue = nPixel::Make(255, 0, 0, 255);
Pixel const kYellow = nPixel::Make(255, 255, 255, 0);

// The four channels of a pixel as signed integers, alpha first.
struct cChannels {
    // Signed because the mix takes differences: from 255 down to 0 is -255, which would wrap
    // around in an unsigned type.
    int v[4];
    explicit cChannels(Pixel p)
        : v{int(nPixel::Alpha(p)), int(nPixel::Red(p)), int(nPixel::Green(p)), int(nPixel::Blue(p))}
    {
    }
};

// The colour is added to its group, not to the filter directly; the returned pointer lets the
// filter read and reset it later.
cParameterColorAlpha* AddColour(cFilter* filter, cParameterGroup* group, int label, Pixel value, int help)
{
    auto* colour = new cParameterColorAlpha(filter, FilterText(label), value, false, 0, cParameter::eDisplayDefault,
                                            FilterText(help));
    group->AddParameter(colour);
    return colour;
}

} // namespace

cFSFBackgroundGenerator::cFSFBackgroundGenerator(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("BackgroundGenerator"), true)
{
    gradient = new cParameterGroupEnum(this, FilterText(40010), kVertical, cParameter::eDisplayDefault,
                                       FilterText(40050));
    AddParameter(gradient);
    // Each kind of gradient has a group with colours of its own, so switching the kind leaves the
    // colours of the others as they were.
    auto group = [this](int label) {
        auto* g = new cParameterGroup(this, FilterText(label), cParameter::eDisplayGroupNoHeader, cWString());
        gradient->AddParameter(g);
        return g;
    };
    vertical = group(40011);
    top = AddColour(this, vertical, 25717, kRed, 40051);
    bottom = AddColour(this, vertical, 25718, kGreen, 40052);
    horizontal = group(40012);
    left = AddColour(this, horizontal, 25716, kRed, 40054);
    right = AddColour(this, horizontal, 25715, kGreen, 40053);
    corners = group(40013);
    topLeft = AddColour(this, corners, 25711, kRed, 40055);
    topRight = AddColour(this, corners, 25712, kGreen, 40057);
    bottomRight = AddColour(this, corners, 25714, kBlue, 40058);
    bottomLeft = AddColour(this, corners, 25713, kYellow, 40056);
    blending = new cParameterEnum<eBlendingModesRGBA>(this, FilterText(40015), kBlendingBlend,
                                                      GetBlendingModesRGBAValues(), GetBlendingModesRGBANames(),
                                                      cParameter::eDisplayDefault, FilterText(40060));
    AddParameter(blending);
}

void cFSFBackgroundGenerator::ResetAllValues()
{
    cFilter::ResetAllValues();
    top->Value(kRed);
    bottom->Value(kGreen);
    left->Value(kRed);
    right->Value(kGreen);
    topLeft->Value(kRed);
    topRight->Value(kGreen);
    bottomRight->Value(kBlue);
    bottomLeft->Value(kYellow);
}

// Expects a block with pixels, which Render checks beforehand. The colours are read again on each
// call, so every field position works from the values current at that moment.
void cFSFBackgroundGenerator::RenderBackground(RGBABlock* block, nField::eFieldPosition field) const
{
    int const w = block->width, h = block->height;
    // Width and height are divisors below.
    if (w <= 0 || h <= 0)
        return;
    // Top left, top right, bottom right, bottom left, premultiplied before the mix.
    Pixel corner[4];
    switch (gradient->Value()) {
    case kHorizontal:
        // Equal colours above and below make the vertical differences zero, so all rows come out
        // alike.
        corner[0] = corner[3] = left->Value();
        corner[1] = corner[2] = right->Value();
        break;
    case kFourCorners:
        corner[0] = topLeft->Value();
        corner[1] = topRight->Value();
        corner[2] = bottomRight->Value();
        corner[3] = bottomLeft->Value();
        break;
    // Takes the vertical gradient and any value not named above.
    default:
        corner[0] = corner[1] = top->Value();
        corner[2] = corner[3] = bottom->Value();
        break;
    }
    // Without this a fully transparent colour would still tint the mix. Halfway from opaque red to
    // transparent green gives alpha 127, red 127 and green 0; unmultiplied, green would come in at
    // 127.
    PremultiplyRGBA(corner, corner, 4);
    // The top and bottom edges depend on the column alone: worked out once,
    // channel by channel, then each row mixes them by its own factor.
    cChannels const TL(corner[0]), TR(corner[1]), BR(corner[2]), BL(corner[3]);
    // Eight numbers a column: the top edge's four channels, then the four differences down to the
    // bottom edge.
    std::vector<int> edges(std::size_t(w) * 8);
    for (int x = 0; x < w; ++x) {
        // Runs from 0 to at most 255, never 256: in a block 4 wide the columns get 0, 64, 128 and
        // 192, so the far colour is approached but not always reached.
        int const fx = int(long(x) * 256 / w);
        int* e = edges.data() + std::size_t(x) * 8;
        for (int c = 0; c < 4; ++c) {
            // The shift rounds down for negative differences too: 255 to 0 at factor 128 is 255 -
            // 128 = 127. The result stays between its two ends, and no colour channel can rise
            // above alpha, as premultiplied pixels require.
            e[c] = TL.v[c] + (((TR.v[c] - TL.v[c]) * fx) >> 8);
            e[4 + c] = BL.v[c] + (((BR.v[c] - BL.v[c]) * fx) >> 8) - e[c];
        }
    }
    int const* const edge = edges.data();
    // Rows can be shared out freely: each writes only its own pixels, and the edge table is no
    // longer changed.
    ForParallelRows(h, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            // Skipped rows keep what the block held, so a pass for one field leaves the other's
            // rows alone.
            if ((field == nField::kOddField && (y & 1) == 0) || (field == nField::kEvenField && (y & 1) != 0))
                continue;
            int const fy = int(long(y) * 256 / h);
            Pixel* row = block->pixels + long(y) * w;
            int const* e = edge;
            // Red over green in row 540 of 1080 has factor 128: red is 255 - 128 = 127, green 0 +
            // 127 = 127, alpha stays 255.
            for (int x = 0; x < w; ++x, e += 8)
                row[x] = nPixel::Make(unsigned(e[0] + ((e[4] * fy) >> 8)), unsigned(e[1] + ((e[5] * fy) >> 8)),
                                      unsigned(e[2] + ((e[6] * fy) >> 8)), unsigned(e[3] + ((e[7] * fy) >> 8)));
        }
    });
}

void cFSFBackgroundGenerator::Render(RGBABlock* dst, cRenderContext const& context)
{
    if (!dst || !dst->pixels || dst->width <= 0 || dst->height <= 0)
        return;
    // The gradient needs a block of its own because the blend must still find the old picture in
    // dst. Without a fitting one dst stays unchanged.
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch || !scratch->pixels || scratch->width != dst->width || scratch->height != dst->height)
        return;
    // Must finish before the blend, which goes over all rows at once whatever their field.
    ForEachField(this, context, [&](nField::eFieldPosition field) { RenderBackground(scratch, field); });
    eBlendingModesRGBA const mode = blending->Value();
    int const w = dst->width;
    ForParallelRows(dst->height, [&](int first, int last) {
        for (int y = first; y <= last; ++y)
            Blend(scratch->pixels + long(y) * w, dst->pixels + long(y) * w, w, mode);
    });
}

} // namespace nFilterStack
