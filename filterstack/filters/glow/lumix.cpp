#include "filterstack/filters/glow/lumix.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/imagesource.h"
#include "filterstack/parametersource.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFLumix, "Lumix")

namespace {

// A source's picture at the render's time, locked; null when it gives none.
RGBABlock* LockSource(cParameterImageSource const* parameter, RGBABlock const* input,
                      cRenderContext const& context)
{
    cImageSource value = parameter->Value();
    value.Set(context);
    return value.LockImageSourceBlock(input, true, false);
}

// The picture at the frame's size: itself when it has it, else a resampled
// copy (each field apart in interlaced projects); null when none can be made.
RGBABlock* FrameSized(RGBABlock* picture, RGBABlock const* frame, cRenderContext const& context)
{
    if (picture->width == frame->width && picture->height == frame->height)
        return picture;
    RGBABlock* copy = AllocBlock(frame->width, frame->height);
    if (!copy)
        return nullptr;
    if (context.fieldOrder != nField::kNoFieldOrder) {
        nField::BlitTrilinear(picture, nField::kEvenField, copy, nField::kEvenField);
        nField::BlitTrilinear(picture, nField::kOddField, copy, nField::kOddField);
    } else {
        nField::BlitTrilinear(picture, nField::kFrame, copy, nField::kFrame);
    }
    return copy;
}

} // namespace

cFSFLumix::cFSFLumix(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Lumix"), true)
{
    image = new cParameterImageSource(this, FilterText(26710), cImageSource(cImageSource::kInput), false, 0,
                                      cParameter::eDisplayDefault, FilterText(26750));
    AddParameter(image);
    luminance = new cParameterImageSource(this, FilterText(26711), cImageSource(cImageSource::kSpare), false, 0,
                                          cParameter::eDisplayDefault, FilterText(26751));
    AddParameter(luminance);
}

void cFSFLumix::ResetAllValues()
{
    cFilter::ResetAllValues();
    image->Value(cImageSource(cImageSource::kInput));
    luminance->Value(cImageSource(cImageSource::kSpare));
}

void cFSFLumix::DoLumix(RGBABlock* dst, RGBABlock const* a, RGBABlock const* b)
{
    int const w = dst->width;
    ForParallelRows(dst->height, [&](int first, int last) {
        long const begin = long(first) * w, end = long(last + 1) * w;
        for (long i = begin; i < end; ++i) {
            Pixel const q = b->pixels[i];
            int const qa = int(nPixel::Alpha(q));
            if (qa == 0)
                continue;
            int const l = int(nPixel::Red(q) + nPixel::Green(q) + nPixel::Blue(q)) * 255 / (3 * qa);
            int const d = qa * (l - 128) / 255;
            if (d == 0)
                continue;
            Pixel const p = a->pixels[i];
            int const pa = int(nPixel::Alpha(p));
            auto channel = [pa, d](unsigned c) {
                int const v = int(c) + d;
                return unsigned(v > 255 ? pa : v < 0 ? 0 : v * pa / 255);
            };
            dst->pixels[i] =
                nPixel::Make(unsigned(pa), channel(nPixel::Red(p)), channel(nPixel::Green(p)), channel(nPixel::Blue(p)));
        }
    });
}

void cFSFLumix::Render(RGBABlock* dst, cRenderContext const& context)
{
    if (!dst || !dst->pixels || dst->width <= 0 || dst->height <= 0)
        return;
    RGBABlock* first = LockSource(image, dst, context);
    if (!first)
        return;
    RGBABlock* second = LockSource(luminance, dst, context);
    if (!second) {
        cImageSource::UnlockImageSourceBlock(first);
        return;
    }
    RGBABlock* a = FrameSized(first, dst, context);
    RGBABlock* b = FrameSized(second, dst, context);
    if (a && b)
        DoLumix(dst, a, b);
    cImageSource::UnlockImageSourceBlock(first);
    cImageSource::UnlockImageSourceBlock(second);
    if (a != first)
        rgbablock_free(a);
    if (b != second)
        rgbablock_free(b);
}

} // namespace nFilterStack
