// The half-tone run in AVX2: the screen place and the spot in four doubles,
// the colour conversions in four 32-bit lanes. Every step is the one-pixel
// form's operation on the same operands (comparisons ordered as written there,
// std::min and std::max as the compares they are), so the bytes agree.
#include "filterstack/filters/stylize/halftonerow.h"

#include <immintrin.h>

#include <cstring>

namespace nHalfToneRow {

namespace {

#define HALFTONE_INLINE inline __attribute__((always_inline))

// Float and double forms of the same scale, and not interchangeable. The wide one is a cut-off
// decimal slightly below 1/255, so 255 times it stays just under 1 and a t of 1 minus that product
// stays a hair above 0. Giving it more digits could move a spot's edge and change bytes.
constexpr float kInv255 = 1.0f / 255.0f;
constexpr double kInv255Wide = 0.00392156862654;

HALFTONE_INLINE __m256d Splat(double v)
{
    return _mm256_set1_pd(v);
}

// The constant -0.0 has the sign bit alone set, so and-not clears the sign and leaves the rest of
// the number.
HALFTONE_INLINE __m256d Abs(__m256d v)
{
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
}

// std::max(a, b) and std::min(a, b).
HALFTONE_INLINE __m256d Max(__m256d a, __m256d b)
{
    // The operands are swapped on purpose. The instruction returns its second operand on a tie or
    // a NaN, and std::max returns a in both cases, so a has to come second. Min below follows the
    // same rule.
    return _mm256_max_pd(b, a);
}

HALFTONE_INLINE __m256d Min(__m256d a, __m256d b)
{
    return _mm256_min_pd(b, a);
}

HALFTONE_INLINE __m256d Gt(__m256d a, __m256d b)
{
    // The ordered compare is false when either side is NaN, as the C++ operator is. Callers rely
    // on this to send NaN down the "no" side of Select.
    return _mm256_cmp_pd(a, b, _CMP_GT_OQ);
}

HALFTONE_INLINE __m256d Lt(__m256d a, __m256d b)
{
    return _mm256_cmp_pd(a, b, _CMP_LT_OQ);
}

HALFTONE_INLINE __m256d Select(__m256d mask, __m256d yes, __m256d no)
{
    // The blend looks at the sign bit of each lane alone, which is enough because the masks passed
    // in are compare results, all ones or all zeros.
    return _mm256_blendv_pd(no, yes, mask);
}

HALFTONE_INLINE __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_blendv_epi8(no, yes, mask);
}

HALFTONE_INLINE __m256d Floor(__m256d v)
{
    return _mm256_round_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

HALFTONE_INLINE __m256d Trunc(__m256d v)
{
    return _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

// 0 above t, 1 below t / 2, 2 (t − m) between.
HALFTONE_INLINE __m256d Ramp(__m256d t, __m256d m)
{
    // The outer test in the return is applied last and so overrides this one. With t = 0.4, m =
    // 0.1 gives 1, m = 0.3 gives 2 × 0.1 = 0.2 and m = 0.5 gives 0.
    __m256d const q =
        Select(Lt(m, _mm256_mul_pd(Splat(0.5), t)), Splat(1.0), _mm256_mul_pd(Splat(2.0), _mm256_sub_pd(t, m)));
    return Select(Gt(m, t), _mm256_setzero_pd(), q);
}

// 0.85 × the distance from the cell's middle.
HALFTONE_INLINE __m256d Round(__m256d x, __m256d y)
{
    __m256d const dx = _mm256_sub_pd(x, Splat(0.5)), dy = _mm256_sub_pd(y, Splat(0.5));
    // A cell's corner lies about 0.707 from its middle, so the result stays below about 0.602 for
    // x and y within the cell.
    return _mm256_mul_pd(Splat(0.85), _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy))));
}

