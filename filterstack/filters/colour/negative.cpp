#include "filterstack/filters/colour/negative.h"

#include "core/parallelprocess.h"
#include "raster/rgbablock.h"

#include <cstring>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFNegative, "Negative")

namespace {

// Premultiplied colours: each colour byte c becomes alpha - c (the premultiplied
// form of 255 minus the straight colour); a transparent pixel stays 0. Four
// pixels a step: alpha spread over its pixel's bytes, a bytewise subtraction
// (no borrow crosses a byte) and the alpha byte put back.
typedef unsigned tWords __attribute__((vector_size(16)));
typedef unsigned char tBytes __attribute__((vector_size(16)));

inline Pixel Negative(Pixel v)
{
    Pixel const a = v & 0xFFu;
    return a | ((a - (v >> 8)) & 0xFFu) << 8 | ((a - (v >> 16)) & 0xFFu) << 16 | ((a - (v >> 24)) & 0xFFu) << 24;
}

class cNegativeRows : public nOS::cParallelProcess {
public:
    explicit cNegativeRows(RGBABlock* block) : mBlock(block) {}
    void Apply() override { RunMulti(0, mBlock->height - 1); }
    void Run(int first, int last) override
    {
        int const w = mBlock->width;
        Pixel* p = mBlock->pixels + static_cast<long>(first) * w;
        long const n = static_cast<long>(last - first + 1) * w;
        long i = 0;
        for (; i + 4 <= n; i += 4) {
            tWords v;
            std::memcpy(&v, p + i, sizeof v);
            tWords const a = v & 0xFFu;
            tWords spread = a | a << 8;
            spread |= spread << 16;
            tWords const out = ((tWords)((tBytes)spread - (tBytes)v) & 0xFFFFFF00u) | a;
            std::memcpy(p + i, &out, sizeof out);
        }
        for (; i < n; ++i)
            p[i] = Negative(p[i]);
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
