/*
 * Folds colours through a table built at compile time, which MapStraightColours applies to
 * unmultiplied colours over the whole frame.
 */
#include "filterstack/filters/effects/solarize.h"

#include "filterstack/filters/effects/straightmap.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFSolarize, "Solarize")

namespace {

struct cFoldTable {
    unsigned char t[256];
    constexpr cFoldTable() : t()
    {
        // The peak is 128: 127 and 129 both give 127, and 255 gives 1.
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<unsigned char>(i < 128 ? i : 256 - i);
    }
};
constexpr cFoldTable kFold;

} // namespace

cFSFSolarize::cFSFSolarize(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Solarize"), true)
{
}

void cFSFSolarize::DoSolarize(RGBABlock const* src, RGBABlock* dst)
{
    MapStraightColours(src, dst, kFold.t, nField::kFrame);
}

void cFSFSolarize::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const&)
{
    DoSolarize(src, dst);
}

} // namespace nFilterStack