HALFTONE_INLINE __m256d Spot(int type, __m256d x, __m256d y, __m256d t)
{
    switch (type) {
    case 0: {
        __m256d const d = Round(x, y);
        // A hard dot with an edge 0.1 wide. For t = 0.5 it is full up to d = 0.4, half at 0.45 and
        // gone above 0.5. From a t of about 0.71 on, even the corners are full.
        __m256d const q = Select(Gt(d, _mm256_sub_pd(t, Splat(0.1))), _mm256_mul_pd(Splat(10.0), _mm256_sub_pd(t, d)),
                                 Splat(1.0));
        return Select(Gt(d, t), _mm256_setzero_pd(), q);
    }
    case 1: return Ramp(t, Round(x, y));
    case 2: {
        __m256d const m = Max(Abs(_mm256_sub_pd(x, Splat(0.5))), Abs(_mm256_sub_pd(y, Splat(0.5))));
        // The mask ANDed with the bits of 1.0 yields exactly 1 or 0 without a blend. For t = 0.5
        // the lit square reaches 0.25 from the middle on each side.
        return _mm256_and_pd(_mm256_cmp_pd(_mm256_mul_pd(Splat(2.0), m), t, _CMP_LE_OQ), Splat(1.0));
    }
    case 3:
        // Distances from the two diagonals x = y and x + y = 1, left unnormalised; the nearer
        // diagonal decides, which draws an X.
        return Ramp(t, Min(Abs(_mm256_sub_pd(x, y)), Abs(_mm256_sub_pd(_mm256_add_pd(x, y), Splat(1.0)))));
    case 4: {
        __m256d const dx = _mm256_sub_pd(x, Splat(0.5));
        // Distance from the middle of the cell's y = 0 side, scaled by √2. The cell is lit outside
        // a radius that shrinks as t grows: t = 0.5 lights what is farther than 0.5 away. Points
        // with d above 1.41 stay dark whatever t is.
        __m256d const d = _mm256_mul_pd(Splat(1.414213562),
                                        _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(y, y))));
        __m256d const edge = _mm256_sub_pd(Splat(1.414213562), _mm256_mul_pd(t, Splat(1.414213562)));
        return _mm256_andnot_pd(Gt(d, Splat(1.41)), _mm256_and_pd(Gt(d, edge), Splat(1.0)));
    }
    case 5:
    case 6: return Ramp(t, Abs(_mm256_sub_pd(x, Splat(0.5))));
    default:
        return Ramp(t, Min(Abs(_mm256_sub_pd(x, Splat(0.5))), Abs(_mm256_sub_pd(y, Splat(0.5)))));
    }
}

struct cHSV {
    __m128i h, s, v;
};

// The engine's integer RGB to HSV. Its quotients (numerators to 65280 over
// divisors to 255, at most 256) come from a reciprocal raised by 2^-19: an
// exact quotient then lands just above its integer, any other stays more than
// 1/255 − 2^-10 short of the next one, so truncation gives the integer quotient.
HALFTONE_INLINE cHSV ToHSV(__m128i r, __m128i g, __m128i b)
{
    __m128i const mx = _mm_max_epi32(r, _mm_max_epi32(g, b)), mn = _mm_min_epi32(r, _mm_min_epi32(g, b));
    __m128i const d = _mm_sub_epi32(mx, mn);
    __m128i const one = _mm_set1_epi32(1);
    // Divisors are held at 1 or more so that black and grey do not divide by zero. Both
    // reciprocals share one eight-lane division: the low half holds the maxima, the high half the
    // differences.
    __m256 const divisors = _mm256_cvtepi32_ps(_mm256_set_m128i(_mm_max_epi32(d, one), _mm_max_epi32(mx, one)));
    __m256 const raised = _mm256_div_ps(_mm256_set1_ps(1.0f + 1.0f / 524288.0f), divisors);
    __m128 const overMax = _mm256_castps256_ps128(raised), overD = _mm256_extractf128_ps(raised, 1);
    auto quotient = [](__m128i n, __m128 over) { return _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(n), over)); };
    // A colour whose smallest channel is 0 gives 256 here, hence the cap. For (200, 100, 50), d =
    // 150 and s = 150 × 256 / 200 = 192.
    __m128i const s = _mm_min_epi32(quotient(_mm_slli_epi32(d, 8), overMax), _mm_set1_epi32(255));
    __m128i const rc = quotient(_mm_slli_epi32(_mm_sub_epi32(mx, r), 8), overD);
    __m128i const gc = quotient(_mm_slli_epi32(_mm_sub_epi32(mx, g), 8), overD);
    __m128i const bc = quotient(_mm_slli_epi32(_mm_sub_epi32(mx, b), 8), overD);
    auto k = [](int v) { return _mm_set1_epi32(v); };
    __m128i const hr = Select(_mm_cmpeq_epi32(g, mn), _mm_add_epi32(k(1280), bc), _mm_sub_epi32(k(255), gc));
    __m128i const hg = Select(_mm_cmpeq_epi32(b, mn), _mm_add_epi32(k(255), rc), _mm_sub_epi32(k(768), bc));
    __m128i const hb = Select(_mm_cmpeq_epi32(r, mn), _mm_add_epi32(k(768), gc), _mm_sub_epi32(k(1280), rc));
    // Red is tested first, then green, so ties go to the earlier channel. For (200, 100, 50) gc is
    // 170, H = 255 − 170 = 85 and the hue 85 / 6 = 14. Pure red takes the 1280 + 256 = 1536
    // branch, which gives 256 and wraps to 0.
    __m128i const H = Select(_mm_cmpeq_epi32(r, mx), hr, Select(_mm_cmpeq_epi32(g, mx), hg, hb));
    // H / 6 for H from 0 to 1536, kept in 8 bits; grey has hue 0.
    __m128i const h = _mm_and_si128(_mm_srli_epi32(_mm_mullo_epi32(H, k(10923)), 16), k(255));
    // Grey passes the tests above as a red maximum with a green minimum and would come out with
    // hue 213, so its hue is masked off here.
    return {_mm_andnot_si128(_mm_cmpeq_epi32(d, _mm_setzero_si128()), h), s, mx};
}

