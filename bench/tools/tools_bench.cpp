// The stencil and the selection mask over a 1920 x 1080 page, each against a
// memcpy of the same bytes in the same run: the ratio is printed per case.
#include "blend/selectionmask.h"
#include "project/himage.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "tools/selection.h"
#include "tools/stencil.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kW = 1920, kH = 1080;

// Median of the runs, in milliseconds.
double Time(std::function<void()> const& setup, std::function<void()> const& run, int runs = 41)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        // The setup runs before every run and outside the clock, so a run that alters its input
        // finds it restored without the repair being timed.
        setup();
        const auto a = std::chrono::steady_clock::now();
        run();
        const auto b = std::chrono::steady_clock::now();
        t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
    }
    // With the default 41 runs this places the 21st smallest time at index 20. A partial sort is
    // enough, as only that element is read.
    std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
    return t[runs / 2];
}

// The limit is only printed beside the ratio; exceeding it does not change the exit code.
void Report(char const* name, double ms, double copyMs, double limit)
{
    std::printf("%-48s %8.3f ms  memcpy %7.3f ms  ratio %5.2f  (limit %.1f)\n", name, ms, copyMs, ms / copyMs, limit);
}

} // namespace

int main()
{
    RGBABlock page(kW, kH, true), undo(kW, kH, true), copy(kW, kH, true);
    ByteBlock stencil(kW, kH, true);
    // The fixed seed gives the same pixels and stroke values on every start.
    std::mt19937 rng(3);
    for (int i = 0; i < kW * kH; ++i)
        undo.pixels[i] = nPixel::Make(255, rng() & 0xff, rng() & 0xff, rng() & 0xff);
    HImage.page = &page;
    HImage.undo = &undo;
    HImage.stencil = &stencil;
    HImage.stencilOn = 1;
    const std::size_t imageBytes = sizeof(Pixel) * kW * kH;

    auto copyImage = [&] { std::memcpy(copy.pixels, undo.pixels, imageBytes); };
    // Measured once and used as the divisor for all three stencil cases.
    const double imageCopy = Time([] {}, copyImage);
    auto samePage = [&] { std::memcpy(page.pixels, undo.pixels, imageBytes); };

    std::memset(stencil.samples, 128, std::size_t(kW) * kH);
    Report("BlendCurrentImageWithStencil unchanged, s 128", Time(samePage, [] { BlendCurrentImageWithStencil(); }),
           imageCopy, 1.5);
    std::memset(stencil.samples, 255, std::size_t(kW) * kH);
    // Flipping one bit in each byte makes every pixel differ from undo in all four channels,
    // without carries between them: 255 becomes 239. The page is rebuilt from undo each time, so
    // repeated runs do not flip the bits back.
    auto changed = [&] {
        for (int i = 0; i < kW * kH; ++i)
            page.pixels[i] = undo.pixels[i] ^ 0x10101010u;
    };
    Report("BlendCurrentImageWithStencil open stencil", Time(changed, [] { BlendCurrentImageWithStencil(); }),
           imageCopy, 1.5);
    std::memset(stencil.samples, 128, std::size_t(kW) * kH);
    Report("BlendCurrentImageWithStencil all changed, s 128", Time(changed, [] { BlendCurrentImageWithStencil(); }),
           imageCopy, 4);

    // The selection: the mask bytes against a copy of them.
    HImage.stencil = nullptr;
    // The stencil is detached before the selection cases so that it plays no part in them.
    HImage.stencilOn = 0;
    SelectionMask s;
    s.mask = AllocByteBlock(kW, kH);
    s.sm_testempty = sm_testempty;
    s.sm_dry = sm_dry;
    ByteBlock other(kW, kH, true);
    const std::size_t maskBytes = std::size_t(kW) * kH;
    const double maskCopy = Time([] {}, [&] { std::memcpy(other.samples, s.mask->samples, maskBytes); });
    Report("sm_testempty, empty mask", Time([] {}, [&] { sm_testempty(&s); }), maskCopy, 2);
    // The only sample set is the last one, so a scan from the start has to pass the whole mask to
    // find it. It is written directly, so the empty flag must be cleared by hand to agree with it.
    s.mask->samples[maskBytes - 1] = 1;
    s.empty = 0;
    int x, y, w, h;
    Report("sm_getzone, one sample at the end", Time([] {}, [&] { sm_getzone(&s, &x, &y, &w, &h); }), maskCopy, 2);
    MaskBlock stroke(kW, kH, true);
    // Rows 0, 3, 6 and so on get random 16-bit values and the two rows between them stay zero, so
    // the blend meets both filled and empty rows.
    for (int i = 0; i < kW * kH; ++i)
        stroke.samples[i] = (i / kW) % 3 ? 0 : std::uint16_t(rng());
    // Three bytes per pixel: two for the stroke sample and one for the mask byte, the data the
    // blend has to go through.
    std::vector<unsigned char> from(3 * maskBytes), to(3 * maskBytes);
    const double strokeCopy = Time([] {}, [&] { std::memcpy(to.data(), from.data(), 3 * maskBytes); });
    Report("sm_blendmask, whole mask (vs stroke + mask bytes)",
           Time([&] { std::memset(s.mask->samples, 0, maskBytes); }, [&] { sm_blendmask(&s, &stroke, 0, 0, kW, kH); }),
           strokeCopy, 2);
    // The same work again, measured against a copy of the mask bytes alone, which is a third of
    // the previous reference.
    Report("sm_blendmask, whole mask", Time([&] { std::memset(s.mask->samples, 0, maskBytes); },
                                            [&] { sm_blendmask(&s, &stroke, 0, 0, kW, kH); }),
           maskCopy, 2);
    // The mask was allocated separately from s and is released by hand; the other blocks go with
    // their scope.
    FreeByteBlock(s.mask);
    HImage.page = HImage.undo = nullptr;
    return 0;
}
