/*
 * Checks the pixel mixers against worked values, then against themselves. The first tests send
 * single pixels through each mixer and compare the result with channels computed by hand, which
 * pins down rounding, clamping and the order of the layers. The last two take one-pixel calls as
 * the reference and require long rows to give the same pixels, so they show agreement between code
 * paths, while the worked values show that the arithmetic is right. The product table and the
 * instruction level are shared state: tests that change them put them back in use before ending.
 */
#include "blend/pixelmix.h"

#include "blend/rowisa.h"
#include "core/widevectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using nPixel::Make;

// Comparing these strings instead of packed pixels makes a failed check print alpha, red, green
// and blue in decimal.
std::string Show(Pixel p)
{
    return std::to_string(nPixel::Alpha(p)) + "," + std::to_string(nPixel::Red(p)) + "," +
           std::to_string(nPixel::Green(p)) + "," + std::to_string(nPixel::Blue(p));
}

TEST(PixelMix, ProductTable)
{
    ASSERT_EQ(OpenAero(), 1);
    // A second open with the table already present must also report 1. The single CloseAero below
    // then clears both pointers, so opens are not counted.
    ASSERT_EQ(OpenAero(), 1);
    ASSERT_NE(mul255, nullptr);
    EXPECT_EQ(mul255c, mul255 + 65536);
    // The signed factor b picks a row of 256 entries and a the entry in it. A negative b reaches
    // back from mul255c: for b = -1, a = 1 the index is -256 | 1 = -255, which still lies inside
    // the table because mul255c points 65536 entries past its start.
    auto at = [](int b, int a) { return mul255c[(b << 8) | a]; };
    EXPECT_EQ(at(255, 255), 255);
    EXPECT_EQ(at(1, 1), 1);
    EXPECT_EQ(at(-1, 1), -1);
    EXPECT_EQ(at(-255, 255), -255);
    EXPECT_EQ(at(100, 200), 79);   // 20000 / 255 = 78.4, rounded up
    EXPECT_EQ(at(-100, 200), -79); // away from zero
    for (int a = 0; a < 256; ++a)
        EXPECT_EQ(at(0, a), 0);
    // Every entry: the smallest magnitude m with m * 255 >= a * |b|, of b's sign; the
    // row below factor -255 is zero.
    for (int b = -255; b <= 255; ++b)
        for (int a = 0; a < 256; ++a) {
            const int v = at(b, a), m = v < 0 ? -v : v, p = a * (b < 0 ? -b : b);
            // The two conditions pin m to p / 255 rounded up: m is large enough and m - 1 is not.
            // For p = 20000, 79 * 255 = 20145 passes and 78 * 255 = 19890 falls short. With m = 0
            // only p = 0 gets through the first condition.
            ASSERT_TRUE(m * 255 >= p && (m == 0 || (m - 1) * 255 < p)) << b << " " << a;
            ASSERT_TRUE(v == 0 || (v < 0) == (b < 0)) << b << " " << a;
        }
    for (int a = 0; a < 256; ++a)
        ASSERT_EQ(mul255[a], 0);
    CloseAero();
    EXPECT_EQ(mul255, nullptr);
    EXPECT_EQ(mul255c, nullptr);
    // Opened again so that the test does not leave the process with null table pointers.
    ASSERT_EQ(OpenAero(), 1);
}