struct cRGB {
    __m128i r, g, b;
};

// The engine's integer HSV to RGB (black for v 0 comes out of the arithmetic).
HALFTONE_INLINE cRGB ToRGB(__m128i h, __m128i s, __m128i v)
{
    // Hue 14, saturation 192, value 200 give a = 150 and p = 50; h6 = 84 is sector 0 with fraction
    // 84, so f = 49 and the colour is (200, 99, 50). Because of the shift by 8, saturation 255 at
    // value 255 still leaves p at 1.
    __m128i const a = _mm_srli_epi32(_mm_mullo_epi32(s, v), 8), p = _mm_sub_epi32(v, a);
    __m128i const h6 = _mm_mullo_epi32(h, _mm_set1_epi32(6));
    __m128i const sector = _mm_srli_epi32(h6, 8), frac = _mm_and_si128(h6, _mm_set1_epi32(255));
    __m128i const f = _mm_srli_epi32(_mm_mullo_epi32(a, frac), 8);
    __m128i const up = _mm_add_epi32(p, f), down = _mm_sub_epi32(v, f);
    auto in = [&sector](int n) { return _mm_cmpeq_epi32(sector, _mm_set1_epi32(n)); };
    __m128i const s0 = in(0), s1 = in(1), s2 = in(2), s3 = in(3), s4 = in(4);
    cRGB c;
    // Sector 5, the highest that a hue of 255 reaches, has no mask of its own: it falls through to
    // the last choice of each line, giving v, p and down.
    c.r = Select(s4, up, Select(_mm_or_si128(s2, s3), p, Select(s1, down, v)));
    c.g = Select(s3, down, Select(_mm_or_si128(s1, s2), v, Select(s0, up, p)));
    c.b = Select(_mm_or_si128(s3, s4), v, Select(s2, up, Select(_mm_or_si128(s0, s1), p, down)));
    return c;
}

HALFTONE_INLINE __m128 Fraction(__m128i byte)
{
    return _mm_mul_ps(_mm_cvtepi32_ps(byte), _mm_set1_ps(kInv255));
}

// 0.3 r + 0.59 g + 0.11 b in doubles.
HALFTONE_INLINE __m256d Luma(__m128 r, __m128 g, __m128 b)
{
    // The sums run left to right in double; regrouping them may change the last bit, and with it
    // which side of a spot's edge a pixel falls on.
    return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(Splat(0.3), _mm256_cvtps_pd(r)),
                                       _mm256_mul_pd(Splat(0.59), _mm256_cvtps_pd(g))),
                         _mm256_mul_pd(Splat(0.11), _mm256_cvtps_pd(b)));
}

// min(a, trunc(255 (c k + screened mix))), 0 for a value not above 0.
HALFTONE_INLINE __m128i Channel(__m128 c, __m128 k, __m256d screened, __m256d mix, __m128i a)
{
    __m256d const value =
        _mm256_mul_pd(Splat(255.0), _mm256_add_pd(_mm256_cvtps_pd(_mm_mul_ps(c, k)), _mm256_mul_pd(screened, mix)));
    // NaN fails the test and becomes 0, and the cap comes before the conversion because a double
    // beyond the int range has no usable integer. A value of 127.5 truncates to 127, and an alpha
    // of 100 would then lower it to 100, which keeps colour within alpha.
    __m256d const kept = Select(Gt(value, _mm256_setzero_pd()), Min(value, Splat(255.0)), _mm256_setzero_pd());
    return _mm_min_epi32(a, _mm256_cvttpd_epi32(kept));
}

