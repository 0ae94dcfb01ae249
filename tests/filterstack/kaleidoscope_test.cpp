// The kaleidoscope: the wedges against a direct reading of the mapping, the
// mirror cases, the fields, the settings it refuses, and the filter with its
// defaults, field passes and canvas handles.
#include "blend/rowisa.h"
#include "core/limits.h"
#include "filterstack/filters/stylize/kaleidoscope.h"
#include "filterstack/filters/stylize/kaleidoscopeengine.h"
#include "filterstack/filters/stylize/kaleidoscopespan.h"
#include "filterstack/meta/metaangle.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "keyframes/autokey.h"
#include "project/multiproject.h"
#include "raster/field.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

using namespace nFilterStack;

namespace nKaleidoscopeTest {

// Marks pixels that a render has not written. None of its bytes is 255, so it can't equal an
// opaque pixel, whichever byte holds the alpha.
constexpr Pixel kMarker = 0x11223344u;

// Every pixel different and opaque: its position is readable from it.
void Numbered(RGBABlock& b)
{
    // The factor of 20 keeps neighbours far apart, so a read one pixel off shows even where a
    // difference of one is allowed. On 8 x 8 blocks the largest value is 7 * 20 = 140, well within
    // a byte.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[y * b.width + x] = nPixel::Make(255, unsigned(x * 20), unsigned(y * 20), 77);
}

void Noise(RGBABlock& b, unsigned seed)
{
    // About half the pixels are opaque and the rest have a random alpha. Colours are drawn from 0
    // to the alpha, so the block holds valid premultiplied pixels.
    std::mt19937 rng(seed);
    for (int i = 0; i < b.width * b.height; ++i) {
        unsigned const a = rng() % 2 ? 255 : rng() % 256;
        b.pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
}

// The mapping read pixel by pixel: angle of the offset, its wedge, the mirror
// of every odd wedge, and one bilinear read.
Pixel Expected(RGBABlock const& src, int x, int y, double a, double t, int n, cPoint2D dc, cPoint2D sc, double s,
               bool tile)
{
    // Offsets run from the pixel's middle, hence the 0.5. The row offset is multiplied by s so
    // that angles and lengths are measured in square units; the way back to the source divides by
    // s again.
    double const dx = x + 0.5 - dc.x, dy = (y + 0.5 - dc.y) * s;
    double const r = std::sqrt(dx * dx + dy * dy);
    cPoint2D p = sc;
    // On the centre itself there is no angle to measure, so the pixel takes the source centre
    // whatever the angles are.
    if (r != 0) {
        // The terms reduce to the angle minus t: the pattern is turned by t alone, and a comes in
        // only where the slice is read from the source.
        double phi = std::atan2(dy, dx) - a - (t - a);
        // Only negative angles are brought up. One beyond a whole turn may stay, as a turn holds 2
        // * n wedges, an even number, and so leaves odd and even wedges as they were.
        while (phi < 0)
            phi += 2 * std::numbers::pi;
        double const w = std::numbers::pi / n;
        // With n = 2 a wedge is 90 degrees. An angle of 100 gives k = ceil(1.11) - 1 = 1 and f =
        // 10, and the odd wedge mirrors it to 80. An angle of exactly 90 still belongs to wedge 0,
        // with f = 90, so both sides of that border read the same edge of the slice.
        int const k = int(std::ceil(phi / w)) - 1;
        double f = phi - w * k;
        if (k % 2 == 1)
            f = w - f;
        p = cPoint2D(r * std::cos(f + a) + sc.x, r * std::sin(f + a) / s + sc.y);
    }
    return tile ? ReadTilePixel(&src, p.x, p.y) : ReadSubPixel(&src, p.x, p.y);
}

// The two 8 x 8 blocks pixel for pixel.
void ExpectSame(RGBABlock const& got, RGBABlock const& expected, char const* what)
{
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(got.pixels[i], expected.pixels[i]) << what << " at " << i;
}

// Compares the four bytes one by one, so a carry between channels can't hide or fake a difference.
// One step is allowed per channel, for results rounded along different ways of calculating.
bool Near(Pixel a, Pixel b)
{
    for (int c = 0; c < 4; ++c)
        if (std::abs(int((a >> (8 * c)) & 0xff) - int((b >> (8 * c)) & 0xff)) > 1)
            return false;
    return true;
}

// Compares the engine with Expected over random settings: 1 to 9 segments, angles up to 6 radians
// either way, and both centres anywhere in the frame. Every third trial has square pixels and
// every second one tiles, so the two are met together and apart. The fixed seed lets a failing
// trial be run again.
TEST(KaleidoscopeEngine, MatchesTheWedgeMappingPixelByPixel)
{
    RGBABlock src(37, 29, false);
    Noise(src, 3);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 24; ++trial) {
        int const n = 1 + int(rng() % 9);
        double const a = (unit(rng) - 0.5) * 12, t = (unit(rng) - 0.5) * 12;
        cPoint2D const dc(unit(rng) * 37, unit(rng) * 29), sc(unit(rng) * 37, unit(rng) * 29);
        double const s = trial % 3 == 0 ? 1.0 : 0.5 + unit(rng);
        bool const tile = trial % 2 == 1;
        RGBABlock dst(37, 29, false);
        cRenderKaleidoscop(&src, &dst, nField::kFrame, a, t, n, dc, sc, s, tile);
        // Counts every wrong pixel but reports just the first three of a trial, so that a broken
        // mapping does not flood the log.
        int wrong = 0;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 37; ++x)
                if (!Near(dst.pixels[y * 37 + x], Expected(src, x, y, a, t, n, dc, sc, s, tile)) && wrong++ < 3)
                    ADD_FAILURE() << "trial " << trial << " n " << n << " at " << x << "," << y;
        EXPECT_EQ(wrong, 0) << "trial " << trial;
    }
}

