// The vector row kernels of each instruction level against the per-pixel rules (the plain
// level): the same bytes for every length, alignment, opacity and kind of pixel.
#include "blend/blendpixels.h"
#include "blend/rowisa.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using nPixel::Make;
using Row = std::vector<Pixel>;
using nRowIsa::eLevel;

// Sets a level for the life of the object, then returns to the one in use before.
class cLevel {
public:
    explicit cLevel(eLevel level)
        : mBefore(nRowIsa::Level())
    {
        mSet = nRowIsa::SetLevel(level);
    }
    ~cLevel() { (void)nRowIsa::SetLevel(mBefore); } // the level in use before
    bool mSet;

private:
    eLevel mBefore;
};

// Pixels of every kind the rules treat apart: zero, alpha 0 with colour, opaque, colour above
// alpha, ordinary premultiplied; with runs of transparent and of opaque pixels, so that whole
// vector groups are skipped or copied.
Row Pixels(std::mt19937& rng, int n)
{
    Row r(std::size_t(n) + 16);
    std::size_t i = 0;
    while (i < r.size()) {
        const unsigned kind = rng() % 9;
        std::size_t run = kind < 2 ? 1 + rng() % 20 : 1;
        for (; run > 0 && i < r.size(); --run, ++i) {
            const unsigned a = rng() % 256;
            switch (kind) {
            case 0:
                r[i] = 0;
                break;
            case 1:
                r[i] = Make(255, rng() % 256, rng() % 256, rng() % 256);
                break;
            case 2:
                r[i] = Make(0, rng() % 256, rng() % 256, rng() % 256);
                break;
            case 3:
                r[i] = Pixel(rng());
                break;
            default:
                r[i] = Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
            }
        }
    }
    return r;
}

using Op = std::function<void(const Pixel*, Pixel*, int)>;

struct Named {
    std::string name;
    Op op;
};

std::vector<Named> Operations()
{
    std::vector<Named> ops;
    using S = void (*)(const Pixel*, Pixel*, int);
    using L = void (*)(const Pixel*, Pixel*, int, int);
    auto add = [&](const std::string& name, S s, L l) {
        ops.push_back({name, s});
        for (int op : {-3, 0, 1, 77, 128, 200, 254, 255, 256, 300})
            ops.push_back(
                {name + "/" + std::to_string(op), [l, op](const Pixel* a, Pixel* b, int n) { l(a, b, n, op); }});
    };
    add("Blend", BlendPixels_Blend, BlendPixels_Blend);
    add("Behind", BlendPixels_Behind, BlendPixels_Behind);
    add("Erase", BlendPixels_Erase, BlendPixels_Erase);
    add("Shade", BlendPixels_Shade, BlendPixels_Shade);
    add("Light", BlendPixels_Light, BlendPixels_Light);
    add("Colorize", BlendPixels_Colorize, BlendPixels_Colorize);
    add("Tint", BlendPixels_Tint, BlendPixels_Tint);
    add("Add", BlendPixels_Add, BlendPixels_Add);
    add("Sub", BlendPixels_Sub, BlendPixels_Sub);
    add("Multiply", BlendPixels_Multiply, BlendPixels_Multiply);
    add("Screen", BlendPixels_Screen, BlendPixels_Screen);
    return ops;
}

std::vector<eLevel> VectorLevels()
{
    std::vector<eLevel> levels;
    for (eLevel l : {nRowIsa::kSSE2, nRowIsa::kAVX2})
        if (nRowIsa::Available(l))
            levels.push_back(l);
    return levels;
}

TEST(RowKernels, PlainLevelIsAlwaysThereAndTheBestIsInUse)
{
    EXPECT_TRUE(nRowIsa::Available(nRowIsa::kPlain));
#if defined(__x86_64__)
    // The AVX2 kernels are built, and used wherever the processor has AVX2.
    __builtin_cpu_init();
    EXPECT_EQ(nRowIsa::Available(nRowIsa::kAVX2), bool(__builtin_cpu_supports("avx2")));
    EXPECT_TRUE(nRowIsa::Available(nRowIsa::kSSE2));
    EXPECT_EQ(nRowIsa::Level(), nRowIsa::Available(nRowIsa::kAVX2) ? nRowIsa::kAVX2 : nRowIsa::kSSE2);
#endif
    cLevel plain(nRowIsa::kPlain);
    EXPECT_TRUE(plain.mSet);
    EXPECT_EQ(nRowIsa::Level(), nRowIsa::kPlain);
}

