#include "filterstack/filters/colour/negative.h"

#include "core/parallelprocess.h"
#include "raster/rgbablock.h"

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFNegative, "Negative")

namespace {

// Premultiplied colours: each colour byte c becomes alpha - c (the premultiplied
// form of 255 minus the straight colour); a transparent pixel stays 0.
class cNegativeRows : public nOS::cParallelProcess {
public:
    explicit cNegativeRows(RGBABlock* block) : mBlock(block) {}
    void Apply() override { RunMulti(0, mBlock->height - 1); }
    void Run(int first, int last) override
    {
        int const w = mBlock->width;
        Pixel* p = mBlock->pixels + static_cast<long>(first) * w;
        long const n = static_cast<long>(last - first + 1) * w;
        for (long i = 0; i < n; ++i) {
            Pixel const v = p[i];
            Pixel const a = v & 0xFFu;
            Pixel const r = (a - (v >> 8)) & 0xFFu;
            Pixel const g = (a - (v >> 16)) & 0xFFu;
            Pixel const b = (a - (v >> 24)) & 0xFFu;
            p[i] = a | r << 8 | g << 16 | b << 24;
        }
    }

    using nOS::cParallelProcess::Run;

private:
    RGBABlock* mBlock;
};

} // namespace

cFSFNegative::cFSFNegative(cStack* stack)
    : cFilter(stack, RegistryName(), FilterDisplayName("Negative"), true)
{
}

void cFSFNegative::Render(RGBABlock* dst, cRenderContext const&)
{
    if (!dst || dst->width < 1 || dst->height < 1)
        return;
    cNegativeRows rows(dst);
    rows.Apply();
}

} // namespace nFilterStack
