/*
 * Render locks two pictures through LockSource, brings each to the frame's size with FrameSized,
 * lets DoLumix combine them into dst, then gives every block back. DoLumix cuts the frame into
 * bands of rows, and LumixRun works on one band at a time, so no pixel depends on another. The
 * second picture's brightness becomes a signed offset around 128, weighted by that pixel's alpha,
 * and the offset is added to the first picture's colours. When either source gives no picture or a
 * copy can't be made, dst stays as it was.
 */
#include "filterstack/filters/glow/lumix.h"

#include "filterstack/filters/effects/parallelrows.h"
#include "filterstack/imagesource.h"
#include "filterstack/parametersource.h"
#include "raster/field.h"
#include "raster/rgbablock.h"

#include <algorithm>
#include <cstdint>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFLumix, "Lumix")

namespace {

// m[a] = ceil(2^32 / (3a)): (n * m[a]) >> 32 is n / (3a), truncated, exactly
// for every n below 2^32 / (3a), so for every n = (r + g + b) * 255.
struct cThirds {
    // Entry 0 stays zero, since the divisor would be zero; LumixRun leaves transparent pixels
    // before it looks anything up.
    std::uint64_t m[256];
    constexpr cThirds() : m()
    {
        for (std::uint64_t a = 1; a < 256; ++a)
            m[a] = ((std::uint64_t(1) << 32) + 3 * a - 1) / (3 * a);
    }
};
constexpr cThirds kThirds;

// Both b[i] and a[i] are read before dst[i] is written, so either input may be the same block as
// dst.
void LumixRun(Pixel* dst, Pixel const* a, Pixel const* b, long n)
{
    for (long i = 0; i < n; ++i) {
        Pixel const q = b[i];
        unsigned const qa = nPixel::Alpha(q);
        if (qa == 0)
            continue;
        // The sum is premultiplied, so the mean has to be divided by alpha before it is compared
        // with 128. With alpha 128 and all channels 100: 300 * 255 / 384 gives 199, which is 71
        // above the middle, and 128 * 71 / 255 gives an offset of 35.
        unsigned const sum = nPixel::Red(q) + nPixel::Green(q) + nPixel::Blue(q);
        // Opaque, the luminance is the mean and the offset its distance from 128.
        int const d = qa == 255 ? int(sum / 3) - 128
                                : int(qa) * (int((sum * 255 * kThirds.m[qa]) >> 32) - 128) / 255;
        // The division truncates towards zero, so a faint pixel close to 128 ends here too: alpha
        // 50 and luminance 130 give 100 / 255, which is 0.
        if (d == 0)
            continue;
        Pixel const p = a[i];
        int const pa = int(nPixel::Alpha(p));
        if (pa == 255) {
            auto channel = [d](unsigned c) { return unsigned(std::clamp(int(c) + d, 0, 255)); };
            dst[i] = nPixel::Make(255, channel(nPixel::Red(p)), channel(nPixel::Green(p)), channel(nPixel::Blue(p)));
            continue;
        }
        auto channel = [pa, d](unsigned c) {
            int const v = int(c) + d;
            return unsigned(v > 255 ? pa : v < 0 ? 0 : v * pa / 255);
        };
        dst[i] = nPixel::Make(unsigned(pa), channel(nPixel::Red(p)), channel(nPixel::Green(p)), channel(nPixel::Blue(p)));
    }
}

// A source's picture at the render's time, locked; null when it gives none.
RGBABlock* LockSource(cParameterImageSource const* parameter, RGBABlock const* input,
                      cRenderContext const& context)
{
    cImageSource value = parameter->Value();
    value.Set(context);
    RGBABlock* block = value.LockImageSourceBlock(input, true, false);
    if (!block && value.Refused())
        context.Refuse(value.Refused());
    return block;
}

// The picture at the frame's size: itself when it has it, else a resampled
// copy (each field apart in interlaced projects); null when none can be made.
RGBABlock* FrameSized(RGBABlock* picture, RGBABlock const* frame, cRenderContext const& context)
{
    // The same pointer coming back tells Render that there is no copy to free.
    if (picture->width == frame->width && picture->height == frame->height)
        return picture;
    RGBABlock* copy = context.NewBlock(frame->width, frame->height);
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
    // The last row is inclusive, hence the + 1 in the count. Rows lie end to end without padding,
    // so a band is one unbroken run of pixels.
    ForParallelRows(dst->height, [&](int first, int last) {
        long const begin = long(first) * w;
        LumixRun(dst->pixels + begin, a->pixels + begin, b->pixels + begin, long(last - first + 1) * w);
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
    // A source's own block is only unlocked; a block that differs from it was made by FrameSized
    // and belongs to this method.
    if (a != first)
        rgbablock_free(a);
    if (b != second)
        rgbablock_free(b);
}

} // namespace nFilterStack