// Every operation at every vector level, on rows of every length 0 ... 67, with source and
// destination each starting at every pixel offset within a 32-byte line; the pixels around
// the run stay untouched.
TEST(RowKernels, EveryLengthAndAlignmentMatchesThePlainRule)
{
    const std::vector<eLevel> levels = VectorLevels();
    ASSERT_FALSE(levels.empty());
    std::mt19937 rng(11);
    for (const Named& op : Operations()) {
        for (int n = 0; n <= 67; ++n) {
            for (int align = 0; align < 8; ++align) {
                const int sOff = align, dOff = (align * 3 + n) % 8;
                const Row src = Pixels(rng, n + 8);
                const Row dst = Pixels(rng, n + 8);
                Row want = dst;
                {
                    cLevel plain(nRowIsa::kPlain);
                    op.op(src.data() + sOff, want.data() + dOff, n);
                }
                for (eLevel level : levels) {
                    Row got = dst;
                    {
                        cLevel vec(level);
                        ASSERT_TRUE(vec.mSet);
                        op.op(src.data() + sOff, got.data() + dOff, n);
                    }
                    for (std::size_t i = 0; i < got.size(); ++i)
                        ASSERT_EQ(got[i], want[i])
                            << op.name << " level " << level << " n " << n << " offsets " << sOff << "," << dOff
                            << " pixel " << i << " src " << std::hex
                            << (i >= std::size_t(dOff) && i - dOff < src.size() - sOff ? src[i - dOff + sOff] : 0)
                            << " dst " << dst[i];
                }
            }
        }
    }
}

// Every source alpha against every destination byte, with colours at, below and above the
// alpha: the divisions by 255 by multiply-high and the saturating byte sums agree with the
// rules on their whole range.
TEST(RowKernels, EveryAlphaAndByteMatchesThePlainRule)
{
    const std::vector<eLevel> levels = VectorLevels();
    std::mt19937 rng(3);
    Row src, dst;
    for (unsigned sa = 0; sa < 256; ++sa)
        for (unsigned d = 0; d < 256; ++d) {
            const unsigned below = (d * 37 + sa) % (sa + 1), any = (d * 91 + 7) % 256;
            for (unsigned sc : {sa, 0u, below, any}) {
                src.push_back(Make(sa, sc, sa - below, any));
                dst.push_back(Make(d, 255 - d, (d + sc) % 256, rng() % 256));
            }
        }
    const int n = int(src.size());
    for (const Named& op : Operations()) {
        if (op.name.rfind("Colorize", 0) == 0 || op.name.rfind("Tint", 0) == 0)
            continue; // the random rows and the next test cover them
        Row want = dst;
        {
            cLevel plain(nRowIsa::kPlain);
            op.op(src.data(), want.data(), n);
        }
        for (eLevel level : levels) {
            Row got = dst;
            {
                cLevel vec(level);
                op.op(src.data(), got.data(), n);
            }
            int wrong = 0;
            for (int i = 0; i < n && wrong < 5; ++i)
                if (got[std::size_t(i)] != want[std::size_t(i)]) {
                    ++wrong;
                    ADD_FAILURE() << op.name << " level " << level << std::hex << " src " << src[std::size_t(i)]
                                  << " dst " << dst[std::size_t(i)] << " got " << got[std::size_t(i)] << " want "
                                  << want[std::size_t(i)];
                }
        }
    }
}

// Colorize and tint on colour pairs chosen to meet every branch of the conversions: each hue
// sextant, lightness on both sides of one half, grey sources and destinations, equal hues.
TEST(RowKernels, HueRulesAgreeOnEveryBranch)
{
    const std::vector<eLevel> levels = VectorLevels();
    Row colours;
    const unsigned values[] = {0, 1, 60, 127, 128, 129, 200, 254, 255};
    for (unsigned r : values)
        for (unsigned g : values)
            for (unsigned b : values)
                for (unsigned a : {255u, 254u, 128u, 3u})
                    colours.push_back(Make(a, r * a / 255, g * a / 255, b * a / 255));
    Row src, dst;
    std::mt19937 rng(5);
    for (Pixel s : colours)
        for (int k = 0; k < 24; ++k) {
            src.push_back(s);
            dst.push_back(k == 0 ? s : colours[rng() % colours.size()]);
        }
    const int n = int(src.size());
    using Long = void (*)(const Pixel*, Pixel*, int, int);
    const Long colorizeRow = BlendPixels_Colorize, tintRow = BlendPixels_Tint;
    for (int op : {0, 100, 255, 256})
        for (bool colorize : {true, false}) {
            Row want = dst;
            {
                cLevel plain(nRowIsa::kPlain);
                (colorize ? colorizeRow : tintRow)(src.data(), want.data(), n, op);
            }
            EXPECT_NE(want, dst);
            for (eLevel level : levels) {
                Row got = dst;
                cLevel vec(level);
                (colorize ? colorizeRow : tintRow)(src.data(), got.data(), n, op);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(got[std::size_t(i)], want[std::size_t(i)])
                        << (colorize ? "Colorize" : "Tint") << " op " << op << " level " << level << std::hex << " src "
                        << src[std::size_t(i)] << " dst " << dst[std::size_t(i)];
            }
        }
}

} // namespace
