#include "blend/rledecode.h"

#include "blend/blendpixels.h"

#include "blend/rledecode_avx2.h"
#include "blend/rledecode_avx512.h"
#include "blend/rowisa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using nPixel::Make;
using Bytes = std::vector<unsigned char>;

// The four packed bytes of a pixel: alpha, red, green, blue.
void Push(Bytes& b, Pixel p)
{
    for (int c = 0; c < 4; ++c)
        b.push_back((unsigned char)(p >> (8 * c)));
}

const Pixel kGuard = 0xdeadbeef;
const Pixel kP = Make(255, 1, 2, 3), kQ = Make(128, 64, 32, 16);

TEST(RunLengthDecode, ControlBytes)
{
    struct Case {
        int control;
        int pixelsInRun, bytesInRun;
    };
    const Case cases[] = {{0, 1, 5}, {-1, 2, 5}, {-128, 129, 5}, {127, 128, 513}, {3, 4, 17}, {-5, 6, 5}};
    for (const Case& c : cases) {
        Bytes b{(unsigned char)(signed char)c.control};
        const int stored = c.control >= 0 ? c.control + 1 : 1;
        for (int i = 0; i < stored; ++i)
            Push(b, Make(255, unsigned(i & 0xff), 7, 9));
        std::vector<Pixel> out(c.pixelsInRun + 1, kGuard);
        const unsigned char* next = DecompressLayer(out.data(), b.data(), b.size(), c.pixelsInRun);
        ASSERT_EQ(next, b.data() + c.bytesInRun) << c.control;
        for (int i = 0; i < c.pixelsInRun; ++i)
            EXPECT_EQ(out[i], Make(255, c.control >= 0 ? unsigned(i) : 0, 7, 9)) << c.control << " " << i;
        EXPECT_EQ(out[c.pixelsInRun], kGuard);
    }
}

TEST(RunLengthDecode, RowsBackToBackAndEmptyCounts)
{
    // row 1: literal 2 (P, Q), repeat 3 of Q; row 2: repeat 5 of P
    Bytes b{1};
    Push(b, kP);
    Push(b, kQ);
    b.push_back((unsigned char)-2);
    Push(b, kQ);
    b.push_back((unsigned char)-4);
    Push(b, kP);
    std::vector<Pixel> row(5, kGuard);
    const unsigned char* second = DecompressLayer(row.data(), b.data(), b.size(), 5);
    ASSERT_EQ(second, b.data() + 14);
    EXPECT_EQ(row, (std::vector<Pixel>{kP, kQ, kQ, kQ, kQ}));
    const unsigned char* end = DecompressLayer(row.data(), second, b.size() - 14, 5);
    EXPECT_EQ(end, b.data() + b.size());
    EXPECT_EQ(row, std::vector<Pixel>(5, kP));

    for (int n : {0, -3}) {
        Pixel keep = kGuard;
        EXPECT_EQ(DecompressLayer(&keep, b.data(), b.size(), n), b.data());
        EXPECT_EQ(CPUAeroDecompress(&keep, b.data(), b.size(), n, 256), b.data());
        EXPECT_EQ(keep, kGuard);
    }
}

TEST(RunLengthDecode, RunsPastTheCountStopAtTheCount)
{
    // A repeat of 129 and a literal of 128 for a row of 3: three pixels written, the run read whole.
    Bytes rep{0x80};
    Push(rep, kP);
    Bytes lit{127};
    for (int i = 0; i < 128; ++i)
        Push(lit, kQ);
    for (const Bytes* b : {&rep, &lit}) {
        std::vector<Pixel> out(4, kGuard);
        EXPECT_EQ(DecompressLayer(out.data(), b->data(), b->size(), 3), b->data() + b->size());
        EXPECT_EQ(out[3], kGuard);
        out.assign(4, kGuard);
        EXPECT_EQ(AeroDecompress(out.data(), b->data(), b->size(), 3, 256), b->data() + b->size());
        EXPECT_EQ(out[3], kGuard);
    }
}

