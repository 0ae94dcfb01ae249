// The page embossed with a relief: the shade of a slope, what never changes,
// the strengths that outgrow 32 bits, and the reliefs it refuses.
#include "blend/rowisa.h"
#include "core/localstring.h"
#include "core/warn.h"
#include "filterstack/filters/stylize/emboss.h"
#include "project/himage.h"
#include "raster/byteblock.h"
#include "raster/rgbablock.h"

#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace nEmbossTest {

// Runs FaitRexxEmboss on small pages and compares the pixels with values worked out by hand or
// with a reference. The filter takes its images from the global HImage, so the fixture points that
// at its own blocks before a test and puts the old pointers back afterwards. The arguments are the
// light's angle, the strength, the smoothing and the source of the relief, where 0 reads the spare
// page. Shaded holds the reference rule, and the tests feed it height differences they compute
// from the relief themselves. mHeard collects messages, so a test can tell a silent run from a
// refused one.
constexpr int kW = 6, kH = 5;
Pixel const kPagePixel = nPixel::Make(255, 90, 60, 30);

// gtest builds a new fixture for each test, so a test starts with an opaque page of one colour and
// with neither spare page nor paper. A test that needs a relief has to set one, through Step or
// directly in HImage.
class Emboss : public ::testing::Test {
protected:
    cHeard mHeard;

    void SetUp() override
    {
        mSaved = {HImage.page, HImage.spare, HImage.paper};
        page.Fill(kPagePixel);
        HImage.page = &page;
        HImage.spare = nullptr;
        HImage.paper = nullptr;
    }
    void TearDown() override
    {
        // HImage outlives the fixture, whose blocks are destroyed after this. Without the old
        // pointers it would be left pointing at freed pixels.
        HImage.page = mSaved.page;
        HImage.spare = mSaved.spare;
        HImage.paper = mSaved.paper;
    }
    // A spare page whose relief is low left of column 3 and high from it
    // (each pixel's four bytes over 4).
    void Step(int low, int high)
    {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                unsigned const v = unsigned(x < 3 ? low : high);
                // With one value in all four bytes the height is that value itself: 4 * 128 >> 2 =
                // 128.
                spare.pixels[y * kW + x] = nPixel::Make(v, v, v, v);
            }
        HImage.spare = &spare;
    }
    Pixel At(int x, int y) const { return page.pixels[y * kW + x]; }
    bool Unchanged() const
    {
        for (int i = 0; i < kW * kH; ++i)
            if (page.pixels[i] != kPagePixel)
                return false;
        return true;
    }

    struct cSaved {
        RGBABlock* page;
        RGBABlock* spare;
        ByteBlock* paper;
    };
    cSaved mSaved{};
    RGBABlock page{kW, kH, false};
    RGBABlock spare{kW, kH, true};
};

TEST_F(Emboss, ASlopeShadesTheColumnBeforeIt)
{
    struct cCase {
        char const* name;
        double angle;
        int strength, low, high;
        Pixel column2;
    };
    // At angle 0 and strength 1 the shade is 255 plus the rise to the right. A rise of 128 gives
    // 383, and 90 * 383 / 255 = 135; a fall of 128 gives 127, and 90 * 127 / 255 = 44. Results are
    // cut down, not rounded.
    cCase const cases[] = {
        {"rising to the right brightens", 0, 1, 0, 128, nPixel::Make(255, 135, 90, 45)},
        {"falling to the right darkens", 0, 1, 128, 0, nPixel::Make(255, 44, 29, 14)},
        {"strength 0 changes nothing", 0, 0, 0, 128, kPagePixel},
        {"a flat relief changes nothing", 0, 9, 70, 70, kPagePixel},
        {"light from straight up sees no horizontal slope", 1.5707963267948966, 1, 0, 128,
         nPixel::Make(255, 90, 60, 30)},
        {"strength 1000 brightens up to alpha", 0, 1000, 0, 128, nPixel::Make(255, 255, 255, 255)},
        {"strength 70000 does not wrap", 0, 70000, 0, 128, nPixel::Make(255, 255, 255, 255)},
        {"strength -1000 darkens to black", 0, -1000, 0, 128, nPixel::Make(255, 0, 0, 0)},
    };
    for (auto const& c : cases) {
        page.Fill(kPagePixel);
        Step(c.low, c.high);
        FaitRexxEmboss(c.angle, c.strength, 0, 0);
        // Column 2 is where the right neighbour has another height, so the step shows there and
        // nowhere else. The last row has no row below it and keeps its pixels even in that column.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(At(x, y), x == 2 && y < kH - 1 ? c.column2 : kPagePixel)
                    << c.name << " at " << x << "," << y;
    }
    EXPECT_TRUE(mHeard.Said().empty());
}

