#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/cpuinfo.h"
#include "core/widevectors.h"
#include "raster/gaussblur.h"
#include "raster/gaussblurmask.h"
#include "raster/gaussblurrect.h"
#include "raster/gausschain.h"
#include "raster/gaussquads.h"
#include "raster/gaussweights.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

namespace {

// Straight from the weight rule: n = floor(r) + 1 taps, trunc(256 exp(x (c x))).
std::vector<int> ReferenceWeights(double r)
{
    const int n = int(std::floor(r)) + 1;
    const double c = std::log(1.0 / 128.0) / (r * r);
    std::vector<int> w(n);
    w[0] = 256;
    for (int i = 1; i < n; ++i)
        w[i] = int(256.0 * std::exp(double(i) * (c * double(i))));
    return w;
}

std::int64_t Sum(const std::vector<int>& w)
{
    std::int64_t s = w[0];
    for (std::size_t i = 1; i < w.size(); ++i)
        s += 2 * std::int64_t(w[i]);
    return s;
}

// Sample j of a line of n by the border rule; -1 for "adds nothing".
int Index(int j, int n, int border)
{
    if (j >= 0 && j < n)
        return j;
    if (border == 1)
        return j < 0 ? 0 : n - 1;
    if (border == 2)
        return j < 0 ? j + n : j - n;
    return -1;
}

// The blur of one line of integer samples, 64-bit sums, one channel.
template <typename Out>
void BlurLine(std::vector<std::int64_t>& line, const std::vector<int>& w, int border, float inv)
{
    const int n = int(line.size());
    std::vector<std::int64_t> out(n);
    for (int x = 0; x < n; ++x) {
        std::int64_t acc = 256 * line[x];
        for (int k = 1; k < int(w.size()); ++k) {
            const int a = Index(x - k, n, border), b = Index(x + k, n, border);
            acc += std::int64_t(w[k]) * ((a < 0 ? 0 : line[a]) + (b < 0 ? 0 : line[b]));
        }
        out[x] = Out(int(float(acc) * inv));
    }
    line = out;
}

double Clamp(double r, int len)
{
    return std::max(0.0, std::min(r, double(len - 2)));
}

// The whole RGBA blur, channel by channel, rows then columns.
std::vector<Pixel> ReferenceBlur(const std::vector<Pixel>& img, int w, int h, double rx, double ry, int border)
{
    std::vector<Pixel> out = img;
    auto pass = [&](bool rows, double r) {
        const std::vector<int> wt = ReferenceWeights(r);
        const float inv = 1.0f / float(Sum(wt));
        const int lines = rows ? h : w, len = rows ? w : h;
        for (int l = 0; l < lines; ++l)
            for (int ch = 0; ch < 4; ++ch) {
                std::vector<std::int64_t> line(len);
                for (int i = 0; i < len; ++i) {
                    const Pixel p = rows ? out[l * w + i] : out[i * w + l];
                    line[i] = (p >> (8 * ch)) & 0xff;
                }
                BlurLine<std::uint8_t>(line, wt, border, inv);
                for (int i = 0; i < len; ++i) {
                    Pixel& p = rows ? out[l * w + i] : out[i * w + l];
                    p = (p & ~(0xffu << (8 * ch))) | (Pixel(line[i]) << (8 * ch));
                }
            }
    };
    if (Clamp(rx, w) != 0)
        pass(true, Clamp(rx, w));
    if (Clamp(ry, h) != 0)
        pass(false, Clamp(ry, h));
    return out;
}

std::vector<Pixel> RandomImage(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<Pixel> img(std::size_t(w) * h);
    for (Pixel& p : img)
        p = rng();
    return img;
}

std::vector<Pixel> Pixels(const RGBABlock& b)
{
    return std::vector<Pixel>(b.pixels, b.pixels + std::size_t(b.width) * b.height);
}

} // namespace

