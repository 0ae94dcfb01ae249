// The live preview of the five-filter stack on a 1920 x 1080 drawing (a sixth
// opaque, a third partly transparent): Colour adjust (brightness 8, contrast
// 15, saturation 25, gamma 1.2, hue 15), Gaussian blur 8, Glow (radius 12,
// yellow), Grain (30) and Lighting (one spot at (1150, 420), height 700, cone
// 100°, intensity 140 %), rendered as the stack panel's preview renders it
// (one cStack::Render with a preview context made for the render).
#pragma once

#include "core/error.h"
#include "filterstack/filters/blur/gaussianblur.h"
#include "filterstack/filters/colour/coloradjust.h"
#include "filterstack/filters/glow/glow.h"
#include "filterstack/filters/light/lightarray.h"
#include "filterstack/filters/light/lightingfilter.h"
#include "filterstack/filters/stylize/grain.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "raster/rgbablock.h"
#include "tests/filterstack/drawingfixture.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace nPreviewStack {

constexpr int kW = 1920, kH = 1080;
constexpr std::size_t kBytes = std::size_t(kW) * kH * sizeof(Pixel);

inline RGBABlock const& Drawing()
{
    static RGBABlock const* const drawing = [] {
        auto* block = new RGBABlock(kW, kH, false);
        nDrawingFixture::Paint(*block, 2024);
        return block;
    }();
    return *drawing;
}

struct cPreviewStack {
    nFilterStack::cStack stack{cWString(L"bench")};
    std::vector<nFilterStack::cFilter*> filters;

    cPreviewStack()
    {
        using namespace nFilterStack;
        auto* adjust = new cFSFColorAdjust(&stack);
        adjust->brightness->Value(8);
        adjust->contrast->Value(15);
        adjust->saturation->Value(25);
        adjust->gamma->Value(1.2);
        adjust->hue->Value(15);
        auto* blur = new cFSFGaussianBlur(&stack);
        blur->horizontal->Value(8);
        blur->vertical->Value(8);
        auto* glow = new cFSFGlow(&stack);
        glow->radiusX->Value(12);
        glow->radiusY->Value(12);
        glow->colour->Value(nPixel::Make(255, 255, 255, 0));
        auto* grain = new cFSFGrain(&stack);
        grain->amount->Value(30);
        auto* lighting = new cFSFLighting(&stack);
        lighting->Lights()->NewParameter(nFSFLightingLOCAL::cLArray::kSpotDown);
        cParameterGroup* spot = lighting->Lights()->Light(0);
        dynamic_cast<cParameterPoint2*>(spot->Parameter(0))->Value(cPathPoint2D{1150, 420, 0});
        dynamic_cast<cParameterDouble*>(spot->Parameter(1))->Value(700);
        dynamic_cast<cParameterDouble*>(spot->Parameter(2))->Value(100);
        dynamic_cast<cParameterDouble*>(spot->Parameter(3))->Value(140);
        filters = {adjust, blur, glow, grain, lighting};
        for (cFilter* f : filters)
            stack.AddFilter(f);
    }
};

// One preview render of the stack, its context made for it as the panel does.
inline void RenderPreview(nFilterStack::cStack& stack, RGBABlock* dst)
{
    nFilterStack::cRenderContext const context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true);
    stack.BeginRenderRange(0, 0);
    cError::Delete(stack.Render(&Drawing(), dst, context));
    stack.EndRenderRange(0, 0);
    benchmark::DoNotOptimize(dst->pixels);
}

// One filter of the stack on what the filters before it make, as the stack
// renders it: the first from the source into another block, a later one in
// place on what it is given (copied there untimed by Prepare) or from it into
// another block.
class cFilterRender {
public:
    cFilterRender(cPreviewStack& p, int index)
        : mFilter(p.filters[std::size_t(index)]), mInPlace(index > 0 && mFilter->IsInPlace()),
          mContext(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 0.1, true), mInput(kW, kH, false),
          mOutput(kW, kH, true)
    {
        mContext.RenderBlock();
        std::memcpy(mInput.pixels, Drawing().pixels, kBytes);
        for (int i = 0; i < index; ++i) {
            nFilterStack::cFilter* const f = p.filters[std::size_t(i)];
            f->RenderTime(0);
            if (f->IsInPlace()) {
                std::memcpy(mOutput.pixels, mInput.pixels, kBytes);
                f->Render(&mOutput, mContext);
            } else {
                f->Render(&mInput, &mOutput, mContext);
            }
            std::memcpy(mInput.pixels, mOutput.pixels, kBytes);
        }
        // The output block touched.
        std::memcpy(mOutput.pixels, mInput.pixels, kBytes);
    }

    RGBABlock const& Input() const { return mInput; }
    void Prepare()
    {
        if (mInPlace)
            std::memcpy(mOutput.pixels, mInput.pixels, kBytes);
    }
    void Render()
    {
        mFilter->RenderTime(0);
        if (mInPlace)
            mFilter->Render(&mOutput, mContext);
        else
            mFilter->Render(&mInput, &mOutput, mContext);
        benchmark::DoNotOptimize(mOutput.pixels);
    }

private:
    nFilterStack::cFilter* mFilter;
    bool mInPlace;
    nFilterStack::cRenderContext mContext;
    RGBABlock mInput;
    RGBABlock mOutput;
};

} // namespace nPreviewStack