// The shade of one pixel written out in 64 bits, as the light and the relief give it.
Pixel Shaded(Pixel p, int dx, int dy, double angle, int strength)
{
    // Sine and cosine become whole 256ths, cut towards zero. At pi / 2 the cosine is a tiny
    // fraction and gives c = 0, which is why light from straight up ignores a horizontal slope.
    long long const s = static_cast<long long>(std::trunc(std::sin(angle) * 256));
    long long const c = static_cast<long long>(std::trunc(std::cos(angle) * 256));
    // Widened before the multiplication: the lowest int times 256 is -2^39, and with a slope term
    // below 2^17 the whole product still fits in 64 bits.
    long long const k = static_cast<long long>(strength) * 256;
    long long const a = p & 0xffu;
    // The shift rounds down, so rising and falling slopes are not mirror images. With c = 159 and
    // strength 1, dx = 1 gives -40704 >> 16 = -1 and shade 256, while dx = -1 gives 0 and the
    // neutral 255.
    long long const shade = 255 - (((s * dy - dx * c) * k) >> 16);
    if (a == 0 || (dx == 0 && dy == 0) || shade == 255)
        return p;
    Pixel out = Pixel(a);
    for (int shift : {8, 16, 24}) {
        // Colours are premultiplied, so a channel is capped at the pixel's alpha and not at 255. A
        // negative shade, from a steep fall at high strength, ends at 0.
        long long const v = ((p >> shift) & 0xffu) * shade / 255;
        out |= Pixel(v < 0 ? 0 : v > a ? a : v) << shift;
    }
    return out;
}

TEST_F(Emboss, EveryStrengthShadesAsTheSlopeSays)
{
    std::mt19937 rng(8);
    RGBABlock start(kW, kH, false);
    for (int i = 0; i < kW * kH; ++i) {
        unsigned const a = i % 7 == 0 ? 0 : rng() % 256;
        // Each colour is drawn from 0 to alpha, which keeps the pixel validly premultiplied; alpha
        // 0 leaves only 0 for the colours. The relief below needs no such care, as just the sum of
        // its bytes counts.
        start.pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
        spare.pixels[i] = rng();
    }
    HImage.spare = &spare;
    auto height = [&](int x, int y) {
        Pixel const q = spare.pixels[y * kW + x];
        return int(((q & 0xffu) + ((q >> 8) & 0xffu) + ((q >> 16) & 0xffu) + (q >> 24)) >> 2);
    };
    // The list ends at both limits of int. The lowest is written as a subtraction because
    // 2147483648 does not fit an int literal.
    for (int strength : {1, 2, 7, 65, 300, 4000, 70000, 1 << 24, 2147483647, -1, -90, -2147483647 - 1}) {
        for (double angle : {0.0, 0.9, 2.5, -1.2}) {
            // The filter shades the page in place, so each run must begin again from the untouched
            // pixels.
            std::memcpy(page.pixels, start.pixels, sizeof(Pixel) * kW * kH);
            FaitRexxEmboss(angle, strength, 0, 0);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    Pixel const before = start.pixels[y * kW + x];
                    Pixel const expected = x == kW - 1 || y == kH - 1
                                               ? before
                                               : Shaded(before, height(x + 1, y) - height(x, y),
                                                        height(x, y + 1) - height(x, y), angle, strength);
                    ASSERT_EQ(At(x, y), expected) << strength << " " << angle << " at " << x << "," << y;
                }
        }
    }
}

// Rows are shaded in slices over the processors, at every vector level the
// processor has; the relief is read as it was, also when the spare page is
// the page itself.
TEST_F(Emboss, ALargePageShadesAsAWholeFromItsSpareOrItself)
{
    // 75 is no multiple of 4 or 8, the pixels a 128-bit or 256-bit register holds, so rows also
    // have a remainder beyond the full registers.
    constexpr int w = 75, h = 43;
    std::mt19937 rng(21);
    RGBABlock start(w, h, false), other(w, h, false), large(w, h, false);
    for (int i = 0; i < w * h; ++i) {
        unsigned const a = i % 5 == 0 ? 0 : rng() % 256;
        start.pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
        other.pixels[i] = rng();
    }
    nRowIsa::eLevel const saved = nRowIsa::Level();
    for (nRowIsa::eLevel level : {nRowIsa::kPlain, nRowIsa::kSSE2, nRowIsa::kAVX2}) {
        // A level that SetLevel refuses is skipped, so the test also runs on processors without
        // it.
        if (!nRowIsa::SetLevel(level))
            continue;
        for (int strength : {65, 3, -40}) {
            for (bool itself : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "level " << level << ", strength " << strength
                                                  << (itself ? ", spare is the page" : ", spare apart"));
                std::memcpy(large.pixels, start.pixels, sizeof(Pixel) * w * h);
                // When the page is its own relief, the expected heights come from start: large is
                // overwritten by the call, and a neighbour already shaded would give another
                // slope.
                RGBABlock const& relief = itself ? start : other;
                HImage.page = &large;
                HImage.spare = itself ? &large : &other;
                FaitRexxEmboss(0.9, strength, 0, 0);
                auto height = [&](int x, int y) {
                    Pixel const q = relief.pixels[y * w + x];
                    return int(((q & 0xffu) + ((q >> 8) & 0xffu) + ((q >> 16) & 0xffu) + (q >> 24)) >> 2);
                };
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        Pixel const before = start.pixels[y * w + x];
                        Pixel const expected = x == w - 1 || y == h - 1
                                                   ? before
                                                   : Shaded(before, height(x + 1, y) - height(x, y),
                                                            height(x, y + 1) - height(x, y), 0.9, strength);
                        ASSERT_EQ(large.pixels[y * w + x], expected) << x << "," << y;
                    }
            }
        }
    }
    (void)nRowIsa::SetLevel(saved); // back to the level in use before
}