TEST(GaussWeights, TablesMatchTheWorkedExamples)
{
    struct Case {
        double r;
        std::vector<int> weights;
        std::int64_t sum;
    } cases[] = {
        {1.5, {256, 29}, 314},
        {2.5, {256, 117, 11}, 512},
        {4.5, {256, 201, 98, 29, 5}, 922},
        {0.5, {256}, 256},
    };
    for (const Case& c : cases) {
        int taps = 0;
        std::int64_t sum = 0;
        unsigned short* t = CreateGaussTable(c.r, &taps, &sum);
        ASSERT_NE(t, nullptr) << c.r;
        ASSERT_EQ(taps, int(c.weights.size())) << c.r;
        for (int i = 0; i < taps; ++i)
            EXPECT_EQ(t[i], c.weights[i]) << c.r << " tap " << i;
        EXPECT_EQ(sum, c.sum) << c.r;
        delete[] t;
    }
    // An integral radius ends at 1/128 of the centre: 2 or, after rounding, 1.
    for (double r : {1.0, 2.0, 3.0, 10.0, 57.0}) {
        int taps = 0;
        std::int64_t sum = 0;
        unsigned short* t = CreateGaussTable(r, &taps, &sum);
        ASSERT_EQ(taps, int(r) + 1);
        EXPECT_GE(t[taps - 1], 1);
        EXPECT_LE(t[taps - 1], 2);
        EXPECT_EQ(sum, Sum(ReferenceWeights(r)));
        delete[] t;
    }
    int taps = 7;
    std::int64_t sum = 7;
    EXPECT_EQ(CreateGaussTable(0.0, &taps, &sum), nullptr);
    EXPECT_EQ(CreateGaussTable(-3.0, &taps, &sum), nullptr);
    EXPECT_EQ(CreateGaussTable(std::nan(""), &taps, &sum), nullptr);
    EXPECT_EQ(taps, 0);
}

TEST(FastGauss2, MatchesTheDirectIntegerConvolution)
{
    struct Case {
        int w, h;
        double rx, ry;
        int border;
    } cases[] = {
        {37, 23, 2.5, 1.5, 0}, {37, 23, 2.5, 1.5, 1}, {37, 23, 4.5, 3.0, 2},
        {64, 64, 20.0, 20.0, 1}, {5, 70, 0.0, 7.25, 2}, {70, 5, 9.0, 0.0, 0},
        {100, 9, 1000.0, 3.0, 1}, // clamped to 98 and 7
        {3, 3, 5.0, 5.0, 2},      // clamped to 1: a single centre tap
        {1, 40, 4.0, 4.0, 1},     // one pixel wide: no row pass
        {700, 4, 400.0, 1.0, 1},  // sums too large for single-precision floats
        {19, 650, 0.0, 330.0, 0},
        {600, 6, 3.0, 1.0, 2},    // rows convolved in several pieces
        {1100, 5, 20.0, 2.0, 1},
        {301, 7, 2.5, 2.5, 2},    // the smallest kernels wrapped, rows not a multiple of 64 bytes
    };
    // Every form the processor has: the quad form where there is one, for every kernel
    // and as the blur chooses it, with its rows run as a chain or not, on 256-bit
    // vectors (the 512-bit forms turned off), and the others.
    const struct {
        bool quads;
        int columnTaps;
        bool chain;
        bool wide;
    } forms[] = {{true, 1, true, true},
                 {true, nGaussQuads::kColumnTaps, true, true},
                 {true, nGaussQuads::kColumnTaps, false, true},
                 {false, nGaussQuads::kColumnTaps, true, true},
                 {true, 1, true, false},
                 {true, nGaussQuads::kColumnTaps, true, false},
                 {false, nGaussQuads::kColumnTaps, true, false}};
    for (const Case& c : cases) {
        const std::vector<Pixel> img = RandomImage(c.w, c.h, unsigned(c.w * 31 + c.h));
        const std::vector<Pixel> want = ReferenceBlur(img, c.w, c.h, c.rx, c.ry, c.border);
        for (const auto& form : forms) {
            nGaussQuads::SetUsed(form.quads);
            nGaussQuads::SetColumnTaps(form.columnTaps);
            nGaussChain::SetUsed(form.chain);
            nWideVectors::SetEnabled(form.wide);
            RGBABlock b(c.w, c.h, false);
            std::copy(img.begin(), img.end(), b.pixels);
            cFastGauss2 blur(&b, c.rx, c.ry, cFastGauss2::eBorderMode(c.border));
            EXPECT_EQ(Pixels(b), want) << c.w << "x" << c.h << " r " << c.rx << "," << c.ry << " border " << c.border
                                       << " quads " << form.quads << " from " << form.columnTaps << " taps, chain "
                                       << form.chain << " wide " << form.wide;
        }
    }
    nWideVectors::SetEnabled(true);
    nGaussChain::SetUsed(true);
    nGaussQuads::SetUsed(true);
    nGaussQuads::SetColumnTaps(nGaussQuads::kColumnTaps);
}

