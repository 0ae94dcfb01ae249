/*
 * Supplies a starting colour range, a size check, a plain copy that relies on that check, and the
 * test for showing the source in a preview.
 */
#include "filterstack/filters/keying/keyingframe.h"

#include "filterstack/colorchannelrange.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <cstring>

namespace nFilterStack::nKeying {

cColorChannelRange DefaultRange()
{
    return cColorChannelRange{0.3, 0.5, 0.5, 0.7, true};
}

bool Fit(RGBABlock const* src, RGBABlock const* dst)
{
    return src && dst && dst->width > 0 && dst->height > 0 && src->width == dst->width &&
           src->height == dst->height;
}

void CopySource(RGBABlock const* src, RGBABlock* dst)
{
    // A block is not copied onto itself, since memcpy forbids overlap; blocks that do not fit
    // leave dst untouched.
    if (Fit(src, dst) && src != dst)
        std::memcpy(dst->pixels, src->pixels, std::size_t(dst->width) * std::size_t(dst->height) * sizeof(Pixel));
}

bool PreviewShowsSource(int displayMode, cRenderContext const& context)
{
    return context.preview && displayMode != 0;
}

} // namespace nFilterStack::nKeying