// Reads and writes exactly four pixels and reads eight jitter floats, whatever the caller has
// left, so short runs must be padded first. Alpha sits in the low byte of each 32-bit pixel.
HALFTONE_INLINE void ScreenFour(cScreen const& s, Pixel* pixels, int x, float iw, __m256d Y0, float const* jitters)
{
    __m128i const px = _mm_loadu_si128(reinterpret_cast<__m128i const*>(pixels));
    __m128i const byte = _mm_set1_epi32(255);
    if (_mm_testz_si128(px, byte)) {
        // No channel rises above its alpha: four transparent pixels end all 0.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_setzero_si128());
        return;
    }
    __m128i const A = _mm_and_si128(px, byte), R = _mm_and_si128(_mm_srli_epi32(px, 8), byte),
                  G = _mm_and_si128(_mm_srli_epi32(px, 16), byte), B = _mm_srli_epi32(px, 24);
    __m128 const r = Fraction(R), g = Fraction(G), b = Fraction(B);

    // The place in the screen.
    __m128i const columns = _mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3));
    // The product is rounded as a float and only then widened. Multiplying in double would give
    // slightly different places and move some spot edges.
    __m256d const u = _mm256_cvtps_pd(_mm_mul_ps(_mm_cvtepi32_ps(columns), _mm_set1_ps(iw)));
    __m128 const j01 = _mm_loadu_ps(jitters), j23 = _mm_loadu_ps(jitters + 4);
    // The jitters arrive as x, y pairs; the two shuffles gather the even entries for x and the odd
    // ones for y, in pixel order.
    __m128 const jx = _mm_shuffle_ps(j01, j23, _MM_SHUFFLE(2, 0, 2, 0));
    __m128 const jy = _mm_shuffle_ps(j01, j23, _MM_SHUFFLE(3, 1, 3, 1));
    __m256d X = _mm256_add_pd(_mm256_mul_pd(u, Splat(s.cellsAcross)),
                              _mm256_mul_pd(_mm256_cvtps_pd(jx), Splat(s.jitterAcross)));
    __m256d const Y = _mm256_add_pd(Y0, _mm256_mul_pd(_mm256_cvtps_pd(jy), Splat(s.jitterDown)));
    __m256d Ys = Y;
    if (s.turned) {
        __m256d const c = Splat(s.cos), n = Splat(s.sin);
        // Ys is computed before X is overwritten, since both need the unturned X. The branch
        // cannot be dropped for angle 0: cosine 1 and sine 0 would turn Y into −Y.
        Ys = _mm256_sub_pd(_mm256_mul_pd(X, n), _mm256_mul_pd(Y, c));
        X = _mm256_add_pd(_mm256_mul_pd(X, c), _mm256_mul_pd(Y, n));
    }
    // Floor, not truncation, keeps the place within its cell for negative coordinates: −0.25
    // becomes 0.75.
    __m256d const fy = _mm256_sub_pd(Ys, Floor(Ys));
    if (s.phase != 0) {
        // An odd row number (Ys truncated; 0 for NaN, infinities and sizes
        // beyond 2^53, which are even).
        __m256d const half = _mm256_mul_pd(Trunc(Ys), Splat(0.5));
        // Half of an odd whole number has a fraction. A Ys of 3.7 truncates to 3, and 1.5 differs
        // from 1, so the row is odd and its cells shift by the phase. The shift has to come before
        // fx is taken below.
        __m256d const odd = _mm256_cmp_pd(half, Trunc(half), _CMP_NEQ_OQ);
        X = Select(odd, _mm256_add_pd(X, Splat(s.phase)), X);
    }
    __m256d const fx = _mm256_sub_pd(X, Floor(X));

    __m256d R1, G1, B1;
    switch (s.mode) {
    // The spot itself becomes the grey output, and it grows with the pixel's luma.
    case 0: R1 = G1 = B1 = Spot(s.type, fx, fy, Luma(r, g, b)); break;
    case 1: {
        cHSV const hsv = ToHSV(R, G, B);
        // Here the spot is the dark part: it grows as the value falls and is subtracted from the
        // hue drawn at full value. q is narrowed to float before the multiplication, and the
        // rounding depends on that.
        __m256d const t = _mm256_sub_pd(Splat(1.0), _mm256_mul_pd(_mm256_cvtepi32_pd(hsv.v), Splat(kInv255Wide)));
        cRGB const full = ToRGB(hsv.h, hsv.s, byte);
        __m128 const q = _mm256_cvtpd_ps(_mm256_sub_pd(Splat(1.0), Spot(s.type, fx, fy, t)));
        R1 = _mm256_cvtps_pd(_mm_mul_ps(Fraction(full.r), q));
        G1 = _mm256_cvtps_pd(_mm_mul_ps(Fraction(full.g), q));
        B1 = _mm256_cvtps_pd(_mm_mul_ps(Fraction(full.b), q));
        break;
    }
    case 2: {
        __m128 const q = _mm256_cvtpd_ps(Spot(s.type, fx, fy, Luma(r, g, b)));
        R1 = _mm256_cvtps_pd(_mm_mul_ps(r, q));
        G1 = _mm256_cvtps_pd(_mm_mul_ps(g, q));
        B1 = _mm256_cvtps_pd(_mm_mul_ps(b, q));
        break;
    }
    case 3: {
        // Darker pixels get larger spots of their own colour on white. A channel of 0.4 with q =
        // 0.5 gives 0.2 + 0.5 = 0.7.
        __m256d const q = Spot(s.type, fx, fy, _mm256_sub_pd(Splat(1.0), Luma(r, g, b)));
        __m256d const rest = _mm256_sub_pd(Splat(1.0), q);
        auto over = [&](__m128 c) {
            return _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(_mm256_cvtps_pd(c), q), rest)));
        };
        R1 = over(r);
        G1 = over(g);
        B1 = over(b);
        break;
    }
    case 4: {
        cHSV const hsv = ToHSV(R, G, B);
        // The less saturated the pixel, the larger the spot of plain grey w laid over its fully
        // saturated colour. These sums stay in double, unlike those of the other colour modes.
        __m256d const t = _mm256_sub_pd(Splat(1.0), _mm256_mul_pd(_mm256_cvtepi32_pd(hsv.s), Splat(kInv255Wide)));
        __m256d const w = _mm256_mul_pd(_mm256_cvtepi32_pd(hsv.v), Splat(kInv255Wide));
        cRGB const full = ToRGB(hsv.h, byte, hsv.v);
        __m256d const q = Spot(s.type, fx, fy, t);
        __m256d const rest = _mm256_sub_pd(Splat(1.0), q), wq = _mm256_mul_pd(w, q);
        auto toward = [&](__m128i c) {
            return _mm256_add_pd(_mm256_mul_pd(_mm256_cvtps_pd(Fraction(c)), rest), wq);
        };
        R1 = toward(full.r);
        G1 = toward(full.g);
        B1 = toward(full.b);
        break;
    }
    default:
        R1 = _mm256_cvtps_pd(r);
        G1 = _mm256_cvtps_pd(g);
        B1 = _mm256_cvtps_pd(b);
        break;
    }
    __m128 const k = _mm_set1_ps(float(1.0 - s.mix));
    __m256d const mix = Splat(s.mix);
    __m128i const out = _mm_or_si128(
        _mm_or_si128(A, _mm_slli_epi32(Channel(r, k, R1, mix, A), 8)),
        _mm_or_si128(_mm_slli_epi32(Channel(g, k, G1, mix, A), 16), _mm_slli_epi32(Channel(b, k, B1, mix, A), 24)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), out);
}

// Groups share no state: each gets its own column, and its jitters start at twice the pixel's
// index. The row's v is scaled once for all of them.
void ScreenRun(cScreen const& s, Pixel* pixels, int x0, int n, float iw, double v, float const* jitters)
{
    __m256d const Y0 = Splat(v * s.cellsDown);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        ScreenFour(s, pixels + i, x0 + i, iw, Y0, jitters + 2 * i);
    if (i < n) {
        // The last one to three pixels through a padded group.
        Pixel p[4] = {};
        // ScreenFour touches a full group, which would run past the end of the row. For n = 10 two
        // groups are done directly and the last two pixels go through p. The zero padding has
        // alpha 0 and is not copied back.
        float j[8] = {};
        int const rest = n - i;
        std::memcpy(p, pixels + i, sizeof(Pixel) * unsigned(rest));
        std::memcpy(j, jitters + 2 * i, 2 * sizeof(float) * unsigned(rest));
        ScreenFour(s, p, x0 + i, iw, Y0, j);
        std::memcpy(pixels + i, p, sizeof(Pixel) * unsigned(rest));
    }
}

} // namespace

tScreenRun ScreenRunAVX2()
{
    return ScreenRun;
}

} // namespace nHalfToneRow
