/*
 * Draws the source as a grid of cells sized by two parameters, through an engine that either fills
 * flat cells from one block into another or smooths a block in place. A progressive frame takes
 * one pass. An interlaced frame takes two: the first field, spread over a full frame, is drawn
 * straight into the destination, then the parameters move on half a frame and the second field's
 * result replaces its own rows there.
 */
#include "filterstack/filters/stylize/mosaic.h"

#include "filterstack/filters/keying/keyingframe.h"
#include "filterstack/filters/stylize/fieldscratch.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "raster/displacementengines.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <memory>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFMosaic, "Mosaic")

cFSFMosaic::cFSFMosaic(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("Mosaic"), true)
{
    smooth =
        new cParameterBool(this, FilterText(26920), false, false, 0, cParameter::eDisplayDefault, FilterText(26950));
    AddParameter(smooth);
    cellWidth = new cParameterBoundedDouble(this, FilterText(26921), 5.0, 0.0, 100.0, false, 0,
                                            cParameter::eDisplayDefault, FilterText(26951), cWString(), 1.0);
    AddParameter(cellWidth);
    cellHeight = new cParameterBoundedDouble(this, FilterText(26922), 5.0, 0.0, 100.0, false, 0,
                                             cParameter::eDisplayDefault, FilterText(26952), cWString(), 1.0);
    AddParameter(cellHeight);
}

void cFSFMosaic::ResetAllValues()
{
    cFilter::ResetAllValues();
    smooth->Value(false);
    cellWidth->Value(5.0);
    cellHeight->Value(5.0);
}

void cFSFMosaic::Cells(RGBABlock const* from, RGBABlock* to) const
{
    // A size that is not finite counts as 0, and without smooth a 0 in either size gives a plain
    // copy: width 0 with height 5 leaves the image unchanged.
    double const w = FiniteOr(cellWidth->Value(), 0.0), h = FiniteOr(cellHeight->Value(), 0.0);
    if (smooth->Value()) {
        // The smooth engine works on its image in place.
        if (from != to)
            nKeying::CopySource(from, to);
        cRenderMosaic(nullptr, to, w, h, true);
    } else if (w <= 0 || h <= 0) {
        nKeying::CopySource(from, to);
    } else {
        cRenderMosaic(from, to, w, h, false);
    }
}

void cFSFMosaic::Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
{
    if (!nKeying::Fit(src, dst))
        return;
    if (!nStylize::Interlaced(context)) {
        Cells(src, dst);
        return;
    }
    RGBABlock* scratch = nStylize::Scratch(src, context);
    if (!scratch) {
        nKeying::CopySource(src, dst);
        return;
    }
    // Both fields of dst first hold the first field's cells.
    nField::Copy(src, nStylize::FirstField(context), scratch, nField::kFrame);
    Cells(scratch, dst);
    std::unique_ptr<RGBABlock, void (*)(RGBABlock*)> second(AllocBlockFast(dst->width, dst->height), rgbablock_free);
    // Without this block both fields keep the first field's cells, and the parameters have not
    // moved yet.
    if (!second)
        return;
    RenderTime(context.current + 0.5);
    nField::eFieldPosition const f2 = nStylize::SecondField(context);
    // Read again, since smooth may differ at the later time. Smoothing needs just the one block;
    // flat cells need a separate input, and scratch can be refilled because the first field's
    // cells are already in dst.
    if (smooth->Value()) {
        nField::Copy(src, f2, second.get(), nField::kFrame);
        Cells(second.get(), second.get());
    } else {
        nField::Copy(src, f2, scratch, nField::kFrame);
        Cells(scratch, second.get());
    }
    nField::Copy(second.get(), nField::kFrame, dst, f2);
}

} // namespace nFilterStack