// Span reads four points at a time equal the single reads: points inside,
// across the edges, outside and on whole pixels, spans of every length.
TEST(KaleidoscopeEngine, SpanReadsEqualSingleReadsAtEveryLevel)
{
    struct cSize {
        int w, h;
    };
    // On the 1 x 1 and 2 x 2 sources nearly every bilinear read lacks some of its neighbours,
    // which puts the edge handling to work.
    cSize const sizes[] = {{1, 1}, {2, 2}, {5, 3}, {37, 29}};
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // The level is shared state that outlives the test, so it is noted here and set again at the
    // end.
    nRowIsa::eLevel const saved = nRowIsa::Level();
    for (cSize const size : sizes) {
        RGBABlock src(size.w, size.h, false);
        Noise(src, 7);
        for (int trial = 0; trial < 40; ++trial) {
            // The values are centreX, xx, bx, yx and by, used as in the loop below: the source
            // point is b plus the step times the distance from centreX. Start points lie between
            // half a source before the frame and half a source past it.
            nKaleidoscope::cSpanMap map{unit(rng) * 10, unit(rng) * 1.5, (unit(rng) + 0.5) * size.w,
                                        unit(rng) * 1.5, (unit(rng) + 0.5) * size.h};
            // Trial 5, for example, gives centreX 1, bx 3 and by 1.5, so pixel x reads column x +
            // 2.5 on row 1.5: the exact middle of a source pixel.
            if (trial % 5 == 0) // whole and half pixels: the fractions are 0
                map = {0.5 * (trial % 3), 1.0, double(trial % 7) - 2.0, 0.0, 0.5 + trial % 4};
            // Starts at 0 to 4 and lengths of 0 to 59 cover the empty span, spans shorter than one
            // group of four, and every remainder after the last group.
            int const first = int(rng() % 5), end = first + int(rng() % 60);
            // One pixel more than the span needs. It keeps the marker, as do those before first,
            // so the comparison also catches a write outside the span.
            std::vector<Pixel> expected(std::size_t(end) + 1, kMarker);
            for (int x = first; x < end; ++x) {
                double const d = x + 0.5 - map.centreX;
                expected[std::size_t(x)] = ReadSubPixel(&src, map.xx * d + map.bx, map.yx * d + map.by);
            }
            for (nRowIsa::eLevel level : {nRowIsa::kPlain, nRowIsa::kAVX2}) {
                // SetLevel returns false for a level that can't be used here; that level is then
                // left out rather than failed.
                if (!nRowIsa::SetLevel(level))
                    continue;
                std::vector<Pixel> got(std::size_t(end) + 1, kMarker);
                nKaleidoscope::ReadSpan(&src, map, got.data(), first, end);
                ASSERT_EQ(got, expected) << size.w << "x" << size.h << " trial " << trial << " level " << level;
            }
        }
    }
    (void)nRowIsa::SetLevel(saved); // back to the level in use before
}

