#include "blend/pixelmix.h"

#include "blend/rowmath.h"
#include "blend/rowsimd.h"

#include <cstdlib>
#include <cstring>

using namespace nRowMath;

std::int16_t* mul255 = nullptr;
std::int16_t* mul255c = nullptr;

int OpenAero()
{
    if (mul255)
        return 1;
    auto* table = static_cast<std::int16_t*>(std::calloc(512 * 256, sizeof(std::int16_t)));
    if (!table)
        return 0;
    std::int16_t* centre = table + 65536;
    for (int b = -255; b <= 255; ++b)
        for (int a = 0; a < 256; ++a)
            centre[b * 256 + a] = std::int16_t(b >= 0 ? (a * b + 254) / 255 : (a * b - 254) / 255);
    mul255 = table;
    mul255c = centre;
    return 1;
}

void CloseAero()
{
    std::free(mul255);
    mul255 = nullptr;
    mul255c = nullptr;
}

void ChangeDensitePixel(const Pixel* src, Pixel* dst, int w, int h, int srcGap, int dstGap, int density)
{
    if (w < 1)
        return;
    const int d = int(Opacity(density));
    for (int y = 0; y < h; ++y) {
        if (d > 254) {
            std::memmove(dst, src, size_t(w) * sizeof(Pixel));
        } else {
            using namespace nRowSimd;
            Rows(
                src, dst, w,
                [v = Splat(unsigned(d))](U16 s, U16) { return Select(AlphaOf(s) == 0, s, (s * v) >> 8); },
                [d](Pixel s, Pixel) {
                    const Pixel r = PerByte(s, s, [d](int sx, int, int) { return (sx * d) >> 8; });
                    return (s & 0xffu) == 0 ? s : r;
                });
        }
        src += w + srcGap;
        dst += w + dstGap;
    }
}