// Images taller than a tile of the column pass and wider than its strips, with partial
// strips at the right, over one and several processors.
TEST(FastGauss2, TilesAndStripsMatchTheDirectConvolution)
{
    struct Case {
        int w, h;
        double rx, ry;
        int border;
    } cases[] = {
        {203, 517, 2.0, 2.5, 0}, {203, 517, 2.0, 2.0, 1}, {203, 517, 3.0, 2.0, 2},
        {131, 450, 20.0, 20.0, 2}, {131, 450, 20.0, 20.0, 1}, {77, 1100, 0.0, 200.0, 1},
        {77, 1100, 0.0, 200.0, 2}, {77, 1100, 5.0, 200.0, 0},
        // Wide enough that the threads take columns in chunks of the widest strips.
        {1800, 70, 3.0, 2.0, 2}, {1800, 70, 2.0, 20.0, 1},
    };
    // The other forms on one processor, the quad form (where there is one) on several,
    // on 256-bit vectors as well.
    const struct {
        int processors;
        bool wide;
    } runs[] = {{1, true}, {3, true}, {3, false}};
    nGaussQuads::SetColumnTaps(1);
    for (const Case& c : cases) {
        const std::vector<Pixel> img = RandomImage(c.w, c.h, unsigned(c.w * 7 + c.h + c.border));
        const std::vector<Pixel> want = ReferenceBlur(img, c.w, c.h, c.rx, c.ry, c.border);
        for (const auto& run : runs) {
            nOS::nCPUInfo::SetFakeProcessorCount(run.processors);
            nGaussQuads::SetUsed(run.processors != 1);
            nWideVectors::SetEnabled(run.wide);
            RGBABlock b(c.w, c.h, false);
            std::copy(img.begin(), img.end(), b.pixels);
            cFastGauss2 blur(&b, c.rx, c.ry, cFastGauss2::eBorderMode(c.border));
            EXPECT_EQ(Pixels(b), want) << c.w << "x" << c.h << " r " << c.rx << "," << c.ry << " border " << c.border
                                       << " processors " << run.processors << " wide " << run.wide;
        }
    }
    nWideVectors::SetEnabled(true);
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    nGaussQuads::SetUsed(true);
    nGaussQuads::SetColumnTaps(nGaussQuads::kColumnTaps);
}

