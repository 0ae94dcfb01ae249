/*
 * Mixes rectangles of 32-bit pixels whose lowest byte is the alpha, treating colour bytes as
 * already multiplied by it. The kernels state their rule twice, for 16-bit lanes and for a single
 * pixel, and row helpers run the pair, so both forms must change together to keep results equal.
 * Gaps count the pixels between the end of one row and the start of the next. OpenAero and
 * CloseAero stand apart: they publish and withdraw a product table through two shared pointers.
 */
#include "blend/pixelmix.h"

#include "blend/pixelmix_avx2.h"
#include "blend/pixelmix_avx512.h"
#include "blend/rowisa.h"

#include "blend/rowmath.h"
#include "blend/rowsimd.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace nRowMath;

// Start of the table; null before OpenAero and after CloseAero.
std::int16_t const* mul255 = nullptr;
// Middle of the same table, so that mul255c[b * 256 + a] also works for b down to -255.
std::int16_t const* mul255c = nullptr;

namespace {

// Made when the program is compiled: a start neither computes it nor writes its pages.
constexpr std::array<std::int16_t, 512 * 256> MakeProducts()
{
    // The offset 65536 keeps negative b inside the array. The largest index, for b = 255 and a =
    // 255, is 131071, the last element; the first 256 entries stay 0.
    std::array<std::int16_t, 512 * 256> table{};
    for (int b = -255; b <= 255; ++b)
        for (int a = 0; a < 256; ++a)
            table[65536 + b * 256 + a] = std::int16_t(b >= 0 ? (a * b + 254) / 255 : (a * b - 254) / 255);
    return table;
}
constexpr std::array<std::int16_t, 512 * 256> kProducts = MakeProducts();

} // namespace

int OpenAero()
{
    // Only points at constant data, so repeating the call changes nothing and CloseAero has
    // nothing to free.
    mul255 = kProducts.data();
    mul255c = mul255 + 65536;
    return 1;
}

void CloseAero()
{
    mul255 = nullptr;
    mul255c = nullptr;
}

