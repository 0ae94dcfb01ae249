// What the stylize filters share when they render field by field: the two
// field positions of a context's field order and its scratch image.
#pragma once

#include "filterstack/rendercontext.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

namespace nFilterStack::nStylize {

inline bool Interlaced(cRenderContext const& context)
{
    return context.fieldOrder == nField::kLowerFirst || context.fieldOrder == nField::kUpperFirst;
}
inline nField::eFieldPosition FirstField(cRenderContext const& context)
{
    return context.fieldOrder == nField::kLowerFirst ? nField::kOddField : nField::kEvenField;
}
inline nField::eFieldPosition SecondField(cRenderContext const& context)
{
    return context.fieldOrder == nField::kLowerFirst ? nField::kEvenField : nField::kOddField;
}
// The context's scratch image when it has the source's size; null otherwise.
inline RGBABlock* Scratch(RGBABlock const* src, cRenderContext const& context)
{
    RGBABlock* scratch = context.RenderBlock();
    return scratch && scratch->width == src->width && scratch->height == src->height ? scratch : nullptr;
}

} // namespace nFilterStack::nStylize