TEST(RunLengthDecode, DataEndingEarlyIsAnError)
{
    Bytes full{2};
    Push(full, kP);
    Push(full, kP);
    Push(full, kP);
    full.push_back((unsigned char)-3);
    Push(full, kQ);
    // every cut short of the whole: inside the control, the literal pixels, the repeated pixel
    for (size_t size = 0; size < full.size(); ++size) {
        std::vector<Pixel> out(7, kGuard);
        EXPECT_EQ(DecompressLayer(out.data(), full.data(), size, 7), nullptr) << size;
        EXPECT_EQ(AeroDecompress(out.data(), full.data(), size, 7, 128), nullptr) << size;
        EXPECT_EQ(AeroDecompress(out.data(), full.data(), size, 7, 256), nullptr) << size;
    }
    std::vector<Pixel> out(7, kGuard);
    EXPECT_EQ(DecompressLayer(out.data(), full.data(), full.size(), 7), full.data() + full.size());
    // asking for more pixels than the data holds
    EXPECT_EQ(DecompressLayer(out.data(), full.data(), full.size(), 8), nullptr);
}

TEST(RunLengthDecode, CompositingAtADensity)
{
    struct Case {
        int density;
        Pixel src, dst, want;
    };
    const Case cases[] = {
        {256, Make(255, 9, 8, 7), Make(200, 100, 100, 100), Make(255, 9, 8, 7)},       // opaque copies
        {256, Make(0, 9, 8, 7), Make(200, 100, 100, 100), Make(200, 100, 100, 100)},   // transparent skipped
        {256, Make(128, 64, 32, 16), Make(0, 5, 5, 5), Make(128, 64, 32, 16)},        // onto alpha 0
        {256, Make(128, 64, 32, 16), Make(255, 100, 200, 0), Make(255, 114, 132, 16)}, // k = 127
        {255, Make(128, 64, 32, 16), Make(255, 100, 200, 0), Make(255, 114, 132, 16)},
        {128, Make(255, 200, 100, 51), Make(0, 0, 0, 0), Make(127, 100, 50, 25)},      // (x * 128) >> 8
        {128, Make(255, 200, 100, 51), Make(255, 100, 200, 0), Make(255, 150, 150, 25)}, // k = 128
        {1, Make(128, 64, 32, 16), Make(255, 100, 200, 0), Make(255, 100, 200, 0)},    // a = 0 leaves d
        {0, Make(255, 255, 255, 255), Make(10, 10, 10, 10), Make(10, 10, 10, 10)},
    };
    for (const Case& c : cases) {
        // once as a literal, once as a repeat of 3
        Bytes lit{0};
        Push(lit, c.src);
        Bytes rep{(unsigned char)-2};
        Push(rep, c.src);
        Pixel d = c.dst;
        EXPECT_EQ(CPUAeroDecompress(&d, lit.data(), lit.size(), 1, c.density), lit.data() + 5);
        EXPECT_EQ(d, c.want) << std::hex << c.src << " on " << c.dst << std::dec << " at " << c.density;
        std::vector<Pixel> row(3, c.dst);
        EXPECT_EQ(AeroDecompress(row.data(), rep.data(), rep.size(), 3, c.density), rep.data() + 5);
        EXPECT_EQ(row, std::vector<Pixel>(3, c.want)) << std::hex << c.src << " at " << std::dec << c.density;
    }
}

// Long runs (laid four pixels at a time) against the same pixels as runs of one.
TEST(RunLengthDecode, LongRunsLayAsSinglePixels)
{
    std::mt19937 rng(11);
    auto pixel = [&] {
        const unsigned a = rng() % 4 == 0 ? (rng() % 2) * 255 : rng() & 255;
        return Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    };
    for (int density : {256, 255, 200, 77, 1})
        for (int length : {4, 5, 8, 11, 16, 64}) {
            std::vector<Pixel> under(length);
            for (Pixel& p : under)
                p = pixel();
            Bytes literal{(unsigned char)(length - 1)}, singles, repeat{(unsigned char)(signed char)(1 - length)},
                repeatSingles;
            const Pixel v = pixel();
            Push(repeat, v);
            for (int i = 0; i < length; ++i) {
                const Pixel p = pixel();
                Push(literal, p);
                singles.push_back(0);
                Push(singles, p);
                repeatSingles.push_back(0);
                Push(repeatSingles, v);
            }
            for (auto [runs, ones] : {std::pair{&literal, &singles}, std::pair{&repeat, &repeatSingles}}) {
                std::vector<Pixel> got = under, want = under;
                AeroDecompress(got.data(), runs->data(), runs->size(), length, density);
                AeroDecompress(want.data(), ones->data(), ones->size(), length, density);
                EXPECT_EQ(got, want) << density << " " << length;
            }
        }
}

