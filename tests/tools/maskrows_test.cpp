// The stencil and selection mask rows at every vector level against the plain rule.
#include "blend/rowisa.h"
#include "tools/maskrows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using nRowIsa::eLevel;

// Sets a row level for the length of a scope. The destructor puts the earlier level back even when
// a failed ASSERT leaves the test early, so a failure does not change the level for the tests that
// follow. Whether the level could be set is kept in mSet, which callers check.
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

// The vector levels this machine can run. The plain level is left out because it supplies the
// expected results.
std::vector<eLevel> VectorLevels()
{
    std::vector<eLevel> levels;
    for (eLevel l : {nRowIsa::kSSE2, nRowIsa::kAVX2})
        if (nRowIsa::Available(l))
            levels.push_back(l);
    return levels;
}

// Stencil samples in stretches: wholly open (long enough to skip vector blocks), shut, and
// random; pages in stretches equal to the undo or changed.
std::vector<std::uint8_t> Stencil(std::mt19937& rng, int n)
{
    std::vector<std::uint8_t> s;
    while (int(s.size()) < n) {
        // Stretches of 1 to 40 samples, so that some are longer than a vector block and others
        // change within one. The last may run past n, and the resize below cuts it off.
        const int kind = int(rng() % 3), len = int(rng() % 40) + 1;
        for (int k = 0; k < len; ++k)
            s.push_back(kind == 0 ? 255 : kind == 1 ? 0 : std::uint8_t(rng()));
    }
    s.resize(std::size_t(n));
    return s;
}

std::vector<Pixel> Page(std::mt19937& rng, const std::vector<Pixel>& undo)
{
    // Starting from a copy of the undo, stretches of 1 to 20 pixels are either left equal or
    // replaced with random values, so rows mix both within one block.
    std::vector<Pixel> p = undo;
    for (std::size_t i = 0; i < p.size();) {
        const std::size_t len = rng() % 20 + 1;
        const bool change = rng() % 2;
        for (std::size_t k = 0; k < len && i < p.size(); ++k, ++i)
            if (change)
                p[i] = Pixel(rng());
    }
    return p;
}

} // namespace

// The plain rule is u + trunc((p - u) * s / 255) in every byte, for every p, u and s.
TEST(MaskRows, PlainStencilRuleIsTheTruncatedProportion)
{
    cLevel plain(nRowIsa::kPlain);
    ASSERT_TRUE(plain.mSet);
    // One row of 65536 pixels holds every pair of p and u, at index p * 256 + u, so 256 calls, one
    // for each stencil value, cover all combinations.
    std::vector<Pixel> page(256 * 256), undo(256 * 256);
    std::vector<std::uint8_t> stencil(256 * 256);
    for (int s = 0; s < 256; ++s) {
        for (int p = 0; p < 256; ++p)
            for (int u = 0; u < 256; ++u) {
                // Alpha goes from u to p and red from p to u, so one pass tests both signs of the
                // difference. Green and blue are equal in page and undo and must come through
                // unchanged at every stencil value.
                page[std::size_t(p) * 256 + u] = nPixel::Make(unsigned(p), unsigned(u), 0, 255);
                undo[std::size_t(p) * 256 + u] = nPixel::Make(unsigned(u), unsigned(p), 0, 255);
            }
        std::memset(stencil.data(), s, stencil.size());
        nMaskRows::StencilRow(page.data(), undo.data(), stencil.data(), int(page.size()));
        for (int p = 0; p < 256; ++p)
            for (int u = 0; u < 256; ++u) {
                const Pixel got = page[std::size_t(p) * 256 + u];
                // The conversion to int cuts towards zero, which matters for negative differences.
                // With p = 10, u = 13 and s = 128, -3 * 128 / 255 is -1.5 and becomes -1, giving
                // 12 where rounding down would give 11; the mirrored value is 10 + 1 = 11.
                const int want = u + int(double(p - u) * s / 255.0);
                const int mirrored = p + int(double(u - p) * s / 255.0);
                ASSERT_EQ(int(nPixel::Alpha(got)), want) << p << " " << u << " " << s;
                ASSERT_EQ(int(nPixel::Red(got)), mirrored) << p << " " << u << " " << s;
                ASSERT_EQ(nPixel::Green(got), 0u);
                ASSERT_EQ(nPixel::Blue(got), 255u);
            }
    }
}