void ChangeDensitePixel(const Pixel* src, Pixel* dst, int w, int h, int srcGap, int dstGap, int density)
{
    if (w < 1)
        return;
    const int d = int(Opacity(density));
    for (int y = 0; y < h; ++y) {
        // Full density is a copy because the shift below would lose a level: (255 * 255) >> 8 is
        // 254. memmove also allows the two rows to overlap.
        if (d > 254) {
            std::memmove(dst, src, size_t(w) * sizeof(Pixel));
        } else {
            using namespace nRowSimd;
            // Scales all four bytes, alpha included, by d / 256: 200 at d = 128 becomes 100. A
            // pixel with alpha 0 keeps its colour bytes unscaled.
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

namespace {

using nRowSimd::AlphaOf;
using nRowSimd::Select;
using nRowSimd::Splat;
using nRowSimd::U16;

inline unsigned A(Pixel p) { return p & 0xffu; }

// Per-byte rule g(x of a, x of b, byte index) for two pixels.
template <class G>
inline Pixel Bytes2(Pixel a, Pixel b, G g)
{
    // g runs for the alpha byte too, so a rule meant for colour alone would have to test the
    // index.
    Pixel r = 0;
    for (int c = 0; c < 4; ++c)
        r |= Put(g(Byte(a, c), Byte(b, c), c), c);
    return r;
}

// Runs fn(a, b, out, w) over h rows with gaps.
template <class F>
void Rect2(const Pixel* a, const Pixel* b, Pixel* out, int w, int h, int gapA, int gapB, int gapOut, F fn)
{
    if (w < 1)
        return;
    for (int y = 0; y < h; ++y) {
        fn(a, b, out, w);
        a += w + gapA;
        b += w + gapB;
        out += w + gapOut;
    }
}

// top follows the divisor the caller uses: 255 with Ceil255, 256 where products are shifted by 8.
inline unsigned Density(int d, unsigned top) { return unsigned(std::clamp(d, 0, int(top))); }

} // namespace

// Lays top over bottom: a top alpha of 204 leaves 51/255 of the bottom, so bytes 60 and 200 give
// 60 + 40 = 100. Where top's alpha is 0 the bottom is copied and top's colour bytes are dropped.
void AeroBrushBehindDest(const Pixel* top, const Pixel* bottom, Pixel* dst, int n)
{
    nRowSimd::Rows2(
        top, bottom, dst, n,
        [](U16 t, U16 b) {
            const U16 ta = AlphaOf(t);
            return Select(ta == 0, b, t + nRowSimd::Div255(b * (255 - ta)));
        },
        [](Pixel t, Pixel b) {
            const unsigned k = 255 - A(t);
            const Pixel r = Bytes2(t, b, [k](unsigned tx, unsigned bx, int) { return tx + Div255(bx * k); });
            return A(t) == 0 ? b : r;
        });
}

void AeroMixRectDest(const Pixel* a, int densityA, const Pixel* b, int densityB, Pixel* dst, int w, int h, int gapA,
                     int gapB, int gapDst)
{
    const unsigned da = Density(densityA, 255), db = Density(densityB, 255);
    // A shortcut with the same result as the general rule, where tb would be b's alpha and ka
    // would be 255 - tb.
    if (da == 255 && db == 255) {
        Rect2(a, b, dst, w, h, gapA, gapB, gapDst, [](const Pixel* pa, const Pixel* pb, Pixel* out, int n) {
            nRowSimd::Rows2(
                pa, pb, out, n,
                [](U16 av, U16 bv) {
                    const U16 ba = AlphaOf(bv);
                    return Select(ba == 0, av, bv + nRowSimd::Ceil255(av * (255 - ba)));
                },
                [](Pixel pa1, Pixel pb1) {
                    const unsigned k = 255 - A(pb1);
                    const Pixel r =
                        Bytes2(pa1, pb1, [k](unsigned ax, unsigned bx, int) { return bx + Ceil255(ax * k); });
                    return A(pb1) == 0 ? pa1 : r;
                });
        });
        return;
    }
    // tb = ceil(bA * db / 255); the alpha lane of ceil(b * db / 255) is tb itself.
    Rect2(a, b, dst, w, h, gapA, gapB, gapDst, [da, db](const Pixel* pa, const Pixel* pb, Pixel* out, int n) {
        nRowSimd::Rows2(
            pa, pb, out, n,
            [vda = Splat(da), vdb = Splat(db)](U16 av, U16 bv) {
                // b lies over a. With da = 255, db = 51 and b opaque, tb is 51 and ka is 204, so
                // bytes 100 in a and 200 in b give 40 + 80 = 120. ka is at most 255 - tb, which
                // keeps the sum within a byte as long as b's colour bytes do not exceed its alpha.
                const U16 tb = nRowSimd::Ceil255(AlphaOf(bv) * vdb);
                const U16 ka = nRowSimd::Ceil255(vda * (255 - tb));
                return Select(tb == 0, nRowSimd::Ceil255(av * vda),
                              nRowSimd::Ceil255(bv * vdb) + nRowSimd::Ceil255(av * ka));
            },
            [da, db](Pixel pa1, Pixel pb1) {
                const unsigned tb = Ceil255(A(pb1) * db);
                // Rounding up makes tb 0 only when b's alpha or db is 0. ka would then equal da,
                // so this case differs only in dropping b's colour bytes.
                if (tb == 0)
                    return Bytes2(pa1, pb1, [da](unsigned ax, unsigned, int) { return Ceil255(ax * da); });
                const unsigned ka = Ceil255(da * (255 - tb));
                return Bytes2(pa1, pb1,
                              [db, ka](unsigned ax, unsigned bx, int) { return Ceil255(bx * db) + Ceil255(ax * ka); });
            });
    });
}

void AeroAlphaMixDoubleDensity(const Pixel* a, const Pixel* b, Pixel* dst, int w, int h, int gapA, int gapB,
                               int gapDst, int densityA, int densityB)
{
    const unsigned da = Density(densityA, 256), db = Density(densityB, 256);
    // 255 and 256 both count as full, since shifting by 8 at 255 would take a level off. Choosing
    // the branch once per call lets a full layer skip that shift.
    const bool fullA = da > 254, fullB = db > 254;
    auto rows = [&](auto vec, auto scalar) {
        Rect2(a, b, dst, w, h, gapA, gapB, gapDst, [&](const Pixel* pa, const Pixel* pb, Pixel* out, int n) {
            nRowSimd::Rows2(pa, pb, out, n, vec, scalar);
        });
    };
    const U16 vda = Splat(da), vdb = Splat(db);
    // a alone at its partial density: 0 where its alpha is 0.
    auto aloneV = [vda](U16 av) { return Select(AlphaOf(av) == 0, Splat(0), (av * vda) >> 8); };
    auto aloneS = [da](Pixel pa) {
        return A(pa) == 0 ? Pixel(0) : Bytes2(pa, pa, [da](unsigned ax, unsigned, int) { return (ax * da) >> 8; });
    };
    if (fullA && fullB) {
        // The rule of AeroMixRectDest at full densities, but through Div255 instead of Ceil255, so
        // the two can differ by one level.
        rows(
            [](U16 av, U16 bv) {
                const U16 ba = AlphaOf(bv);
                return Select(ba == 0, av, bv + nRowSimd::Div255(av * (255 - ba)));
            },
            [](Pixel pa, Pixel pb) {
                const unsigned k = 255 - A(pb);
                const Pixel r = Bytes2(pa, pb, [k](unsigned ax, unsigned bx, int) { return bx + Div255(ax * k); });
                return A(pb) == 0 ? pa : r;
            });
    } else if (fullB) {
        rows(
            [vda, aloneV](U16 av, U16 bv) {
                const U16 ba = AlphaOf(bv);
                // The share of a left uncovered by b, reduced by a's density: b's alpha 155 and da
                // = 128 give (100 * 128) >> 8 = 50.
                const U16 ka = ((255 - ba) * vda) >> 8;
                return Select(ba == 0, aloneV(av), bv + nRowSimd::Div255(av * ka));
            },
            [da, aloneS](Pixel pa, Pixel pb) {
                if (A(pb) == 0)
                    return aloneS(pa);
                const unsigned ka = ((255 - A(pb)) * da) >> 8;
                return Bytes2(pa, pb, [ka](unsigned ax, unsigned bx, int) { return bx + Div255(ax * ka); });
            });
    } else if (fullA) {
        rows(
            [vdb](U16 av, U16 bv) {
                const U16 ba = AlphaOf(bv);
                // What b hides follows its reduced alpha, so lowering db reveals more of a. The
                // zero test stays on the unreduced alpha: a faint b whose tb falls to 0 is still
                // added.
                const U16 tb = (ba * vdb) >> 8;
                return Select(ba == 0, av, ((bv * vdb) >> 8) + nRowSimd::Div255(av * (255 - tb)));
            },
            [db](Pixel pa, Pixel pb) {
                if (A(pb) == 0)
                    return pa;
                const unsigned tb = (A(pb) * db) >> 8;
                return Bytes2(pa, pb,
                              [db, tb](unsigned ax, unsigned bx, int) { return ((bx * db) >> 8) + Div255(ax * (255 - tb)); });
            });
    } else {
        rows(
            [vda, vdb, aloneV](U16 av, U16 bv) {
                const U16 ba = AlphaOf(bv);
                // With both densities at 128, an opaque b gives tb = 127 and ka = (128 * 128) >> 8
                // = 64, so bytes 100 in a and 200 in b give 100 + 25 = 125.
                const U16 tb = (ba * vdb) >> 8;
                const U16 ka = ((255 - tb) * vda) >> 8;
                return Select(ba == 0, aloneV(av), ((bv * vdb) >> 8) + nRowSimd::Div255(av * ka));
            },
            [da, db, aloneS](Pixel pa, Pixel pb) {
                if (A(pb) == 0)
                    return aloneS(pa);
                const unsigned tb = (A(pb) * db) >> 8;
                const unsigned ka = ((255 - tb) * da) >> 8;
                return Bytes2(pa, pb, [db, ka](unsigned ax, unsigned bx, int) { return ((bx * db) >> 8) + Div255(ax * ka); });
            });
    }
}

void MixTripleDensity(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int w, int h,
                      int gapBottom, int gapMiddle, int gapTop, int gapDst, int density)
{
    cpu_MixTripleDensity(bottom, middle, top, dst, w, h, gapBottom, gapMiddle, gapTop, gapDst, density);
}

// The density applies to the middle layer only. With a clear top, density 204 and an opaque middle
// byte of 200 over a bottom byte of 100, U has alpha 204 and byte 160, leaving 51/255 of the
// bottom, 20, for a result of 180.
void cpu_MixTripleDensity(const Pixel* bottom, const Pixel* middle, const Pixel* top, Pixel* dst, int w, int h,
                          int gapBottom, int gapMiddle, int gapTop, int gapDst, int density)
{
    if (w < 1)
        return;
    const unsigned d = Density(density, 256);
    const bool full = d > 254;
    const U16 vd = Splat(d), byteMask = Splat(255);
    // The upper pair U = top over middle (middle at the density), then U over the bottom.
    auto vec = [full, vd, byteMask](U16 p, U16 m, U16 t) {
        const U16 ta = AlphaOf(t);
        U16 u;
        // Where top is clear the density divides by 255; elsewhere the combined factor is shifted
        // by 8. They are not interchangeable: d = 128 on a middle byte of 255 gives 128 the first
        // way and would give 127 the second. The scalar form makes the same distinction.
        if (full)
            u = Select(ta == 0, m, t + nRowSimd::Div255(m * (255 - ta)));
        else
            u = Select(ta == 0, nRowSimd::Div255(m * vd), t + nRowSimd::Div255(m * (((255 - ta) * vd) >> 8)));
        // A colour byte above its alpha can push the sum past 255: top byte 200 with alpha 55 over
        // a middle byte of 255 gives 400, kept as 144 before the bottom is added.
        u &= byteMask;
        const U16 ua = AlphaOf(u);
        const U16 r = Select(ua == 0, p, u + nRowSimd::Div255(p * (255 - ua)));
        return Select(ta == 255, t, r);
    };
    auto scalar = [full, d](Pixel p, Pixel m, Pixel t) {
        const unsigned ta = A(t);
        if (ta >= 255)
            return t;
        Pixel u;
        if (full) {
            if (ta == 0)
                u = m;
            else
                u = Bytes2(t, m, [ta](unsigned tx, unsigned mx, int) { return tx + Div255(mx * (255 - ta)); });
        } else if (ta != 0) {
            const unsigned k = ((255 - ta) * d) >> 8;
            u = Bytes2(t, m, [k](unsigned tx, unsigned mx, int) { return tx + Div255(mx * k); });
        } else {
            // A clear middle would give U an alpha of 0, for which the vector form selects p as
            // well.
            if (A(m) == 0)
                return p;
            u = Bytes2(m, m, [d](unsigned mx, unsigned, int) { return Div255(mx * d); });
        }
        const unsigned ua = A(u);
        if (ua == 0)
            return p;
        // Only a shortcut: the formula would add 0 times the bottom.
        if (ua == 255)
            return u;
        return Bytes2(u, p, [ua](unsigned ux, unsigned px, int) { return ux + Div255(px * (255 - ua)); });
    };
    const bool wide = nRowIsa::Level() == nRowIsa::kAVX2 && nPixelMixAvx2::Built();
    // The 512-bit path also requires the AVX2 one, which continues where it stops.
    const bool wider = wide && nPixelMixAvx512::Use();
    for (int y = 0; y < h; ++y) {
        // i counts the pixels of this row already written. The stages start at i and leave the
        // remainder to the next, ending in Rows3, so they must all apply the same rule or seams
        // would show within a row.
        int i = wider ? nPixelMixAvx512::MixTripleRow(bottom, middle, top, dst, w, d) : 0;
        if (wide)
            i += nPixelMixAvx2::MixTripleRow(bottom + i, middle + i, top + i, dst + i, w - i, d);
#if defined(__SSE2__)
        for (; i + nRowSimd::kStep <= w; i += nRowSimd::kStep) {
            // Transparent middle and top leave the bottom; an opaque top stays as it is.
            const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(middle + i));
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
            const __m128i mt = _mm_or_si128(m, t), alphas = _mm_set1_epi32(0xff);
            // All sixteen bytes of the four pixels must be 0; a pixel with alpha 0 but colour
            // bytes left in it sends the group on to vec.
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(mt, _mm_setzero_si128())) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i)));
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(t, alphas), alphas)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), t);
                continue;
            }
            const nRowSimd::Pair pb = nRowSimd::Load(bottom + i), pm = nRowSimd::Load(middle + i),
                                 pt = nRowSimd::Load(top + i);
            nRowSimd::Store(dst + i, vec(pb.lo, pm.lo, pt.lo), vec(pb.hi, pm.hi, pt.hi));
        }
#endif
        // Takes what the stages above left over, or the whole row where none of them ran.
        nRowSimd::Rows3(bottom + i, middle + i, top + i, dst + i, w - i, vec, scalar);
        bottom += w + gapBottom;
        middle += w + gapMiddle;
        top += w + gapTop;
        dst += w + gapDst;
    }
}