// Every instruction level lays the same pixels: random rows of mixed runs over random
// pixels, at full and reduced densities, with rows cut inside a run. AVX2 goes with and
// without the 512-bit form of long runs.
TEST(RunLengthDecode, InstructionLevelsAgree)
{
    std::mt19937 rng(12);
    // Mostly premultiplied pixels; some of any bytes, whose sums keep their low eight bits.
    auto pixel = [&] {
        if (rng() % 5 == 0)
            return Pixel(rng());
        const unsigned a = rng() % 3 == 0 ? (rng() % 2) * 255 : rng() & 255;
        return Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    };
    const nRowIsa::eLevel before = nRowIsa::Level();
    for (int trial = 0; trial < 40; ++trial) {
        Bytes row;
        int total = 0;
        while (total < 300) {
            const int run = 1 + int(rng() % 40);
            if (rng() % 2) {
                // Some literal runs wholly opaque.
                const bool opaque = rng() % 4 == 0;
                row.push_back((unsigned char)(run - 1));
                for (int i = 0; i < run; ++i)
                    Push(row, opaque ? pixel() | 0xffu : pixel());
            } else {
                row.push_back((unsigned char)(signed char)(1 - std::max(run, 2)));
                Push(row, pixel());
            }
            total += rng() % 2 ? run : std::max(run, 2);
        }
        std::vector<Pixel> under(std::size_t(total) + 1);
        for (Pixel& p : under)
            p = pixel();
        const int n = 250 + int(rng() % 50);
        for (int density : {256, 255, 254, 128, 3, 0}) {
            std::vector<Pixel> want;
            for (auto [level, wide] : {std::pair{nRowIsa::kPlain, false}, std::pair{nRowIsa::kSSE2, false},
                                       std::pair{nRowIsa::kAVX2, false}, std::pair{nRowIsa::kAVX2, true}}) {
                if (!nRowIsa::SetLevel(level) || (wide && !nRleAvx512::Available()))
                    continue;
                nWideVectors::SetEnabled(wide);
                std::vector<Pixel> got = under;
                const unsigned char* end = AeroDecompress(got.data(), row.data(), row.size(), n, density);
                ASSERT_NE(end, nullptr);
                EXPECT_EQ(got.back(), under.back());
                if (want.empty())
                    want = got;
                else
                    EXPECT_EQ(got, want) << "level " << level << (wide ? " 512" : "") << " density " << density
                                         << " trial " << trial;
            }
        }
    }
    (void)nRowIsa::SetLevel(before); // back to the level in use before
    nWideVectors::SetEnabled(true);
}

} // namespace