TEST(PixelMix, LayerMixesOnChosenPixels)
{
    struct Case {
        const char* what;
        std::function<Pixel(Pixel, Pixel)> fn;
        Pixel a, b, want;
    };
    // Wraps the row function as a function of two pixels: a 1 x 1 area with zero gaps. Each
    // density follows its own source here, while the double mix below takes both at the end.
    auto mixRect = [](int da, int db) {
        return [da, db](Pixel a, Pixel b) {
            Pixel d = 0;
            AeroMixRectDest(&a, da, &b, db, &d, 1, 1, 0, 0, 0);
            return d;
        };
    };
    auto dbl = [](int da, int db) {
        return [da, db](Pixel a, Pixel b) {
            Pixel d = 0;
            AeroAlphaMixDoubleDensity(&a, &b, &d, 1, 1, 0, 0, 0, da, db);
            return d;
        };
    };
    // The first source keeps its place and the second only fills what its alpha leaves open: top
    // alpha 128 leaves 127, so an opaque green below gives green 127 and a total alpha of 255.
    auto behindDest = [](Pixel top, Pixel bottom) {
        Pixel d = 0;
        AeroBrushBehindDest(&top, &bottom, &d, 1);
        return d;
    };
    // Colours are premultiplied, and the second layer lies over the first. In the first row red is
    // 64 + 100 * (255 - 128) / 255 = 64 + 49.8, so 114. The clamp row shows 300 acting as full
    // density and -5 as none, since the result is the first pixel unchanged.
    const Case cases[] = {
        {"rect 255/255", mixRect(255, 255), Make(255, 100, 50, 0), Make(128, 64, 32, 16), Make(255, 114, 57, 16)},
        {"rect 255/255 b clear", mixRect(255, 255), Make(255, 100, 50, 0), Make(0, 9, 9, 9), Make(255, 100, 50, 0)},
        {"rect 200/100", mixRect(200, 100), Make(255, 100, 50, 0), Make(128, 64, 32, 16), Make(211, 89, 45, 7)},
        {"rect 128/255 b clear", mixRect(128, 255), Make(255, 200, 100, 1), Make(0, 0, 0, 0), Make(128, 101, 51, 1)},
        {"rect clamps density", mixRect(300, -5), Make(255, 200, 100, 1), Make(255, 1, 2, 3), Make(255, 200, 100, 1)},
        {"double 200/200", dbl(200, 200), Make(255, 255, 0, 0), Make(255, 0, 255, 0), Make(242, 43, 199, 0)},
        {"double full/full", dbl(256, 255), Make(255, 100, 50, 0), Make(128, 64, 32, 16), Make(255, 114, 57, 16)},
        {"double a clear", dbl(128, 256), Make(0, 50, 50, 50), Make(0, 0, 0, 0), Make(0, 0, 0, 0)},
        {"double a half", dbl(128, 256), Make(100, 50, 50, 50), Make(0, 0, 0, 0), Make(50, 25, 25, 25)},
        // kA = (127 * 128) >> 8 = 63
        {"double a partial", dbl(128, 256), Make(255, 255, 0, 0), Make(128, 0, 128, 0), Make(191, 63, 128, 0)},
        // tb = (128 * 128) >> 8 = 64
        {"double b partial", dbl(256, 128), Make(255, 255, 0, 0), Make(128, 0, 128, 0), Make(255, 191, 64, 0)},
        {"behind dest clear", behindDest, Make(0, 9, 9, 9), Make(255, 1, 2, 3), Make(255, 1, 2, 3)},
        {"behind dest opaque", behindDest, Make(255, 9, 9, 9), Make(255, 1, 2, 3), Make(255, 9, 9, 9)},
        {"behind dest half", behindDest, Make(128, 64, 0, 0), Make(255, 0, 255, 0), Make(255, 64, 127, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(c.fn(c.a, c.b)), Show(c.want)) << c.what;
}

TEST(PixelMix, TripleDensity)
{
    struct Case {
        int density;
        Pixel bottom, middle, top, want;
    };
    const Pixel p = Make(255, 0, 0, 255), m = Make(255, 0, 255, 0);
    // The density weakens the middle layer alone. In the third row the top takes alpha 128 and
    // leaves 127; at density 128 the middle gets 63 of that as green, and the bottom gets the
    // other 64 as blue, so alpha still adds up to 255.
    const Case cases[] = {
        {256, p, m, Make(255, 1, 2, 3), Make(255, 1, 2, 3)},
        {256, p, m, Make(128, 64, 0, 0), Make(255, 64, 127, 0)},
        {128, p, m, Make(128, 64, 0, 0), Make(255, 64, 63, 64)},
        {128, p, Make(0, 0, 0, 0), Make(0, 0, 0, 0), p},
        {128, p, m, Make(0, 0, 0, 0), Make(255, 0, 128, 127)}, // U = div255(m * 128): alpha 128
        {256, p, Make(0, 0, 0, 0), Make(0, 0, 0, 0), p},
    };
    for (const Case& c : cases) {
        Pixel d = 0;
        MixTripleDensity(&c.bottom, &c.middle, &c.top, &d, 1, 1, 0, 0, 0, 0, c.density);
        EXPECT_EQ(Show(d), Show(c.want)) << c.density << " top " << Show(c.top);
    }
}

TEST(PixelMix, DensityAndSolidColours)
{
    // ChangeDensitePixel: alpha 0 copies the pixel as it is; above 254 copies.
    const Pixel src[3] = {Make(0, 10, 20, 30), Make(200, 100, 50, 1), Make(255, 255, 255, 255)};
    Pixel dst[3] = {};
    ChangeDensitePixel(src, dst, 3, 1, 0, 0, 128);
    EXPECT_EQ(dst[0], src[0]);
    EXPECT_EQ(Show(dst[1]), Show(Make(100, 50, 25, 0)));
    // The product is cut, not rounded: (255 * 128) >> 8 = 127.
    EXPECT_EQ(Show(dst[2]), Show(Make(127, 127, 127, 127)));
    ChangeDensitePixel(src, dst, 3, 1, 0, 0, 255);
    // The third pixel held 127 in each channel from the call before, so this also shows that the
    // copy is really written.
    EXPECT_EQ(dst[2], src[2]);

    // AeroAlphaMixColor: the colour behind; a new colour rebuilds the table.
    const Pixel blue = Make(255, 0, 0, 255), green = Make(255, 0, 255, 0);
    Pixel px[4] = {Make(128, 128, 0, 0), Make(0, 0, 0, 0), 77, Make(255, 1, 2, 3)};
    AeroAlphaMixColor(blue, px, px, 2, 1, 0, 99); // in place: the source gap serves for both
    // Red 128 stays, and the blue behind it fills the remaining 255 - 128 = 127.
    EXPECT_EQ(Show(px[0]), Show(Make(255, 128, 0, 127)));
    EXPECT_EQ(px[1], blue);
    // The width is 2, so the pixel after it must keep its value.
    EXPECT_EQ(px[2], 77u);
    Pixel out[2] = {};
    const Pixel half[2] = {Make(128, 128, 0, 0), Make(255, 1, 2, 3)};
    AeroAlphaMixColor(green, half, out, 2, 1, 0, 0);
    // The 127 left open must now be green. Products still held for blue would put it in the last
    // channel.
    EXPECT_EQ(Show(out[0]), Show(Make(255, 128, 127, 0)));
    EXPECT_EQ(out[1], half[1]);

    // AeroAlphaMixColorFile: alpha below 4 vanishes, the rest becomes opaque.
    const Pixel f[4] = {Make(3, 3, 0, 0), Make(4, 4, 0, 0), Make(255, 9, 8, 7), Make(128, 100, 0, 28)};
    // Left uninitialised on purpose of the checks below: each of the four must be stored, and the
    // vanished pixel has to be written as 0, not skipped.
    Pixel g[4];
    AeroAlphaMixColorFile(Make(0, 0, 0, 255), f, g, 4, 1, 0, 0);
    EXPECT_EQ(g[0], 0u);
    // Alpha 4 is the lowest that survives: it leaves 251 for the blue behind, and 4 + 251 makes
    // the pixel opaque.
    EXPECT_EQ(Show(g[1]), Show(Make(255, 4, 0, 251)));
    EXPECT_EQ(g[2], f[2]);
    EXPECT_EQ(Show(g[3]), Show(Make(255, 100, 0, 155)));
}

TEST(PixelMix, PenThroughCoverage)
{
    const Pixel white = Make(255, 255, 255, 255), c = Make(255, 0, 200, 100);
    struct Case {
        bool behind;
        int opacity, v;
        Pixel d, colour, want;
    };
    // Painting over moves each channel towards the colour by a product rounded away from zero. In
    // the fourth row red changes by -100 * 128 / 255 = -50.2, taken as -51, giving 49, and green
    // by +51, giving 151. Painting behind rounds differently: 100 * 128 / 255 = 50.2 gives 50.
    const Case cases[] = {
        {false, 255, 255, Make(10, 1, 2, 3), c, c},
        {false, 255, 0, Make(10, 1, 2, 3), c, Make(10, 1, 2, 3)},
        {false, 254, 255, 0, white, Make(254, 254, 254, 254)},                  // v' = 254, no copy
        {false, 255, 128, Make(255, 100, 100, 100), c, Make(255, 49, 151, 100)}, // rounded away from zero
        {false, 100, 0, Make(10, 1, 2, 3), c, Make(10, 1, 2, 3)},
        {true, 255, 255, Make(255, 1, 2, 3), c, Make(255, 1, 2, 3)},             // opaque stays
        {true, 255, 255, 0, c, c},
        {true, 255, 128, 0, Make(255, 255, 0, 100), Make(128, 128, 0, 50)},
        {true, 128, 255, 0, Make(255, 255, 0, 100), Make(128, 128, 0, 50)},      // v' = div255(255 * 128)
    };
    for (const Case& k : cases) {
        Pixel d = k.d;
        const unsigned char v = (unsigned char)k.v;
        (k.behind ? AeroPenBehindP : AeroPenP)(&d, k.colour, &v, 1, k.opacity, 1, 0, 0);
        EXPECT_EQ(Show(d), Show(k.want)) << (k.behind ? "behind" : "over") << " op " << k.opacity << " v " << k.v;
    }
    // Rows: 2 x 2 painted in a 3-wide page (gap 4 bytes), coverage rows 3 apart.
    Pixel page[6] = {};
    const unsigned char cover[6] = {255, 255, 0, 255, 255, 0};
    // The page gap counts bytes, so 4 skips one pixel, and the last argument skips the one spare
    // coverage byte per row. A wrong gap would shift the second row away from page[3] and page[4].
    AeroPenP(page, c, cover, 2, 255, 2, 4, 1);
    EXPECT_EQ(page[0], c);
    EXPECT_EQ(page[1], c);
    EXPECT_EQ(page[2], 0u);
    EXPECT_EQ(page[3], c);
    EXPECT_EQ(page[4], c);
    EXPECT_EQ(page[5], 0u);
}

// The vector loops against the plain ones on arbitrary bytes.
TEST(PixelMix, LongRunsMatchPixelByPixel)
{
    std::mt19937 rng(11);
    // 67 = 4 * 16 + 3, so groups of 4, 8 or 16 pixels all leave a tail of three.
    const int n = 67;
    std::vector<Pixel> a(n), b(n), c(n);
    for (int i = 0; i < n; ++i) {
        a[i] = i % 6 == 0 ? 0 : Pixel(rng());
        // Alpha is the low byte, so clearing it gives a transparent pixel that still carries
        // colour bytes, and setting it to 0xff gives an opaque one. Such pixels test the shortcuts
        // for clear and opaque input.
        b[i] = i % 5 == 0 ? Pixel(rng()) & ~0xffu : Pixel(rng());
        c[i] = i % 3 == 0 ? (Pixel(rng()) | 0xffu) : Pixel(rng());
        // Applied after the line above, so where both rules meet, as at i = 35, opaque wins.
        if (i % 7 == 0)
            b[i] |= 0xffu;
        if (i >= 8 && i < 16) // a stretch of opaque pixels
            c[i] |= 0xffu;
    }
    using Fn = std::function<void(const Pixel*, const Pixel*, const Pixel*, Pixel*, int)>;
    // Each entry takes three source rows, a target and a count, and ignores the sources it has no
    // use for, so one loop can drive them all.
    std::vector<std::pair<std::string, Fn>> fns = {
        {"behind dest", [](const Pixel* x, const Pixel* y, const Pixel*, Pixel* o, int k) { AeroBrushBehindDest(x, y, o, k); }},
        {"density", [](const Pixel* x, const Pixel*, const Pixel*, Pixel* o, int k) { ChangeDensitePixel(x, o, k, 1, 0, 0, 99); }},
        {"file", [](const Pixel* x, const Pixel*, const Pixel*, Pixel* o, int k) { AeroAlphaMixColorFile(0x80402010u, x, o, k, 1, 0, 0); }},
        {"colour", [](const Pixel* x, const Pixel*, const Pixel*, Pixel* o, int k) { AeroAlphaMixColor(0x80402010u, x, o, k, 1, 0, 0); }},
        {"colour over opaque", [](const Pixel*, const Pixel*, const Pixel* z, Pixel* o, int k) { AeroAlphaMixColor(0x80402010u, z, o, k, 1, 0, 0); }},
        {"colour in place", [](const Pixel*, const Pixel*, const Pixel* z, Pixel* o, int k) {
             // The target starts out as zeros, so the source is copied in first; the call then
             // reads and writes the same row.
             std::copy(z, z + k, o);
             AeroAlphaMixColor(0x80402010u, o, o, k, 1, 0, 0);
         }},
    };
    // The densities are captured by value because the lambdas run after these loops have ended.
    for (int da : {0, 77, 255})
        for (int db : {0, 130, 255})
            fns.push_back({"rect " + std::to_string(da) + "/" + std::to_string(db),
                           [da, db](const Pixel* x, const Pixel* y, const Pixel*, Pixel* o, int k) {
                               AeroMixRectDest(x, da, y, db, o, k, 1, 0, 0, 0);
                           }});
    for (int da : {0, 100, 256})
        for (int db : {3, 200, 255})
            fns.push_back({"double " + std::to_string(da) + "/" + std::to_string(db),
                           [da, db](const Pixel* x, const Pixel* y, const Pixel*, Pixel* o, int k) {
                               AeroAlphaMixDoubleDensity(x, y, o, k, 1, 0, 0, 0, da, db);
                           }});
    for (int d : {0, 128, 256})
        fns.push_back({"triple " + std::to_string(d), [d](const Pixel* x, const Pixel* y, const Pixel* z, Pixel* o, int k) {
                           MixTripleDensity(x, y, z, o, k, 1, 0, 0, 0, 0, d);
                       }});
    for (const auto& [name, fn] : fns) {
        std::vector<Pixel> run(n, 0);
        fn(a.data(), b.data(), c.data(), run.data(), n);
        for (int i = 0; i < n; ++i) {
            // Starts at 0 like the long row, so the two also agree where a function leaves the
            // target untouched.
            Pixel one = 0;
            fn(&a[i], &b[i], &c[i], &one, 1);
            ASSERT_EQ(Show(run[i]), Show(one)) << name << " at " << i;
        }
    }
}

// The wide loops of the triple mix (256-bit, and 512-bit where the processor has them),
// which pass over transparent and opaque stretches, give the single-pixel rule at every
// length and alignment and write nothing past the row.
TEST(PixelMix, TripleRowsOfEveryLengthAndAlignment)
{
    std::mt19937 rng(5);
    // Stretches of 1 to 12 pixels: zero, alpha 0 with colour, opaque, translucent, any bytes.
    auto row = [&rng](int n) {
        std::vector<Pixel> r(static_cast<std::size_t>(n));
        int left = 0, kind = 0;
        for (Pixel& p : r) {
            if (left-- <= 0) {
                left = 1 + int(rng() % 12);
                kind = int(rng() % 5);
            }
            // Used by kinds 2 and 3 only. Taking each channel modulo a + 1 keeps it at or below
            // alpha, as premultiplied colour requires; kind 4 drops that rule and allows any
            // bytes.
            const unsigned a = kind == 2 ? 255 : rng() & 255;
            if (kind == 0)
                p = 0;
            else if (kind == 1 || kind == 4)
                p = kind == 1 ? Pixel(rng()) & ~0xffu : Pixel(rng());
            else
                p = Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
        }
        return r;
    };
    // The furthest write ends at 7 + 67 = 74 of 83 pixels, so at least nine marked pixels follow
    // every row.
    constexpr int kMax = 67, kRoom = kMax + 16;
    const nRowIsa::eLevel before = nRowIsa::Level();
    for (int pass = 0; pass < 3; ++pass) {
        // Pass 0 runs SSE2, pass 1 AVX2 with the wide vectors off, and pass 2 AVX2 with them on. A
        // level that SetLevel refuses is skipped.
        const nRowIsa::eLevel level = pass == 0 ? nRowIsa::kSSE2 : nRowIsa::kAVX2;
        if (!nRowIsa::SetLevel(level))
            continue;
        nWideVectors::SetEnabled(pass == 2);
        for (int d : {0, 77, 254, 256})
            for (int n = 0; n <= kMax; ++n)
                for (int at = 0; at < 8; ++at) {
                    const std::vector<Pixel> b = row(kRoom), m = row(kRoom), t = row(kRoom);
                    std::vector<Pixel> out(kRoom, 0x5a5a5a5au);
                    MixTripleDensity(&b[at], &m[at], &t[at], &out[at], n, 1, 0, 0, 0, 0, d);
                    for (int i = 0; i < kRoom; ++i) {
                        // Outside at to at + n the fill value must survive, which catches writes
                        // before or after the row. With n = 0 that applies to the whole buffer.
                        Pixel want = 0x5a5a5a5au;
                        if (i >= at && i < at + n)
                            MixTripleDensity(&b[i], &m[i], &t[i], &want, 1, 1, 0, 0, 0, 0, d);
                        ASSERT_EQ(Show(out[i]), Show(want)) << "pass " << pass << " density " << d << " length " << n
                                                            << " at " << at << " pixel " << i;
                    }
                }
    }
    nWideVectors::SetEnabled(true);
    (void)nRowIsa::SetLevel(before); // back to the level in use before
}

} // namespace