// Long spans on sources whose neighbours differ a lot, a little or not at
// all, turned or along the axes, and points whose mix lands within a hair of
// a whole number: every level reads them as the single reads do.
TEST(KaleidoscopeEngine, SpanReadsEqualSingleReadsOnEveryKindOfSource)
{
    constexpr int w = 61, h = 47;
    using tFill = Pixel (*)(int x, int y, std::mt19937& rng);
    struct cSource {
        char const* name;
        tFill fill;
    };
    // Several of these break the rule that colour stays within alpha: "steps of one" has alphas of
    // 0 and 1 beside colours near 255. The faster reader must give the same bytes for such pixels
    // too, so it can't count on premultiplied input.
    cSource const sources[] = {
        {"noise", [](int, int, std::mt19937& rng) { return Pixel(rng()); }},
        {"extremes", [](int, int, std::mt19937& rng) { return Pixel(rng() & 0xff00ff00u) | (rng() % 2 ? 0xffu : 0u); }},
        {"ramps", [](int x, int y, std::mt19937&) { return nPixel::Make(255, unsigned(x), unsigned(y), unsigned(x + y)); }},
        {"flat alpha", [](int, int, std::mt19937& rng) { return (Pixel(rng()) & ~0xffu) | 200u; }},
        {"steps of one", [](int x, int y, std::mt19937&) {
             return nPixel::Make(unsigned(x % 2), unsigned(x / 3), unsigned(255 - y % 2), unsigned((x + y) % 2));
         }},
    };
    std::mt19937 rng(97);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Picks one of four kinds of span by the trial number, so the 160 trials give 40 of each kind
    // for every source.
    auto map = [&](int trial) -> nKaleidoscope::cSpanMap {
        double const angle = unit(rng) * 2 * std::numbers::pi;
        switch (trial % 4) {
        case 0: // turned across the whole source
            return {unit(rng) * 10, std::cos(angle), 5 + unit(rng) * (w - 10), std::sin(angle), 5 + unit(rng) * (h - 10)};
        case 1: // along a row at a fraction of a column
            return {0.0, 1.0, double(trial % 7) * 0.25 + unit(rng) * 3, 0.0, 2.5 + double(trial % 5) * 0.125 * h / 8};
        case 2: // one point, its column fraction a hair below or above a whole number
        {
            // Both steps are 0, so the whole span reads one point. Trial 2 reads column 6.49999
            // less 2e-12: past the middle of pixel 5 by 0.99999 of a pixel, less the hair. A
            // reader that calculates the weights with less precision could round such a mix to the
            // other side.
            double const hair = (double(trial % 9) - 4.0) * 1e-12;
            return {0.0, 0.0, 3.5 + double(trial % 5) + 1.0 - 1e-5 + hair, 0.0, 4.5 + double(trial % 3) * (0.5 + 1e-6)};
        }
        default: // small steps around a whole number
            // The distance from centreX stays below 135, so the steps add less than 7e-6 and the
            // column stays within about 1.2e-5 of 10.5. Neighbouring pixels can thus fall on
            // either side of a source pixel's middle, where the pair of columns being mixed
            // changes.
            return {0.0, 1e-7 * (unit(rng) - 0.5), 10.5 + 1e-5 * (unit(rng) - 0.5), 1e-7 * (unit(rng) - 0.5),
                    20.5 + 1e-5 * (unit(rng) - 0.5)};
        }
    };
    nRowIsa::eLevel const saved = nRowIsa::Level();
    for (cSource const& kind : sources) {
        RGBABlock src(w, h, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                src.pixels[y * w + x] = kind.fill(x, y, rng);
        for (int trial = 0; trial < 160; ++trial) {
            nKaleidoscope::cSpanMap const m = map(trial);
            // At least 8 and at most 127 pixels, so there are always enough for whole groups of
            // four.
            int const first = int(rng() % 9), end = first + 8 + int(rng() % 120);
            std::vector<Pixel> expected(std::size_t(end), kMarker);
            // The plain reader is the measure here; the test before this one ties ReadSpan to
            // ReadSubPixel itself.
            nKaleidoscope::ReadSpanPlain(&src, m, expected.data(), first, end);
            for (nRowIsa::eLevel level : {nRowIsa::kPlain, nRowIsa::kAVX2}) {
                if (!nRowIsa::SetLevel(level))
                    continue;
                std::vector<Pixel> got(std::size_t(end), kMarker);
                nKaleidoscope::ReadSpan(&src, m, got.data(), first, end);
                ASSERT_EQ(got, expected) << kind.name << " trial " << trial << " level " << level;
            }
        }
    }
    (void)nRowIsa::SetLevel(saved); // back to the level in use before
}

// A frame wider and taller than the blocks the rows are drawn in renders the
// same at every level, whole or one field.
TEST(KaleidoscopeEngine, LargeFramesRenderTheSameAtEveryLevel)
{
    // Neither side is a multiple of four, so rows and columns both end in a partial group.
    constexpr int w = 301, h = 45;
    RGBABlock src(w, h, false);
    Noise(src, 5);
    nRowIsa::eLevel const saved = nRowIsa::Level();
    for (nField::eFieldPosition field : {nField::kFrame, nField::kOddField}) {
        // 200 segments make 400 wedges of 0.45 degrees, narrower than a pixel over much of the
        // frame, so a row breaks into very short spans. One segment gives the opposite, long spans
        // with few borders.
        for (int n : {1, 6, 200}) {
            RGBABlock plain(w, h, false), fast(w, h, false);
            plain.Fill(kMarker);
            fast.Fill(kMarker);
            cPoint2D const dc(w * 0.4, h * 0.6), sc(w * 0.55, h * 0.45);
            ASSERT_TRUE(nRowIsa::SetLevel(nRowIsa::kPlain));
            cRenderKaleidoscop(&src, &plain, field, 0.3, -0.4, n, dc, sc, 1.1, false);
            // Without AVX2 the plain picture stands in for the fast one, so the loop below still
            // counts the rendered pixels.
            if (nRowIsa::SetLevel(nRowIsa::kAVX2))
                cRenderKaleidoscop(&src, &fast, field, 0.3, -0.4, n, dc, sc, 1.1, false);
            else
                std::memcpy(fast.pixels, plain.pixels, sizeof(Pixel) * w * h);
            int rendered = 0;
            for (int i = 0; i < w * h; ++i) {
                ASSERT_EQ(fast.pixels[i], plain.pixels[i]) << "segments " << n << " at " << i;
                rendered += plain.pixels[i] != kMarker;
            }
            // The odd field of 45 rows is rows 1 to 43, 22 of them, which makes 301 * 22 = 6622
            // pixels. All others must still hold the marker.
            EXPECT_EQ(rendered, field == nField::kFrame ? w * h : w * (h / 2)) << n;
        }
    }
    (void)nRowIsa::SetLevel(saved); // back to the level in use before
}

// sourceX and sourceY take a destination column and row and give the source column and row
// expected there.
struct cMirrorCase {
    char const* name;
    int segments;
    nField::eFieldPosition field;
    std::function<int(int)> sourceX, sourceY;
};

TEST(KaleidoscopeEngine, WedgesAroundTheMiddleMirrorTheQuarterOrTheHalf)
{
    auto same = [](int v) { return v; };
    // Maps 0 to 7, 3 to 4 and leaves 5 at 5: the result always lies in the half from 4 to 7. Rows
    // count downwards, so the first wedge of two segments is the lower right quarter, and pixel
    // (1, 2) shows source pixel (6, 5).
    auto fold = [](int v) { return std::max(v, 7 - v); };
    cMirrorCase const cases[] = {
        {"two segments fold both ways", 2, nField::kFrame, fold, fold},
        {"one segment folds the lower half up", 1, nField::kFrame, same, fold},
        {"odd rows only", 2, nField::kOddField, fold, fold},
        {"even rows only", 2, nField::kEvenField, fold, fold},
    };
    RGBABlock src(8, 8, false);
    Numbered(src);
    for (auto const& c : cases) {
        RGBABlock dst(8, 8, false);
        dst.Fill(kMarker);
        cRenderKaleidoscop(&src, &dst, c.field, 0, 0, c.segments, cPoint2D(4, 4), cPoint2D(4, 4), 1.0, false);
        for (int y = 0; y < 8; ++y) {
            // A field render owns every other row; rows of the other field must come out
            // untouched, not cleared.
            bool const written = c.field == nField::kFrame || (c.field == nField::kOddField) == (y % 2 == 1);
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(dst.pixels[y * 8 + x], written ? src.pixels[c.sourceY(y) * 8 + c.sourceX(x)] : kMarker)
                    << c.name << " at " << x << "," << y;
        }
    }
}

TEST(KaleidoscopeEngine, CentresTilingAndTheScale)
{
    RGBABlock src(8, 8, false);
    Numbered(src);
    RGBABlock dst(8, 8, false);
    // The pixel on the destination centre shows the source centre.
    cRenderKaleidoscop(&src, &dst, nField::kFrame, 1.0, 2.0, 5, cPoint2D(2.5, 3.5), cPoint2D(5.5, 1.5), 1.0, false);
    // Pixel (2, 3) has its middle at (2.5, 3.5), so its radius is 0 and it reads (5.5, 1.5), the
    // middle of source pixel (5, 1). The angles and the five segments have no say in it.
    EXPECT_EQ(dst.pixels[3 * 8 + 2], src.pixels[1 * 8 + 5]);

    // A slice centre a frame to the right: outside the frame without tiling,
    // the frame repeated with it.
    cRenderKaleidoscop(&src, &dst, nField::kFrame, 0, 0, 2, cPoint2D(4, 4), cPoint2D(12, 4), 1.0, false);
    // The slice reaches right and down from column 12, past the 8 columns of the source, so every
    // read is fully transparent.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(dst.pixels[i], 0u) << i;
    // Column 12.5 wraps to 4.5, so the picture is the same as with the slice centre at (4, 4).
    cRenderKaleidoscop(&src, &dst, nField::kFrame, 0, 0, 2, cPoint2D(4, 4), cPoint2D(12, 4), 1.0, true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_TRUE(Near(dst.pixels[y * 8 + x], src.pixels[std::max(y, 7 - y) * 8 + std::max(x, 7 - x)]))
                << x << "," << y; // the tiled read has no rounding bias

    // Row 4 passes through a centre at (4.5, 4.5) along the first border:
    // its right half shows the slice's first edge, as the rows beside it meet
    // it, not the far edge.
    RGBABlock seam(8, 8, false);
    // Pixel (6, 4) lies at offset (2, 0), an angle of exactly 0. The first edge reads (6.5, 4.5),
    // the same pixel; the far edge, 90 degrees on, would read (4.5, 6.5).
    cRenderKaleidoscop(&src, &seam, nField::kFrame, 0, 0, 2, cPoint2D(4.5, 4.5), cPoint2D(4.5, 4.5), 1.0, false);
    for (int x = 4; x < 8; ++x)
        EXPECT_EQ(seam.pixels[4 * 8 + x], src.pixels[4 * 8 + x]) << x;

    // Rows twice as tall: row offsets count double going out and half coming
    // back, so one segment still folds the lower half up row for row.
    RGBABlock tall(8, 8, false);
    // Row 1 lies 2.5 rows above the centre, which counts as 5 in square units; mirrored and halved
    // again it is 2.5 rows below, row 6.
    cRenderKaleidoscop(&src, &tall, nField::kFrame, 0, 0, 1, cPoint2D(4, 4), cPoint2D(4, 4), 2.0, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(tall.pixels[y * 8 + x], src.pixels[std::max(y, 7 - y) * 8 + x]) << x << "," << y;
}

TEST(KaleidoscopeEngine, SettingsItCannotRenderCopyTheSource)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct cCase {
        char const* name;
        int segments;
        double scale, angle;
        cPoint2D centre;
    };
    // One setting is out of range in each case and the others are valid, so a case can pass only
    // if that setting is refused on its own. NaN needs its own cases because every ordered
    // comparison with it is false: a test for scale <= 0 alone would let it through.
    cCase const cases[] = {
        {"no segment", 0, 1.0, 0, cPoint2D(4, 4)},
        {"negative segments", -3, 1.0, 0, cPoint2D(4, 4)},
        {"too many segments", nLimits::kKaleidoscopeSegments + 1, 1.0, 0, cPoint2D(4, 4)},
        {"scale 0", 2, 0.0, 0, cPoint2D(4, 4)},
        {"negative scale", 2, -1.0, 0, cPoint2D(4, 4)},
        {"scale NaN", 2, nan, 0, cPoint2D(4, 4)},
        {"angle NaN", 2, 1.0, nan, cPoint2D(4, 4)},
        {"angle infinite", 2, 1.0, inf, cPoint2D(4, 4)},
        {"centre infinite", 2, 1.0, 0, cPoint2D(inf, 4)},
    };
    RGBABlock src(8, 8, false);
    Numbered(src);
    for (auto const& c : cases) {
        RGBABlock dst(8, 8, false);
        dst.Fill(kMarker);
        // Renders the odd field to show that the fallback copy keeps to the field as well: odd
        // rows get the source, even rows keep the marker.
        cRenderKaleidoscop(&src, &dst, nField::kOddField, c.angle, 0, c.segments, c.centre, c.centre, c.scale, false);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(dst.pixels[i], (i / 8) % 2 ? src.pixels[i] : kMarker) << c.name << " " << i;
    }

    // Whole turns are one turn, however many; a huge angle ends.
    RGBABlock once(8, 8, false), many(8, 8, false), huge(8, 8, false);
    cRenderKaleidoscop(&src, &once, nField::kFrame, 0.3, 0.5, 3, cPoint2D(4, 4), cPoint2D(4, 4), 1.0, true);
    // Four turns are added to one angle and three taken from the other. Near is used since the
    // added turns cost some of the angles' last digits.
    cRenderKaleidoscop(&src, &many, nField::kFrame, 0.3 + 8 * std::numbers::pi, 0.5 - 6 * std::numbers::pi, 3,
                       cPoint2D(4, 4), cPoint2D(4, 4), 1.0, true);
    huge.Fill(kMarker);
    // At 1e300 adding 2 * pi changes nothing in a double, so a loop that adds turns until the
    // angle is in range would never end. No exact picture is expected, only that every pixel is
    // written from the opaque source.
    cRenderKaleidoscop(&src, &huge, nField::kFrame, 1e300, -1e300, 3, cPoint2D(4, 4), cPoint2D(4, 4), 1.0, true);
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(Near(once.pixels[i], many.pixels[i])) << i;
        ASSERT_EQ(nPixel::Alpha(huge.pixels[i]), 255u) << i;
    }
}

// ---- the filter

class KaleidoscopeFilter : public ::testing::Test {
protected:
    void SetUp() override
    {
        AutoCreateKey = 0;
        mProject = new cMultiProject(8, 8, "kal", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
    }
    // The current project is cleared before it is deleted, so nothing can reach it through the
    // global pointer afterwards. AutoCreateKey is put back here because a failed ASSERT leaves a
    // test early, and the next test must not start with automatic keys.
    void TearDown() override
    {
        AutoCreateKey = 0;
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
    }
    cMultiProject* mProject = nullptr;
};

TEST_F(KaleidoscopeFilter, DefaultsAndResets)
{
    cFSFKaleidoscop filter(nullptr);
    auto centred = [](cParameterPoint2 const* p) { return p->Value().x == 4.0 && p->Value().y == 4.0; };
    // The centres are expected at (4, 4), the middle of the 8 x 8 project made in SetUp.
    auto defaults = [&] {
        return centred(filter.destinationCentre) && centred(filter.sourceCentre) && filter.segments->Value() == 6 &&
               filter.slice->Value() == 0.0 && filter.turn->Value() == 0.0 && !filter.tile->Value();
    };
    EXPECT_TRUE(defaults());
    EXPECT_EQ(filter.ParameterCount(), 6);
    EXPECT_TRUE(filter.tile->IsStatic());

    filter.destinationCentre->Value(cPathPoint2D{1, 2, 0});
    filter.sourceCentre->Value(cPathPoint2D{3, 5, 0});
    filter.segments->Value(0);
    EXPECT_EQ(filter.segments->Value(), 1) << "bounded";
    // Resetting the segments alone ends at 1, whereas ResetAllValues below brings back 6.
    filter.ResetParameter(filter.segments);
    EXPECT_EQ(filter.segments->Value(), 1);
    // A reset of one parameter leaves the others alone: the destination centre keeps its 1.
    filter.ResetParameter(filter.sourceCentre);
    EXPECT_TRUE(centred(filter.sourceCentre));
    EXPECT_EQ(filter.destinationCentre->Value().x, 1.0);
    filter.slice->Value(30);
    filter.tile->Value(true);
    filter.ResetAllValues();
    EXPECT_TRUE(defaults());
}

TEST_F(KaleidoscopeFilter, RendersWithAnglesTurnedTheOtherWay)
{
    RGBABlock src(8, 8, false);
    Noise(src, 5);
    cFSFKaleidoscop filter(nullptr);
    filter.destinationCentre->Value(cPathPoint2D{3.2, 4.7, 0});
    filter.sourceCentre->Value(cPathPoint2D{5.1, 2.9, 0});
    filter.segments->Value(3);
    filter.slice->Value(40);
    filter.turn->Value(-75);
    filter.tile->Value(true);
    RGBABlock dst(8, 8, false), expected(8, 8, false);
    cRenderContext context(8, 8, 25.0, 1.25, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    filter.Render(&src, &dst, context);
    // The filter holds degrees and turns the opposite way to the engine, so a slice of 40 becomes
    // -40 * k and a turn of -75 becomes 75 * k. The context's pixel aspect of 1.25 arrives as the
    // engine's scale.
    double const k = std::numbers::pi / 180;
    cRenderKaleidoscop(&src, &expected, nField::kFrame, -40 * k, 75 * k, 3, cPoint2D(3.2, 4.7), cPoint2D(5.1, 2.9),
                       1.25, true);
    ExpectSame(dst, expected, "turned");

    // A pixel aspect of 0 cannot square the rows: the frame passes.
    cRenderContext flat(8, 8, 25.0, 0.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    filter.Render(&src, &dst, flat);
    ExpectSame(dst, src, "aspect 0");
}

TEST_F(KaleidoscopeFilter, InterlacedFramesRenderTheSecondFieldHalfAFrameLater)
{
    RGBABlock src(8, 8, false);
    Noise(src, 9);
    cFSFKaleidoscop filter(nullptr);
    filter.segments->Value(2);
    // Keys the turn with 0 at frame 0 and 90 at frame 1, then goes back to frame 0, so that half a
    // frame later it stands at 45.
    filter.SetKeyTime(0);
    filter.turn->KeysStateKButton();
    filter.SetKeyTime(1);
    filter.turn->Value(90);
    filter.RenderTime(0);
    ASSERT_EQ(filter.turn->Value(), 0.0);

    cRenderContext context(8, 8, 25.0, 1.0, nField::kUpperFirst, 0, 1, 0, 1.0, false);
    RGBABlock dst(8, 8, false);
    filter.Render(&src, &dst, context);
    // The render moves the filter's own time to the second field and leaves it there, so the turn
    // can be read from outside.
    EXPECT_DOUBLE_EQ(filter.turn->Value(), 45.0);

    // Each field from its own rows, with its own turn.
    double const k = std::numbers::pi / 180;
    RGBABlock field(8, 8, false), expected(8, 8, false);
    // Each field's rows are first spread over a whole frame, so the engine never mixes rows of two
    // moments. The two calls then write alternate rows of one block and fill it between them.
    nField::Copy(&src, nField::kEvenField, &field, nField::kFrame);
    cRenderKaleidoscop(&field, &expected, nField::kEvenField, 0, 0, 2, cPoint2D(4, 4), cPoint2D(4, 4), 1.0, false);
    nField::Copy(&src, nField::kOddField, &field, nField::kFrame);
    cRenderKaleidoscop(&field, &expected, nField::kOddField, 0, -45 * k, 2, cPoint2D(4, 4), cPoint2D(4, 4), 1.0,
                       false);
    ExpectSame(dst, expected, "by fields");

    // Without a scratch image of the frame's size the frame passes.
    cRenderContext other(4, 4, 25.0, 1.0, nField::kUpperFirst, 0, 1, 0, 1.0, false);
    // A context of 4 x 4 does not match the 8 x 8 frame, so the fields can't be separated and the
    // source is passed on, both fields included.
    filter.Render(&src, &dst, other);
    ExpectSame(dst, src, "no scratch");
}

TEST_F(KaleidoscopeFilter, FourCanvasHandlesAndDraggingTheSliceCentreKeysIt)
{
    cFSFKaleidoscop filter(nullptr);
    // Declared after the filter and so destroyed before it, while the parameters its handles work
    // on still exist.
    std::unique_ptr<cMetaContext> meta(filter.InstallMeta());
    auto* hud = dynamic_cast<cMetaHudContext*>(meta.get());
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->ObjectCount(), 4);
    // The order of the objects is part of the check: a handle of another type at one of these
    // places gives a null pointer, caught by the ASSERT below.
    auto* patternHandle = dynamic_cast<cMetaHandle*>(hud->Object(0));
    auto* turnArrow = dynamic_cast<cMetaAngle*>(hud->Object(1));
    auto* sliceHandle = dynamic_cast<cMetaHandle*>(hud->Object(2));
    auto* sliceArrow = dynamic_cast<cMetaAngle*>(hud->Object(3));
    ASSERT_TRUE(patternHandle && turnArrow && sliceHandle && sliceArrow);
    EXPECT_TRUE(turnArrow->GlobalDrag());
    EXPECT_TRUE(sliceArrow->GlobalDrag());

    // Set before keys are switched on, so the first key, at frame 0, holds (2, 3).
    filter.sourceCentre->Value(cPathPoint2D{2, 3, 0});
    filter.SetKeyTime(0);
    filter.sourceCentre->KeysStateKButton();
    filter.SetKeyTime(5);
    // From here a change of value at a frame without a key makes one, so the drag at frame 5
    // should add the second key.
    AutoCreateKey = 1;
    cPointDevice d;
    // The press has to land on the handle, which stands at the slice centre (2, 3); the drag then
    // carries it to (6, 1).
    d.X = d.RawX = 2;
    d.Y = d.RawY = 3;
    d.Buttons = 1;
    sliceHandle->Down(&d);
    d.X = d.RawX = 6;
    d.Y = d.RawY = 1;
    sliceHandle->Drag(&d);
    sliceHandle->Up(&d);
    EXPECT_EQ(filter.sourceCentre->KeyCount(), 2);
    EXPECT_DOUBLE_EQ(filter.sourceCentre->Value().x, 6.0);
    // The key at frame 0 keeps its old place: the drag wrote a new key and did not shift the whole
    // path.
    EXPECT_DOUBLE_EQ(filter.sourceCentre->ValueTime(0).x, 2.0);
    EXPECT_DOUBLE_EQ(filter.destinationCentre->Value().x, 4.0) << "the pattern centre stays";
}

} // namespace nKaleidoscopeTest
