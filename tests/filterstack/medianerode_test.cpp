// The disc engine (its seven ways, the page entry), the Median blur filter and
// the Erode filter with its elliptical element: small fixtures for the exact
// values, and random frames checked against a direct visit of every pixel.
#include "filterstack/filters/blur/erode.h"
#include "filterstack/filters/blur/erodeengine.h"
#include "filterstack/filters/blur/medianblur.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/parameterinteger.h"
#include "project/himage.h"
#include "stackfixture.h"

#include <algorithm>
#include <memory>
#include <random>

using namespace nStackTest;

// Named, as the folder's tests build in one unit.
namespace nMedianErodeTest {
namespace {

// Short form for the tables below; the order is alpha, red, green, blue.
Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

// Fills destinations before a run, so a pixel the code fails to write shows up as a mismatch.
constexpr Pixel kUnwritten = 0xDEADBEEFu;
constexpr Pixel kWhite = 0xFFFFFFFFu;

// Pixels are stored row by row, and At does no range check, so callers keep x and y inside the
// image.
struct cImage {
    int w, h;
    std::vector<Pixel> p;
    Pixel At(int x, int y) const { return p[std::size_t(y * w + x)]; }
};

// With a palette the pixels are opaque and take few values: palette 3 gives v = 0, 40 or 80.
// Without one, about a quarter of the pixels are clear, and the rest are split between opaque and
// random alpha.
cImage Random(int w, int h, unsigned seed, int palette = 0)
{
    std::mt19937 random(seed);
    cImage im{w, h, std::vector<Pixel>(std::size_t(w * h))};
    for (Pixel& p : im.p) {
        if (palette) {
            // Few colours, so that counts tie and repeat.
            unsigned const v = 40u * unsigned(random() % unsigned(palette));
            p = Px(255, v, 255 - v, v / 2);
            continue;
        }
        unsigned const a = random() % 4 == 0 ? 0 : (random() % 2 ? 255 : random() & 0xFF);
        // The remainder by a + 1 keeps each colour byte at or below alpha, as in premultiplied
        // pixels. Alpha 0 therefore gives a pixel that is zero throughout.
        p = Px(a, random() % (a + 1), random() % (a + 1), random() % (a + 1));
    }
    return im;
}

// Runs the engine on private copies of the image as one whole frame. Input and output are separate
// blocks, so results never feed back into later discs.
cImage RunEngine(cImage const& in, int radius, int mode)
{
    RGBABlock src(in.w, in.h, false), dst(in.w, in.h, false);
    std::copy(in.p.begin(), in.p.end(), src.pixels);
    std::fill(dst.pixels, dst.pixels + in.p.size(), kUnwritten);
    cRenderMedianBlur(&src, &dst, radius, mode, nField::kFrame, nullptr).Apply();
    return cImage{in.w, in.h, std::vector<Pixel>(dst.pixels, dst.pixels + in.p.size())};
}

// Byte 0 is the lowest and holds alpha; the minimum way and the patched frames below depend on
// this.
unsigned Byte(Pixel p, int k)
{
    return (p >> (8 * k)) & 0xFF;
}

// Every pixel of the image tested against the disc, counted in scan order.
Pixel DiscByVisit(cImage const& in, int x, int y, int r, int mode)
{
    // The reference for the engine: slow and direct. One scan gathers sums, extremes and colour
    // counts together, and the switch at the end picks what the mode needs.
    Pixel const c = in.At(x, y);
    std::uint64_t sum[4] = {}, total = 0;
    unsigned hi[4] = {}, lo[4] = {255, 255, 255, 255};
    std::vector<std::pair<Pixel, int>> seen;
    for (int sy = 0; sy < in.h; ++sy)
        for (int sx = 0; sx < in.w; ++sx) {
            // A pixel belongs to the disc when dx² + dy² <= r², so radius 1 is a plus of five
            // pixels without the corners. Scanning the image itself means positions beyond the
            // border are not counted.
            if ((long(sx) - x) * (sx - x) + (long(sy) - y) * (sy - y) > long(r) * r)
                continue;
            Pixel const n = in.At(sx, sy);
            // Squared colour distance over all four bytes, alpha included.
            long d2 = 0;
            for (int k = 0; k < 4; ++k)
                d2 += (long(Byte(c, k)) - Byte(n, k)) * (long(Byte(c, k)) - Byte(n, k));
            // Mode 6 weights close colours more and drops those at distance 4096 or beyond. The
            // centre has distance 0 and weight 8192, so the total cannot be zero in the division
            // below.
            std::uint64_t const weight = mode == 6 ? (d2 < 4096 ? std::uint64_t(8192 - d2) : 0) : 1;
            for (int k = 0; k < 4; ++k) {
                // Modes 2 and 3 clamp each byte against the centre before averaging, so the mean
                // can only rise above the centre in mode 2 and only fall below it in mode 3.
                unsigned const v = mode == 2 ? std::max(Byte(n, k), Byte(c, k))
                                   : mode == 3 ? std::min(Byte(n, k), Byte(c, k))
                                               : Byte(n, k);
                sum[k] += weight * v;
                hi[k] = std::max(hi[k], Byte(n, k));
                lo[k] = std::min(lo[k], Byte(n, k));
            }
            total += weight;
            // New colours are appended, so the list stays in the order of first meeting, which
            // decides ties in mode 7.
            auto it = std::find_if(seen.begin(), seen.end(), [n](auto const& e) { return e.first == n; });
            if (it == seen.end())
                seen.emplace_back(n, 1);
            else
                ++it->second;
        }
    // Puts byte k back at bit 8 * k, the reverse of Byte. It takes both the 32-bit extremes and
    // the 64-bit sums; the sums must already be divided so that they fit a byte.
    auto pack = [](auto const* v) {
        return Pixel(unsigned(v[0]) | unsigned(v[1]) << 8 | unsigned(v[2]) << 16 | unsigned(v[3]) << 24);
    };
    switch (mode) {
    case 4:
        return pack(hi);
    case 5:
        // Separate minima per byte can leave a colour above alpha, so alpha is raised to the
        // largest of the four.
        lo[0] = *std::max_element(lo, lo + 4);
        return pack(lo);
    case 7: {
        std::pair<Pixel, int> best{0, 0};
        // The comparison accepts equality, so among equal counts the last entry in the list
        // replaces the earlier ones.
        for (auto const& e : seen)
            if (e.second >= best.second)
                best = e;
        return best.first;
    }
    default:
        // Integer division, so means are truncated, not rounded.
        for (auto& v : sum)
            v /= total;
        return pack(sum);
    }
}

// White pixels in each mask row, top to bottom, which makes the shape comparable with a short
// table.
std::vector<int> Counts(RGBABlock const& mask)
{
    std::vector<int> rows;
    for (int j = 0; j < mask.height; ++j)
        rows.push_back(int(std::count(mask.pixels + j * mask.width, mask.pixels + (j + 1) * mask.width, kWhite)));
    return rows;
}

// Goes through the filter's own parameters and Render, unlike RunEngine, so the passing on of both
// radii is tested too. No field order is set, so the frame is rendered whole.
cImage RunErode(cImage const& in, int rx, int ry)
{
    cFSFErode erode(nullptr);
    erode.rx->Value(rx);
    erode.ry->Value(ry);
    RGBABlock src(in.w, in.h, false), dst(in.w, in.h, false);
    std::copy(in.p.begin(), in.p.end(), src.pixels);
    std::fill(dst.pixels, dst.pixels + in.p.size(), kUnwritten);
    cRenderContext context(in.w, in.h, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    erode.Render(&src, &dst, context);
    return cImage{in.w, in.h, std::vector<Pixel>(dst.pixels, dst.pixels + in.p.size())};
}

} // namespace

TEST(MedianBlur, SmallDiscsGiveTheirMeansExtremaAndCommonestColours)
{
    cImage dot{3, 3, std::vector<Pixel>(9, 0)};
    // The dot is the centre of the disc and the only pixel that is not zero: 60 / 5 = 12. A 3 by 3
    // square would give 60 / 9 = 6.
    dot.p[4] = Px(60, 60, 60, 60);
    EXPECT_EQ(RunEngine(dot, 1, cRenderMedianBlur::eMean).p[4], Px(12, 12, 12, 12));
    dot.p[4] = kWhite;
    // The white centre spreads to its four direct neighbours; the corners are sqrt(2) away and
    // stay clear.
    EXPECT_EQ(RunEngine(dot, 1, cRenderMedianBlur::eMaximum).p,
              (std::vector<Pixel>{0, kWhite, 0, kWhite, kWhite, kWhite, 0, kWhite, 0}));

    // Radius 0: every way but the minimum copies; the minimum raises alpha to its largest byte.
    cImage const noise = Random(7, 5, 3);
    for (int mode = 1; mode <= 7; ++mode) {
        cImage const out = RunEngine(noise, 0, mode);
        for (std::size_t i = 0; i < noise.p.size(); ++i) {
            Pixel const p = noise.p[i];
            unsigned const top = std::max({Byte(p, 0), Byte(p, 1), Byte(p, 2), Byte(p, 3)});
            EXPECT_EQ(out.p[i], mode == 5 ? Px(top, nPixel::Red(p), nPixel::Green(p), nPixel::Blue(p)) : p)
                << "mode " << mode;
        }
    }
    // Alpha 10 lies below red 200, so the minimum has to lift alpha to 200 even though all pixels
    // are equal.
    cImage const flat{3, 3, std::vector<Pixel>(9, Px(10, 200, 0, 0))};
    EXPECT_EQ(RunEngine(flat, 1, cRenderMedianBlur::eMinimum).p[4], Px(200, 200, 0, 0));

    // Equal counts: the colour first met latest in the row-by-row scan wins.
    Pixel const a = Px(255, 10, 0, 0), b = Px(255, 0, 10, 0), c = Px(255, 0, 0, 10);
    // The disc around the centre holds a twice, b twice and c once. The scan meets a first and b
    // second, so b wins; the zeros sit in the corners, outside the disc.
    cImage const tie{3, 3, {0, a, 0, b, a, b, 0, c, 0}};
    EXPECT_EQ(RunEngine(tie, 1, cRenderMedianBlur::eMostFrequent).p[4], b);

    // Similar colours: a uniform image stays; a neighbour off by 32 in each byte is left out.
    cImage const grey{4, 3, std::vector<Pixel>(12, Px(200, 100, 100, 100))};
    EXPECT_EQ(RunEngine(grey, 2, cRenderMedianBlur::eSimilar).p, grey.p);
    // The distance is 4 * 32² = 4096, just at the limit, so both pixels keep their own colour.
    cImage pair{2, 1, {Px(200, 100, 100, 100), Px(232, 132, 132, 132)}};
    EXPECT_EQ(RunEngine(pair, 1, cRenderMedianBlur::eSimilar).p, pair.p);
    // One step closer in alpha: 31² + 3 * 32² = 4033. Alpha becomes 200 + 31 * 4159 / 12351 =
    // 210.4 and the colours 100 + 32 * 4159 / 12351 = 110.8, both truncated.
    pair.p[1] = Px(231, 132, 132, 132); // d² = 4033: weights 8192 and 4159
    EXPECT_EQ(RunEngine(pair, 1, cRenderMedianBlur::eSimilar).p[0], Px(210, 110, 110, 110));
}

TEST(MedianBlur, EveryWayMatchesAVisitOfEachDisc)
{
    // Sizes and radii that put the discs across the borders and beyond the image.
    struct {
        int w, h, palette;
    } const frames[] = {{23, 17, 0}, {5, 31, 0}, {19, 13, 3}};
    for (auto const& f : frames)
        for (int radius : {1, 2, 5, 9, 40})
            for (int mode = 1; mode <= 7; ++mode) {
                // The seed depends on width and radius but not on the mode, so all seven modes see
                // the same frame. The three-colour palette makes ties likely for mode 7.
                cImage const in = Random(f.w, f.h, unsigned(f.w * 100 + radius), f.palette);
                cImage const out = RunEngine(in, radius, mode);
                // Mismatches are counted and reported once per combination, not once per pixel.
                int wrong = 0;
                for (int y = 0; y < in.h; ++y)
                    for (int x = 0; x < in.w; ++x)
                        wrong += out.At(x, y) != DiscByVisit(in, x, y, radius, mode);
                EXPECT_EQ(wrong, 0) << f.w << " x " << f.h << " radius " << radius << " mode " << mode;
            }
}

TEST(MedianBlur, ThePageEntryBoundsItsRadiusAndModes)
{
    cImage const in = Random(9, 6, 11);
    RGBABlock undo(in.w, in.h, false), page(in.w, in.h, false);
    std::copy(in.p.begin(), in.p.end(), undo.pixels);
    // The page entry works on global pointers, reading the undo block and writing the page. Both
    // are pointed at local blocks here and must be put back before those go out of scope.
    RGBABlock* const savedPage = HImage.page;
    RGBABlock* const savedUndo = HImage.undo;
    HImage.page = &page;
    HImage.undo = &undo;
    struct {
        // Negative radii act as 0. The farthest pixels of a 9 by 6 image are sqrt(8² + 5²) = 9.4
        // apart, so radius 11 already covers everything and any larger one must give the same
        // result.
        int mode, radius, sameAsRadius;
    } const cases[] = {{1, -7, 0}, {4, -1, 0}, {1, 1 << 30, 11}, {7, 2000000000, 11}, {2, 3, 3}};
    for (auto const& c : cases) {
        std::fill(page.pixels, page.pixels + in.p.size(), kUnwritten);
        QuorvelCrazyBlur(c.mode, c.radius);
        EXPECT_EQ(std::vector<Pixel>(page.pixels, page.pixels + in.p.size()), RunEngine(in, c.sameAsRadius, c.mode).p)
            << "mode " << c.mode << " radius " << c.radius;
    }
    // A way outside 1 to 7 leaves the page as it was.
    std::fill(page.pixels, page.pixels + in.p.size(), kUnwritten);
    QuorvelCrazyBlur(8, 2);
    EXPECT_EQ(std::count(page.pixels, page.pixels + in.p.size(), kUnwritten), long(in.p.size()));
    // The checks above are EXPECTs, which do not leave the test on failure, so the restoring lines
    // are still reached.
    HImage.page = savedPage;
    HImage.undo = savedUndo;
}

TEST(MedianBlur, FilterRendersFieldByFieldWithTheLaterRadius)
{
    cNoAutoKey noAutoKey;
    cStack stack(cWString(L"s"));
    cRegisteredFilter const* line = FilterTypeClass(3);
    ASSERT_NE(line, nullptr);
    // The class id comes from the panel line for number 3 and the registry builds the object. The
    // stack is declared earlier, so it outlives the filter made for it.
    std::unique_ptr<cFilter> made(cFilterRegistry::New(cAuid(line->classId, nullptr), cAuid(), &stack, nullptr));
    auto* median = dynamic_cast<cFSFCrazyBlur*>(made.get());
    ASSERT_NE(median, nullptr);
    EXPECT_FALSE(median->IsInPlace());
    EXPECT_EQ(median->mode->Value(), cRenderMedianBlur::eMean);
    EXPECT_EQ(median->radius->Value(), 5);

    median->mode->Value(cRenderMedianBlur::eMaximum);
    // Puts radius 0 at frame 0 and radius 4 at frame 1. The time is set before the value, and a
    // key is added only where none exists yet.
    for (auto [frame, r] : {std::pair{0, 0}, std::pair{1, 4}}) {
        median->SetKeyTime(frame);
        median->radius->Value(r);
        if (!median->radius->IsKey())
            median->radius->KeysStateKButton();
    }
    median->RenderTime(0.5);
    // The radius halfway between the two keys. It must differ from 0, or rendering both fields
    // with one radius would pass unnoticed.
    int const later = median->radius->Value();
    ASSERT_GT(later, 0);
    // Back to frame 0, so that the filter has to move to the later time itself while rendering.
    median->RenderTime(0);

    cImage const in = Random(12, 10, 5);
    RGBABlock src(in.w, in.h, false), dst(in.w, in.h, false), field(in.w, in.h, false);
    std::copy(in.p.begin(), in.p.end(), src.pixels);
    std::fill(dst.pixels, dst.pixels + in.p.size(), kUnwritten);
    cRenderContext context(in.w, in.h, 25.0, 1.0, nField::kUpperFirst, 0, 1, 0, 1.0, false);
    median->Render(&src, &dst, context);

    // Even rows from the even field at radius 0, odd rows from the odd field half a frame later.
    for (auto [position, radius] : {std::pair{nField::kEvenField, 0}, std::pair{nField::kOddField, later}}) {
        // Brings one field to a full frame before the engine runs, so the discs see rows of that
        // field alone. Only the rows that belong to the field are compared afterwards.
        nField::Copy(&src, position, &field, nField::kFrame);
        cImage const whole{in.w, in.h, std::vector<Pixel>(field.pixels, field.pixels + in.p.size())};
        cImage const expected = RunEngine(whole, radius, cRenderMedianBlur::eMaximum);
        for (int y = position == nField::kEvenField ? 0 : 1; y < in.h; y += 2)
            for (int x = 0; x < in.w; ++x)
                EXPECT_EQ(dst.pixels[y * in.w + x], expected.At(x, y)) << x << ", " << y;
    }
}

TEST(Erode, TheElementIsTheEllipseThroughPixelCentres)
{
    // The rows fit an ellipse with half axes rx + 0.5 and ry + 0.5. At 1, 1 the corner gives 1 /
    // 2.25 + 1 / 2.25 = 0.89 and is inside; at 2, 2 it gives 4 / 6.25 + 4 / 6.25 = 1.28 and is
    // outside.
    struct {
        int rx, ry;
        std::vector<int> rows;
    } const cases[] = {
        {0, 0, {1}},
        {1, 1, {3, 3, 3}},
        {2, 2, {3, 5, 5, 5, 3}},
        {1, 2, {1, 3, 3, 3, 1}},
        {3, 0, {7}},
        {0, 2, {1, 1, 1, 1, 1}},
    };
    for (auto const& c : cases) {
        RGBABlock mask(2 * c.rx + 1, 2 * c.ry + 1, false);
        // A value that is neither clear nor white, so mask pixels left unwritten break the count
        // below.
        std::fill(mask.pixels, mask.pixels + mask.width * mask.height, 0x12345678u);
        cRenderMorphoFastErode::FillMask(&mask);
        EXPECT_EQ(Counts(mask), c.rows) << c.rx << ", " << c.ry;
        // Clear and white pixels together must make up the whole mask; no other value is allowed.
        EXPECT_EQ(std::count(mask.pixels, mask.pixels + mask.width * mask.height, 0u) +
                      std::count(mask.pixels, mask.pixels + mask.width * mask.height, kWhite),
                  long(mask.width) * mask.height);
    }
}

TEST(Erode, ShrinksTheOpaquePartsAndScalesColourWithAlpha)
{
    // A 4 × 4 opaque block keeps its inner 2 × 2.
    cImage block{8, 8, std::vector<Pixel>(64, 0)};
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            block.p[std::size_t(y * 8 + x)] = kWhite;
    // Radii 1, 1 give a full 3 by 3 element, so a pixel survives only if its diagonal neighbours
    // are opaque too.
    cImage const eroded = RunErode(block, 1, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(eroded.At(x, y), (x >= 3 && x <= 4 && y >= 3 && y <= 4) ? kWhite : 0u) << x << ", " << y;

    // Alpha 200 beside alpha 100: alpha 100, colour halved (truncated).
    cImage const pair{2, 1, {Px(200, 199, 100, 51), Px(100, 20, 40, 60)}};
    // 199 * 100 / 200 = 99.5 becomes 99, and 51 * 100 / 200 = 25.5 becomes 25. The second pixel
    // already has the smallest alpha and stays as it is.
    EXPECT_EQ(RunErode(pair, 1, 1).p, (std::vector<Pixel>{Px(100, 99, 50, 25), Px(100, 20, 40, 60)}));

    // The border does not erode; a horizontal element leaves columns alone.
    cImage const full{5, 4, std::vector<Pixel>(20, kWhite)};
    // Positions outside the image are skipped rather than taken as clear, so a full image survives
    // even a large element.
    EXPECT_EQ(RunErode(full, 3, 3).p, full.p);
    cImage column{5, 5, std::vector<Pixel>(25, kWhite)};
    for (int y = 0; y < 5; ++y)
        column.p[std::size_t(y * 5)] = 0;
    // The clear column 0 is within 3 pixels of columns 1 to 3 but not of column 4, which stays
    // white.
    cImage const rows = RunErode(column, 3, 0);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(std::vector<Pixel>(rows.p.begin() + y * 5, rows.p.begin() + y * 5 + 5),
                  (std::vector<Pixel>{0, 0, 0, 0, kWhite}));
    // The element is the pixel itself, so its smallest alpha is its own and semi-transparent
    // colours come back unscaled.
    cImage const radiusZero = Random(6, 4, 9);
    EXPECT_EQ(RunErode(radiusZero, 0, 0).p, radiusZero.p);
}

// Every alpha, every smallest alpha and every colour byte against the
// integer division.
TEST(Erode, ScalesEveryColourByteAsTheIntegerQuotient)
{
    long wrong = 0;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned m = 0; m < 256; ++m)
            for (unsigned c = 0; c < 256; ++c) {
                // As c runs from 0 to 255, all three colour bytes take every value once, so each
                // channel is tested in full.
                Pixel const p = Px(a, c, 255 - c, c ^ 0x5Au);
                // The order of the cases matters: a smallest alpha of 0 clears the pixel, and m >=
                // a returns it unchanged. That catches a = 0 before the division, which runs only
                // for 0 < m < a.
                Pixel const expected = m == 0 ? 0u
                                       : m >= a ? p
                                                : Px(m, c * m / a, (255 - c) * m / a, (c ^ 0x5Au) * m / a);
                wrong += cRenderMorphoFastErode::Eroded(p, m) != expected;
            }
    EXPECT_EQ(wrong, 0);
}

TEST(Erode, MatchesAScanOfTheWholeElement)
{
    // Radii 20, 12 reach past every border of the 7 by 5 frame. The 75 wide frame is the one with
    // patches.
    struct {
        int w, h, rx, ry;
        bool patches; // opaque and clear stretches wider than a run of pixels
    } const cases[] = {{21, 15, 1, 1, false}, {21, 15, 2, 5, false}, {21, 15, 6, 1, false},
                       {9, 30, 4, 4, false},  {7, 5, 20, 12, false},  {75, 9, 2, 1, true}};
    for (auto const& c : cases) {
        cImage in = Random(c.w, c.h, unsigned(c.rx * 31 + c.ry));
        for (int y = 0; c.patches && y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Columns 0 to 33 become opaque with their colours kept, 34 to 49 stay random, and
                // from 50 on alpha is 0 under a non-zero colour. The output there must still be
                // zero.
                Pixel& p = in.p[std::size_t(y * c.w + x)];
                if (x < 34)
                    p |= 0xFFu;
                else if (x >= 50)
                    p = Px(0, 10, 20, 30);
            }
        cImage const out = RunErode(in, c.rx, c.ry);
        RGBABlock mask(2 * c.rx + 1, 2 * c.ry + 1, false);
        // The mask comes from the code under test, so this test checks the scan and the scaling,
        // while the shape is checked by the row table above.
        cRenderMorphoFastErode::FillMask(&mask);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Starts at the largest alpha. The element contains its own centre, so m ends at
                // or below the pixel's alpha, and the division is reached only with a above 0.
                unsigned m = 255;
                for (int j = 0; j < mask.height; ++j)
                    for (int i = 0; i < mask.width; ++i) {
                        int const sx = x + i - c.rx, sy = y + j - c.ry;
                        if (sx >= 0 && sy >= 0 && sx < c.w && sy < c.h && mask.pixels[j * mask.width + i])
                            m = std::min(m, nPixel::Alpha(in.At(sx, sy)));
                    }
                Pixel const p = in.At(x, y);
                unsigned const a = nPixel::Alpha(p);
                Pixel const expected = m == 0 ? 0
                                       : m == a           ? p
                                                          : Px(m, nPixel::Red(p) * m / a, nPixel::Green(p) * m / a,
                                                     nPixel::Blue(p) * m / a);
                wrong += out.At(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0) << c.w << " x " << c.h << " radii " << c.rx << ", " << c.ry;
    }
}

TEST(Erode, RegistersUnderItsPanelNumber)
{
    cStack stack(cWString(L"s"));
    cRegisteredFilter const* line = FilterTypeClass(30);
    ASSERT_NE(line, nullptr);
    std::unique_ptr<cFilter> made(cFilterRegistry::New(cAuid(line->classId, nullptr), cAuid(), &stack, nullptr));
    auto* erode = dynamic_cast<cFSFErode*>(made.get());
    ASSERT_NE(erode, nullptr);
    // 3 and 7 differ from each other and from the default 5, so radii that are swapped or not
    // loaded would be noticed.
    erode->rx->Value(3);
    erode->ry->Value(7);
    cFileConfig config;
    ASSERT_TRUE(erode->Save(&config, cFileSystemPath(), cWString(L"TMP")));
    cFSFErode loaded(&stack);
    // Loads into a second filter under the same name that Save used; a match therefore comes from
    // the config, not from values left in the object.
    ASSERT_TRUE(loaded.Load(&config, cFileSystemPath(), cWString(L"TMP")));
    EXPECT_EQ(loaded.rx->Value(), 3);
    EXPECT_EQ(loaded.ry->Value(), 7);
    // Reset must replace the loaded values, which shows that the defaults are kept apart from
    // them.
    loaded.ResetAllValues();
    EXPECT_EQ(loaded.rx->Value(), 5);
    EXPECT_EQ(loaded.ry->Value(), 5);
}

} // namespace nMedianErodeTest
