/*
 * Scrambles a copy of the source in place, after seeding std::rand from the filter's one
 * parameter. Progressive frames are copied to dst and scrambled there; interlaced ones go field by
 * field through the context's scratch image, and pass unscrambled when that image is missing or of
 * another size.
 */
#include "filterstack/filters/stylize/blender.h"

#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/filters/stylize/fieldscratch.h"
#include "filterstack/parameterinteger.h"
#include "raster/displacementengines.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <cstdlib>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFBlender, "Blender")

cFSFBlender::cFSFBlender(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Blender"), true)
{
    seed = new cParameterInteger(this, FilterText(26010), 1234, false, 0, cParameter::eDisplayDefault,
                                 FilterText(26020), cWString());
    AddParameter(seed);
}

void cFSFBlender::ResetAllValues()
{
    cFilter::ResetAllValues();
    seed->Value(1234);
}

void cFSFBlender::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst))
        return;
    auto scramble = [&](RGBABlock* image) {
        // Seeded anew on each call, so both fields start from the same point of the sequence.
        std::srand(static_cast<unsigned>(seed->Value()));
        if (std::uint64_t const refused = cRenderBlend(image).Refused())
            context.Refuse(refused);
    };
    if (!nStylize::Interlaced(context)) {
        nKeying::CopySource(src, dst);
        scramble(dst);
        return;
    }
    RGBABlock* scratch = nStylize::Scratch(src, context);
    if (!scratch) {
        nKeying::CopySource(src, dst);
        return;
    }
    // Both fields share scratch, so each is written back to dst before the next is loaded.
    ForEachField(this, context, [&](nField::eFieldPosition field) {
        nField::Copy(src, field, scratch, nField::kFrame);
        scramble(scratch);
        nField::Copy(scratch, nField::kFrame, dst, field);
    });
}

} // namespace nFilterStack