// Columns taller than the column pass's tiles of rows, so that lines carry their samples
// from tile to tile, with the borders at the top and bottom tiles and a last tile shorter
// than the kernel's reach; and images whose rows start anywhere in a cache line, which
// moves the pass's chunks of columns, over one and several processors.
TEST(FastGauss2, TallColumnsAndShiftedRowsMatchTheDirectConvolution)
{
    struct Case {
        int w, h;
        double rx, ry;
        int into; // pixels past a cache line where the image starts
    } cases[] = {
        {37, 954, 0.0, 20.0, 0}, {21, 2000, 0.0, 5.5, 0}, {19, 1900, 1.5, 23.0, 0}, {16, 1953, 0.0, 7.0, 0},
        {272, 60, 3.0, 8.0, 0},  {272, 60, 3.0, 8.0, 5},  {272, 60, 0.0, 8.0, 12}, {272, 60, 0.0, 2.0, 7},
        {272, 60, 0.0, 30.0, 9}, {1, 1, 5.0, 5.0, 1},     {1, 9, 0.0, 6.0, 3},    {9, 1, 6.0, 0.0, 3},
    };
    for (int processors : {1, 3}) {
        nOS::nCPUInfo::SetFakeProcessorCount(processors);
        for (const Case& c : cases)
            for (int border = 0; border < 3; ++border) {
                const std::vector<Pixel> img = RandomImage(c.w, c.h, unsigned(c.w * 5 + c.h + border));
                std::vector<Pixel> buffer(std::size_t(c.w) * c.h + 32);
                Pixel* start = buffer.data() + (16 - reinterpret_cast<std::uintptr_t>(buffer.data()) % 64 / 4) % 16;
                RGBABlock b(c.w, c.h, start + c.into);
                std::copy(img.begin(), img.end(), b.pixels);
                cFastGauss2 blur(&b, c.rx, c.ry, cFastGauss2::eBorderMode(border));
                EXPECT_EQ(Pixels(b), ReferenceBlur(img, c.w, c.h, c.rx, c.ry, border))
                    << c.w << "x" << c.h << " r " << c.rx << "," << c.ry << " into " << c.into << " border "
                    << border << " processors " << processors;
            }
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

TEST(FastGauss2, ClampsAndSkipsPasses)
{
    const std::vector<Pixel> img = RandomImage(100, 6, 5);
    RGBABlock b(100, 6, false);
    std::copy(img.begin(), img.end(), b.pixels);
    {
        cFastGauss2 blur(&b, 1000.0, 0.0, cFastGauss2::kBorderExtend);
        EXPECT_EQ(blur.RadiusX(), 98.0);
        EXPECT_EQ(blur.TapsX(), 99);
        EXPECT_EQ(blur.RadiusY(), 0.0);
        EXPECT_EQ(blur.TapsY(), 0); // no table built
    }
    std::copy(img.begin(), img.end(), b.pixels);
    // Radii of 0 and radii below 1 (the centre tap alone) leave every value.
    for (double r : {0.0, 0.5, 0.99, -4.0}) {
        cFastGauss2 blur(&b, r, r, cFastGauss2::kBorderZero);
        EXPECT_EQ(Pixels(b), img) << r;
    }
    RGBABlock two(2, 5, false);
    std::copy(img.begin(), img.begin() + 10, two.pixels);
    cFastGauss2 blur(&two, 10.0, 0.0, cFastGauss2::kBorderZero);
    EXPECT_EQ(blur.RadiusX(), 0.0);
    EXPECT_EQ(Pixels(two), std::vector<Pixel>(img.begin(), img.begin() + 10));
}

TEST(FastGauss2, BorderRulesOnUniformBlocks)
{
    const Pixel white = nPixel::Make(255, 255, 255, 255);
    RGBABlock b(40, 30, false);
    // Edge extended: uniform stays uniform, one level low at most.
    b.Fill(white);
    GaussianBlur(6.0, 6.0, &b);
    const Pixel first = b.pixels[0];
    for (int i = 0; i < 40 * 30; ++i)
        ASSERT_EQ(b.pixels[i], first);
    EXPECT_GE(nPixel::Alpha(first), 254u);
    // Zero border: the edges fade towards transparent, the centre does not.
    b.Fill(white);
    GaussianBlurMode(6.0, 6.0, &b, 0);
    EXPECT_LT(nPixel::Alpha(b.pixels[0]), 160u);
    EXPECT_LT(nPixel::Alpha(b.pixels[20]), 220u);
    EXPECT_GE(nPixel::Alpha(b.pixels[15 * 40 + 20]), 254u);
    // Wrap: the left edge mixes with the right one.
    b.Fill(0);
    for (int y = 0; y < 30; ++y)
        b.pixels[y * 40 + 39] = white;
    cFastGauss2 wrap(&b, 3.0, 0.0, cFastGauss2::kBorderWrap);
    EXPECT_GT(nPixel::Alpha(b.pixels[0]), 50u);
    EXPECT_EQ(b.pixels[0], b.pixels[38]);
}

TEST(FastGauss2, GaussLineGivesTheUnnormalisedSums)
{
    const std::vector<Pixel> img = RandomImage(9, 1, 77);
    const std::vector<int> w = ReferenceWeights(4.5);
    const unsigned short table[5] = {256, 201, 98, 29, 5};
    RGBABlock dummy(1, 1, true);
    for (int border = 0; border < 3; ++border) {
        cFastGauss2 blur(&dummy, 0.0, 0.0, cFastGauss2::eBorderMode(border));
        std::vector<cFastGauss2::cCol> out(9);
        blur.GaussLine(out.data(), img.data(), table, 5, 9);
        for (int x = 0; x < 9; ++x) {
            std::int64_t acc[4] = {0, 0, 0, 0};
            for (int k = -4; k <= 4; ++k) {
                const int i = Index(x + k, 9, border);
                if (i >= 0)
                    for (int ch = 0; ch < 4; ++ch)
                        acc[ch] += std::int64_t(w[std::abs(k)]) * ((img[i] >> (8 * ch)) & 0xff);
            }
            EXPECT_EQ(out[x].a, acc[0]);
            EXPECT_EQ(out[x].r, acc[1]);
            EXPECT_EQ(out[x].g, acc[2]);
            EXPECT_EQ(out[x].b, acc[3]);
        }
    }
}

namespace {

std::vector<std::uint16_t> RandomMask(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint16_t> m(std::size_t(w) * h);
    for (auto& s : m)
        s = std::uint16_t(rng() % 3 == 0 ? 65535 : rng());
    return m;
}

std::vector<std::uint16_t> Samples(const MaskBlock& m)
{
    return std::vector<std::uint16_t>(m.samples, m.samples + std::size_t(m.width) * m.height);
}

std::vector<std::uint16_t> ReferenceMaskBlur(std::vector<std::uint16_t> m, int w, int h, double rx, double ry,
                                             int border)
{
    auto pass = [&](bool rows, double r) {
        const std::vector<int> wt = ReferenceWeights(r);
        const float inv = 1.0f / float(Sum(wt));
        const int lines = rows ? h : w, len = rows ? w : h;
        for (int l = 0; l < lines; ++l) {
            std::vector<std::int64_t> line(len);
            for (int i = 0; i < len; ++i)
                line[i] = rows ? m[l * w + i] : m[i * w + l];
            BlurLine<std::uint16_t>(line, wt, border, inv);
            for (int i = 0; i < len; ++i)
                (rows ? m[l * w + i] : m[i * w + l]) = std::uint16_t(line[i]);
        }
    };
    if (Clamp(rx, w) != 0)
        pass(true, Clamp(rx, w));
    if (Clamp(ry, h) != 0)
        pass(false, Clamp(ry, h));
    return m;
}

} // namespace

TEST(FastGaussMask, MatchesTheDirectIntegerConvolution)
{
    struct Case {
        int w, h;
        double rx, ry;
        int border;
    } cases[] = {
        {41, 29, 3.5, 2.0, 0}, {41, 29, 7.0, 11.5, 1}, {33, 17, 5.0, 5.0, 2}, {2, 30, 9.0, 9.0, 0},
        // Radii whose sums overflow 32 bits at 65535 per sample.
        {700, 3, 340.0, 0.0, 1}, {3, 900, 0.0, 450.0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint16_t> src = RandomMask(c.w, c.h, unsigned(c.w + 7 * c.h));
        MaskBlock m(c.w, c.h, false);
        std::copy(src.begin(), src.end(), m.samples);
        cFastGaussMask blur(&m, c.rx, c.ry, cFastGaussMask::eBorderMode(c.border));
        EXPECT_EQ(Samples(m), ReferenceMaskBlur(src, c.w, c.h, c.rx, c.ry, c.border))
            << c.w << "x" << c.h << " r " << c.rx << "," << c.ry << " border " << c.border;
    }
    // Full coverage with the edge extended stays (nearly) full at a radius of 400.
    MaskBlock full(900, 2, false);
    full.clear(&full, 65535);
    cFastGaussMask blur(&full, 400.0, 0.0, cFastGaussMask::kBorderExtend);
    for (int i = 0; i < 1800; ++i)
        ASSERT_GE(full.samples[i], 65534) << i;
    GaussianBlurMask(400.0, 0.0, &full); // border 0 fades the edges
    EXPECT_LT(full.samples[0], 40000);
    EXPECT_GE(full.samples[450], 60000);
}

namespace {

// The rectangle blur straight from its rule, 64-bit sums.
std::vector<std::uint16_t> ReferenceRect(std::vector<std::uint16_t> m, int W, int H, double rx, double ry, int x,
                                         int y, int w, int h, int mode)
{
    rx = std::min(rx, double(W / 2 - 1));
    ry = std::min(ry, double(H / 2 - 1));
    auto pass = [&](bool rows, double r) {
        const int K = int(std::ceil(r));
        const double c = std::log(1.0 / 128.0) / (r * r);
        std::int64_t sum = 256;
        std::vector<int> wt(std::max(K, 0) + 1, 256);
        for (int k = 1; k <= K; ++k) {
            wt[k] = int(256.0 * std::exp(k * (c * k)));
            sum += 2 * wt[k];
        }
        const int lines = rows ? h : w, len = rows ? w : h, full = rows ? W : H;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> std::uint16_t& {
                return rows ? m[(y + l) * W + i] : m[i * W + x + l];
            };
            const int start = rows ? x : y;
            std::vector<std::int64_t> acc(len);
            for (int i = 0; i < len; ++i) {
                const int p = start + i;
                acc[i] = 256 * std::int64_t(at(p));
                for (int k = 1; k <= K; ++k)
                    acc[i] += std::int64_t(wt[k]) * ((p - k >= 0 ? at(p - k) : 0) + (p + k < full ? at(p + k) : 0));
            }
            for (int i = 0; i < len; ++i) {
                std::uint16_t& s = at(start + i);
                if (mode == 0)
                    s = std::uint16_t(std::int64_t(double(acc[i]) * (1.0 / double(sum))));
                else if (mode == 1)
                    s = std::uint16_t(std::min<std::int64_t>(
                        65535, std::int64_t(double(acc[i]) * (1.0 / double(sum) + 1.0 / double(sum))) + s));
            }
        }
    };
    if (rx != 0)
        pass(true, rx);
    if (ry != 0)
        pass(false, ry);
    return m;
}

} // namespace

TEST(GaussianBlurMaskPosMode, MatchesTheRule)
{
    struct Case {
        int W, H;
        double rx, ry;
        int x, y, w, h, mode;
    } cases[] = {
        {50, 40, 3.0, 2.5, 10, 5, 20, 30, 0}, {50, 40, 3.0, 2.5, 10, 5, 20, 30, 1},
        {50, 40, 0.5, 7.3, 0, 0, 50, 40, 0},  {50, 40, 100.0, 100.0, 3, 3, 44, 34, 0},
        {37, 61, 4.2, 0.0, 36, 0, 1, 61, 1},
        // Beyond the reach of 32-bit signed sums at 65535 per sample.
        {400, 400, 180.0, 170.0, 100, 120, 200, 150, 0},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint16_t> src = RandomMask(c.W, c.H, unsigned(c.W * 3 + c.x));
        MaskBlock m(c.W, c.H, false);
        std::copy(src.begin(), src.end(), m.samples);
        GaussianBlurMaskPosMode(c.rx, c.ry, &m, c.x, c.y, c.w, c.h, c.mode);
        EXPECT_EQ(Samples(m), ReferenceRect(src, c.W, c.H, c.rx, c.ry, c.x, c.y, c.w, c.h, c.mode))
            << c.W << "x" << c.H << " r " << c.rx << "," << c.ry << " mode " << c.mode;
    }
}

TEST(GaussianBlurMaskPosMode, ModesOnUniformAndHardMasks)
{
    MaskBlock m(60, 60, false);
    // Each pass of mode 1 triples a uniform area away from the mask's edges, saturating.
    for (std::uint16_t v : {std::uint16_t(1000), std::uint16_t(12345), std::uint16_t(30000)}) {
        m.clear(&m, v);
        GaussianBlurMaskPosMode(5.0, 0.0, &m, 0, 0, 60, 60, 1);
        for (int y = 0; y < 60; ++y)
            for (int x = 5; x < 55; ++x)
                ASSERT_EQ(m.samples[y * 60 + x], std::min(65535, 3 * v)) << v << " at " << x << "," << y;
        if (3 * v < 65535) {
            EXPECT_LT(m.samples[0], m.samples[5]);
        }
        m.clear(&m, v);
        GaussianBlurMaskPosMode(5.0, 5.0, &m, 0, 0, 60, 60, 1);
        EXPECT_EQ(m.samples[30 * 60 + 30], std::min(65535, 9 * v));
    }
    // A radius whose one tap weighs 0 leaves mode 0 alone and triples in mode 1.
    m.clear(&m, 700);
    GaussianBlurMaskPos(0.9, 0.9, &m, 0, 0, 60, 60);
    EXPECT_EQ(m.samples[1234], 700);
    GaussianBlurMaskPosMode(0.9, 0.0, &m, 0, 0, 60, 60, 1);
    EXPECT_EQ(m.samples[1234], 2100);
    // Mode 1 on a hard square: inside stays full, far stays 0, the edge softens outwards.
    m.clear(&m, 0);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            m.samples[y * 60 + x] = 65535;
    GaussianBlurMaskPosMode(4.0, 4.0, &m, 0, 0, 60, 60, 1);
    EXPECT_EQ(m.samples[30 * 60 + 30], 65535);
    EXPECT_EQ(m.samples[20 * 60 + 20], 65535);
    EXPECT_EQ(m.samples[5 * 60 + 5], 0);
    EXPECT_GT(m.samples[30 * 60 + 18], 0);
    // Other modes write nothing, and a rectangle reaching outside is clipped.
    const std::vector<std::uint16_t> before = Samples(m);
    GaussianBlurMaskPosMode(4.0, 4.0, &m, 0, 0, 60, 60, 2);
    EXPECT_EQ(Samples(m), before);
    GaussianBlurMaskPosMode(4.0, 4.0, &m, -100, -100, 50, 50, 0);
    EXPECT_EQ(Samples(m), before);
    MaskBlock copy(60, 60, false);
    std::copy(before.begin(), before.end(), copy.samples);
    GaussianBlurMaskPos(4.0, 4.0, &m, 50, 50, 100, 100);
    GaussianBlurMaskPos(4.0, 4.0, &copy, 50, 50, 10, 10);
    EXPECT_EQ(Samples(m), Samples(copy));
}
