// Field-by-field rendering from a source into a separate destination: one pass
// over the whole frame without a field order; otherwise each field rebuilt as a
// whole frame in the context's scratch block and passed with its position, the
// filter moved half a frame later before the second. Without a scratch block
// of the source's size the source passes unchanged.
#pragma once

#include "filterstack/filterclass.h"
#include "filterstack/filters/keying/keyingframe.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

// pass(RGBABlock const* from, nField::eFieldPosition field).
template <class Pass>
void ForEachFieldFrom(cFilter* filter, RGBABlock const* src, RGBABlock* dst, cRenderContext const& context,
                      Pass&& pass)
{
    if (context.fieldOrder != nField::kLowerFirst && context.fieldOrder != nField::kUpperFirst) {
        pass(src, nField::kFrame);
        return;
    }
    RGBABlock* scratch = context.RenderBlock();
    if (!scratch || scratch->width != src->width || scratch->height != src->height) {
        nKeying::CopySource(src, dst);
        return;
    }
    ForEachField(filter, context, [&](nField::eFieldPosition field) {
        nField::Copy(src, field, scratch, nField::kFrame);
        pass(static_cast<RGBABlock const*>(scratch), field);
    });
}

} // namespace nFilterStack