// Every vector level on rows of every length 0 ... 67 and a few long ones, with page, undo
// and stencil each starting at every offset within a 32-byte line; what lies around the
// row stays untouched.
TEST(MaskRows, EveryLevelLengthAndAlignmentMatchesThePlainRule)
{
    const std::vector<eLevel> levels = VectorLevels();
    // With no vector level available the loops below would compare nothing and pass, so that
    // counts as a failure.
    ASSERT_FALSE(levels.empty());
    // A fixed seed gives the same rows on every run, so a reported level, length and align can be
    // reproduced.
    std::mt19937 rng(17);
    std::vector<int> lengths;
    for (int n = 0; n <= 67; ++n)
        lengths.push_back(n);
    for (int n : {95, 96, 97, 255, 1921})
        lengths.push_back(n);
    for (int n : lengths) {
        for (int align = 0; align < 8; ++align) {
            // The three offsets move at different rates, so the buffers are rarely aligned alike.
            // For n = 5 and align = 2, the page starts at 2, the undo at (6 + 5) % 8 = 3 and the
            // stencil at 11.
            const int pOff = align, uOff = (align * 3 + n) % 8, sOff = (align * 5 + 1) % 32;
            // The spare elements make room for the largest offset: 7 for pixels and strokes, 31
            // for stencil and mask bytes.
            std::vector<Pixel> undo(std::size_t(n) + 8);
            for (Pixel& v : undo)
                v = Pixel(rng());
            const std::vector<Pixel> page = Page(rng, undo);
            const std::vector<std::uint8_t> stencil = Stencil(rng, n + 32);
            std::vector<std::uint8_t> mask(std::size_t(n) + 32);
            std::vector<std::uint16_t> stroke(std::size_t(n) + 8);
            // About a third of the samples are forced to 0 or the maximum, as evenly random values
            // would seldom hit the ends of the range.
            for (auto& v : mask)
                v = std::uint8_t(rng() % 3 ? rng() : 255 * (rng() % 2));
            for (auto& v : stroke)
                v = std::uint16_t(rng() % 3 ? rng() : 0xffff * (rng() % 2));

            // Whole buffers are kept and compared, margins included, so a write before or after
            // the row shows up as a difference.
            std::vector<Pixel> wantPage = page;
            std::vector<std::uint8_t> wantAdd = mask, wantSub = mask;
            {
                // The inner scope ends the plain level before the vector levels are tried.
                cLevel plain(nRowIsa::kPlain);
                nMaskRows::StencilRow(wantPage.data() + pOff, undo.data() + uOff, stencil.data() + sOff, n);
                nMaskRows::AddStrokeRow(wantAdd.data() + sOff, stroke.data() + pOff, n);
                nMaskRows::SubtractStrokeRow(wantSub.data() + sOff, stroke.data() + pOff, n);
            }
            for (eLevel level : levels) {
                cLevel set(level);
                ASSERT_TRUE(set.mSet);
                // Each level starts from fresh copies, because the row functions change their
                // first argument in place.
                std::vector<Pixel> gotPage = page;
                std::vector<std::uint8_t> gotAdd = mask, gotSub = mask;
                nMaskRows::StencilRow(gotPage.data() + pOff, undo.data() + uOff, stencil.data() + sOff, n);
                nMaskRows::AddStrokeRow(gotAdd.data() + sOff, stroke.data() + pOff, n);
                nMaskRows::SubtractStrokeRow(gotSub.data() + sOff, stroke.data() + pOff, n);
                ASSERT_EQ(gotPage, wantPage) << "level " << level << " length " << n << " align " << align;
                ASSERT_EQ(gotAdd, wantAdd) << "level " << level << " length " << n << " align " << align;
                ASSERT_EQ(gotSub, wantSub) << "level " << level << " length " << n << " align " << align;
            }
        }
    }
}