TEST_F(Emboss, TheLastRowAndColumnAndClearPixelsNeverChange)
{
    std::mt19937 rng(4);
    for (int i = 0; i < kW * kH; ++i)
        spare.pixels[i] = rng();
    HImage.spare = &spare;
    // One clear pixel inside the page, where the random relief would otherwise shade it.
    page.pixels[1 * kW + 1] = 0;
    FaitRexxEmboss(0.7, 50, 0, 0);
    int changed = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Pixel const p = At(x, y);
            if (x == kW - 1 || y == kH - 1) {
                EXPECT_EQ(p, kPagePixel) << x << "," << y;
            }
            // Counts shaded pixels without the clear one. 5 * 4 - 1 = 19 pixels can change, and
            // asking for more than 5 proves that the filter ran at all.
            changed += p != kPagePixel && p != 0;
            EXPECT_LE(nPixel::Red(p), nPixel::Alpha(p));
        }
    EXPECT_EQ(At(1, 1), 0u);
    EXPECT_GT(changed, 5);
}

TEST_F(Emboss, TheReliefComesFromThePaperOrTheSpareAndIsSmoothed)
{
    // Paper: a step at column 3 as on the spare page.
    ByteBlock paper(kW, kH, true);
    for (int y = 0; y < kH; ++y)
        for (int x = 3; x < kW; ++x)
            paper.samples[y * kW + x] = 128;
    HImage.paper = &paper;
    // The spare page is still null here, so the shade at column 2 can come from the paper alone,
    // for 1 as for 5.
    for (int source : {1, 5}) {
        page.Fill(kPagePixel);
        FaitRexxEmboss(0, 1, 0, source);
        EXPECT_EQ(At(2, 0), nPixel::Make(255, 135, 90, 45)) << source;
    }
    // Smoothing spreads the step over the columns beside it.
    page.Fill(kPagePixel);
    FaitRexxEmboss(0, 1, 1, 1);
    // An unsmoothed step changes column 2 only, so a change in columns 1 and 3 shows that the
    // relief was smoothed before its slope was taken.
    EXPECT_NE(At(1, 0), kPagePixel);
    EXPECT_NE(At(3, 0), kPagePixel);
    EXPECT_TRUE(mHeard.Said().empty());
}

TEST_F(Emboss, AMissingReliefIsToldAndChangesNothing)
{
    RGBABlock other(kW + 1, kH, true);
    ByteBlock paper(kW, kH, true);
    struct cCase {
        char const* name;
        RGBABlock* spare;
        ByteBlock* paper;
        int source;
    };
    // The first two cases supply the image that was not asked for, so silently falling back to it
    // would be noticed.
    cCase const cases[] = {
        {"no spare page", nullptr, &paper, 0},
        {"no paper", &spare, nullptr, 1},
        {"neither, another source", nullptr, nullptr, 3},
        {"a spare page of another size", &other, nullptr, 0},
    };
    for (auto const& c : cases) {
        // Messages pile up over the loop; without clearing, the second case would find two.
        mHeard.Said().clear();
        page.Fill(kPagePixel);
        HImage.spare = c.spare;
        HImage.paper = c.paper;
        FaitRexxEmboss(0, 5, 0, c.source);
        ASSERT_EQ(mHeard.Said().size(), 1u) << c.name;
        EXPECT_EQ(mHeard.Said()[0], GetLocalString(25750)) << c.name;
        EXPECT_TRUE(Unchanged()) << c.name;
    }
}

} // namespace nEmbossTest
