/*
 * Reduces the colour channels to a few even levels through a 256-entry table. Render calls DoPost
 * for the fields it is given, and DoPost rebuilds the table from the current level count before
 * mapping the rows.
 */
#include "filterstack/filters/effects/posterize.h"

#include "filterstack/filters/effects/straightmap.h"
#include "filterstack/parameterinteger.h"

#include <algorithm>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFPosterize, "Posterize")

namespace {
constexpr int kPosterizeLevels = 5;
}

cFSFPosterize::cFSFPosterize(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Posterize"), true)
{
    levels = new cParameterBoundedInteger(this, FilterText(27310), kPosterizeLevels, 2, 255, false, 0,
                                          cParameter::eDisplayDefault, FilterText(27350), cWString());
    AddParameter(levels);
}

void cFSFPosterize::ResetAllValues()
{
    cFilter::ResetAllValues();
    levels->Value(kPosterizeLevels);
}

void cFSFPosterize::LevelTable(int n, unsigned char (&table)[256])
{
    // At least 2 levels, or the division by n - 1 below would be by zero.
    n = std::clamp(n, 2, 255);
    int band = 0, value = 0, end = int(255.0 / n);
    for (int i = 0; i < 256; ++i) {
        // Stored before the band moves on, so end belongs to the lower band. With n = 5, input 51
        // still gives 0, then end becomes 102 and value 63, which input 52 takes.
        table[i] = static_cast<unsigned char>(value);
        if (i >= end) {
            end = int((band + 2) * 255.0 / n);
            value = int((band + 1) * 255.0 / (n - 1));
            ++band;
        }
    }
}

void cFSFPosterize::DoPost(RGBABlock const* src, RGBABlock* dst, nField::eFieldPosition field)
{
    unsigned char table[256];
    LevelTable(levels->Value(), table);
    MapStraightColours(src, dst, table, field);
}

void cFSFPosterize::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    ForEachField(this, context, [&](nField::eFieldPosition field) { DoPost(src, dst, field); });
}

} // namespace nFilterStack