// The vector forms that lay many tile rows, or a tint over a run, at once give the pixels of
// the plain ones: tiles of 20 across 53 pixels (the last one cut), one left out and one whose
// bytes end in a middle row, which keeps the rows it laid while the others go on; runs of 1
// to 4 pixels and of 16 to 23 (the 512-bit form's).
TEST(RunLengthDecode, VectorTilesAndTintAgreeWithPlain)
{
    if (!nRleAvx2::Built() || !nRowIsa::Available(nRowIsa::kAVX2))
        GTEST_SKIP() << "no AVX2";
    struct Form {
        char const* name;
        decltype(&nRleAvx2::AeroDecompressTiles) tiles;
        decltype(&nRleAvx2::TintTiles) tint;
    };
    std::vector<Form> forms{{"AVX2", nRleAvx2::AeroDecompressTiles, nRleAvx2::TintTiles}};
    if (nRleAvx512::Available())
        forms.push_back({"AVX-512", nRleAvx512::AeroDecompressTiles, nRleAvx512::TintTiles});
    std::mt19937 rng(5);
    auto pixel = [&] {
        const unsigned a = rng() % 3 == 0 ? (rng() % 2) * 255 : rng() & 255;
        return Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    };
    constexpr int kW = 53, kTile = 20, kRows = 4, kStride = 56;
    auto tileRow = [&](Bytes& b, int n) {
        for (int x = 0; x < n;) {
            const int run = rng() % 3 ? 1 + int(rng() % 4) : 16 + int(rng() % 8);
            if (rng() % 2) {
                b.push_back((unsigned char)(run - 1));
                for (int i = 0; i < run; ++i)
                    Push(b, pixel());
            } else {
                b.push_back((unsigned char)(signed char)(1 - run));
                Push(b, pixel());
            }
            x += run;
        }
    };
    Bytes packed[3];
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < kRows; ++y)
            tileRow(packed[k], std::min(kTile, kW - k * kTile));
    std::vector<Pixel> under(kStride * kRows), opaqueUnder(kStride * kRows);
    for (Pixel& p : under)
        p = pixel();
    for (Pixel& p : opaqueUnder)
        p = Make(255, rng() & 255, rng() & 255, rng() & 255);
    // Over any pixels, and over opaque ones said to be so.
    for (int density : {256, 255, 140, 0}) {
        for (bool overOpaque : {false, true}) {
            std::vector<Pixel> const& base = overOpaque ? opaqueUnder : under;
            // Tile 0 cut short, tile 1 left out, tile 2 whole.
            std::size_t sizes[3] = {packed[0].size() / 2, 0, packed[2].size()};
            std::vector<Pixel> want = base;
            bool wantFailed[3] = {};
            for (int k : {0, 2}) {
                const unsigned char* at = packed[k].data();
                std::size_t left = sizes[k];
                for (int y = 0; y < kRows && at; ++y) {
                    const unsigned char* q = CPUAeroDecompress(want.data() + y * kStride + k * kTile, at, left,
                                                               std::min(kTile, kW - k * kTile), density);
                    if (q)
                        left -= std::size_t(q - at);
                    else
                        wantFailed[k] = true;
                    at = q;
                }
            }
            EXPECT_TRUE(wantFailed[0]);
            for (Form const& form : forms) {
                std::vector<Pixel> got = base;
                const unsigned char* at[3] = {packed[0].data(), nullptr, packed[2].data()};
                std::size_t left[3] = {sizes[0], sizes[1], sizes[2]};
                bool failed[3] = {};
                form.tiles(got.data(), kStride, kW, kRows, kTile, at, left, failed, density, overOpaque);
                EXPECT_EQ(got, want) << form.name << " " << density << " " << overOpaque;
                EXPECT_EQ(at[0], nullptr);
                EXPECT_EQ(at[2], packed[2].data() + packed[2].size());
                EXPECT_EQ(left[2], 0u);
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(failed[k], wantFailed[k]) << form.name << " " << k;
            }
        }
    }
    // The tint: each read pixel as BlendPixels_DensityColor tints it (bytes above 255 keep
    // their low eight bits), the same tiles cut short and left out.
    for (Pixel colour : {Make(200, 150, 90, 3), Make(40, 250, 255, 0), Make(0, 255, 255, 255)}) {
        for (int step : {256, 255, 97, 0}) {
            std::size_t sizes[3] = {packed[0].size() / 2, 0, packed[2].size()};
            std::vector<Pixel> want = under;
            for (int k : {0, 2}) {
                const unsigned char* at = packed[k].data();
                std::size_t left = sizes[k];
                const int n = std::min(kTile, kW - k * kTile);
                for (int y = 0; y < kRows && at; ++y) {
                    // Pixels a cut row does not read stay transparent and leave what is under.
                    std::vector<Pixel> row(std::size_t(n), 0);
                    const unsigned char* q = DecompressLayer(row.data(), at, left, n);
                    BlendPixels_DensityColor(row.data(), want.data() + y * kStride + k * kTile, n, step, colour);
                    if (q)
                        left -= std::size_t(q - at);
                    at = q;
                }
            }
            for (Form const& form : forms) {
                std::vector<Pixel> got = under;
                const unsigned char* at[3] = {packed[0].data(), nullptr, packed[2].data()};
                std::size_t left[3] = {sizes[0], sizes[1], sizes[2]};
                bool failed[3] = {};
                form.tint(got.data(), kStride, kW, kRows, kTile, at, left, failed, step, colour);
                EXPECT_EQ(got, want) << form.name << " " << step;
                EXPECT_TRUE(failed[0]);
                EXPECT_FALSE(failed[1] || failed[2]);
                EXPECT_EQ(at[2], packed[2].data() + packed[2].size());
            }
        }
    }
}
