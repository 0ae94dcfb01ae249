// Flare elements, the lens flare renderer, the LensFlare filter with its
// element list and renderer building, and its canvas handles.
#include "blend/toolcontext.h"
#include "core/profile.h"
#include "filterstack/filters/light/flarearray.h"
#include "filterstack/filters/light/flaregeneric.h"
#include "filterstack/filters/light/flareimage.h"
#include "filterstack/filters/light/flarestreaks.h"
#include "filterstack/filters/light/lensflare.h"
#include "filterstack/filters/light/renderlensflare.h"
#include "filterstack/filters/light/streakangle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaoffsethandleonline.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parametersource.h"
#include "project/multiproject.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace nStackTest;
using nFilterStack::nFSFLensFlareLOCAL::cLFArray;

namespace nLensFlareTest {

// Tests the lens flare from the inside out: single elements drawn on small blocks, then the
// renderer that dims, tints and orders them, then the filter that builds a renderer from its
// parameters, and last its canvas handles. Element tests go through Draw, which places, clips and
// renders in that order, and then read pixels at y * width + x. Streaks are also compared exactly
// with a plain per-pixel calculation. The filter tests share a fixture that makes a project
// current before it creates the filter, because the default points come from the project size.
Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

// As a tint, white leaves an element's colour unchanged, so it is the neutral value here and the
// colour expected of a renderer that does not tint.
Pixel const kWhite = Px(255, 255, 255, 255);
Pixel const kBlack = Px(255, 0, 0, 0);

// Places, clips and draws one element the way the renderer does.
void Draw(cFlare& flare, RGBABlock& dst, double x, double y, nField::eFieldPosition field = nField::kFrame)
{
    // The box must be computed before PreRender clips it to the block. The second point lies 10 to
    // the right, which makes the axis horizontal, and an element at position 0 is centred on (x,
    // y) itself.
    flare.ComputeBBox(flare.Size(), x, y, x + 10, y);
    if (flare.PreRender(&dst))
        flare.Render(&dst, field);
}

// Counts each pixel that is not 0, so the block has to start transparent, and light that reached
// only the alpha counts too.
int Lit(RGBABlock const& b)
{
    int n = 0;
    for (int i = 0; i < b.width * b.height; ++i)
        n += b.pixels[i] != 0;
    return n;
}

// The element sits on the light at full brightness, without rotation or stretching. With this
// profile the falloff stays flat: a pixel at the very edge gets the full colour.
std::unique_ptr<cFlareGeneric> Disc(double size, int blades = 0, double shape = 0.0, Pixel colour = kWhite,
                                    Pixel tint = kWhite)
{
    return std::make_unique<cFlareGeneric>(tint, 1.0, size, 0.0, blades, shape, 0.0, colour, cProfile(11), 1.0);
}

// Size 12 and base length 0.3 are fixed. Variation 0 gives every streak the same length; otherwise
// the seed decides the lengths.
std::unique_ptr<cFlareStreaks> Streaks(int count, int seed, double variation)
{
    return std::make_unique<cFlareStreaks>(kWhite, 1.0, 12.0, 0.0, 0, 0.0, 0.0, count, seed, 1, 0.3, variation,
                                           kWhite, cProfile(1), 1.0);
}

TEST(FlareElements, AConstantDiscAddsItsColourToTheLatticeDisc)
{
    RGBABlock dst(20, 20, true);
    auto disc = Disc(5.0, 0, 0.0, Px(255, 40, 80, 120));
    Draw(*disc, dst, 10, 10);
    // 81 is the number of whole-pixel offsets with x² + y² <= 25. The edge belongs to the disc:
    // (15, 10) and (13, 14) both lie exactly 5 away, the latter by 3² + 4², while (16, 10) is
    // outside.
    EXPECT_EQ(Lit(dst), 81);
    EXPECT_EQ(dst.pixels[10 * 20 + 15], Px(255, 40, 80, 120));
    EXPECT_EQ(dst.pixels[10 * 20 + 16], 0u);
    EXPECT_EQ(dst.pixels[14 * 20 + 13], Px(255, 40, 80, 120));
}

TEST(FlareElements, BladeShapes)
{
    RGBABlock disc(40, 40, true);
    Draw(*Disc(10.0), disc, 20, 20);
    // Shape 0 is round whatever the number of blades, so it must match the plain disc pixel for
    // pixel. The extreme shapes 2.5 and -1.5 draw nothing at all.
    struct {
        int blades;
        double shape;
        int lit;     // -1: the same pixels as the disc
    } const cases[] = {{5, 0.0, -1}, {6, 0.0, -1}, {5, 2.5, 0}, {5, -1.5, 0}};
    for (auto const& c : cases) {
        RGBABlock dst(40, 40, true);
        Draw(*Disc(10.0, c.blades, c.shape), dst, 20, 20);
        if (c.lit < 0)
            EXPECT_EQ(std::vector<Pixel>(dst.pixels, dst.pixels + 1600),
                      std::vector<Pixel>(disc.pixels, disc.pixels + 1600))
                << c.blades << " " << c.shape;
        else
            EXPECT_EQ(Lit(dst), c.lit) << c.blades << " " << c.shape;
    }
    // Straight sides: the side facing +x stands at the apothem 10 cos 36° ≈ 8.1.
    RGBABlock pentagon(40, 40, true);
    // Shape 1 gives the straight sides. The pixel 8 to the right is inside the apothem and the one
    // 9 to the right is not.
    Draw(*Disc(10.0, 5, 1.0), pentagon, 20, 20);
    EXPECT_NE(pentagon.pixels[20 * 40 + 28], 0u);
    EXPECT_EQ(pentagon.pixels[20 * 40 + 29], 0u);
    // The round disc of the same size does light this pixel, so it is the straight side and not
    // the size that cuts it off.
    EXPECT_NE(disc.pixels[20 * 40 + 29], 0u);
    // Bulging sides widen the box beyond the size.
    auto bulge = Disc(10.0, 5, -0.5);
    // Only the box is needed, so nothing is drawn. It has to grow with the bulge, or clipping to
    // it would cut the sides.
    bulge->ComputeBBox(10.0, 20, 20, 30, 20);
    EXPECT_GT(bulge->X1() - 20, 10.0);
}

TEST(FlareElements, TintAndFieldsAndPlacesOutside)
{
    // Opaque black tint: only the alpha receives light.
    RGBABlock tinted(9, 9, false);
    // Starting from zero in all channels makes any colour that gets past the black tint visible.
    tinted.Fill(Px(0, 0, 0, 0));
    Draw(*Disc(3.0, 0, 0.0, kWhite, kBlack), tinted, 4, 4);
    EXPECT_EQ(tinted.pixels[4 * 9 + 4], Px(255, 0, 0, 0));

    RGBABlock rows(6, 4, true);
    // Size 9 covers the whole 6 x 4 block, so a dark row can only come from the field: rows 1 and
    // 3 are drawn, rows 0 and 2 are left alone.
    Draw(*Disc(9.0), rows, 2, 2, nField::kOddField);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(rows.pixels[y * 6 + 2] != 0, (y & 1) == 1) << y;

    double const far = 1e300;
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // At -30 and 60 the disc of size 5 misses the 20 pixel block. The huge values and NaN do not
    // fit an int, where a plain conversion would be undefined in C++, so clipping has to reject
    // them first.
    for (double x : {-30.0, 60.0, far, -far, nan}) {
        RGBABlock dst(20, 20, true);
        Draw(*Disc(5.0), dst, x, 10);
        EXPECT_EQ(Lit(dst), 0) << x;
    }
}

TEST(FlareElements, StreaksRepeatTheirSeedsAndStayInTheirTable)
{
    // Two elements share seed 77 and a third has 78. Equal seeds must give equal lengths at every
    // index; for the other seed one differing length is enough.
    auto a = Streaks(40, 77, 0.5);
    auto b = Streaks(40, 77, 0.5);
    auto other = Streaks(40, 78, 0.5);
    RGBABlock da(30, 30, true);
    RGBABlock db(30, 30, true);
    Draw(*a, da, 15, 15);
    Draw(*b, db, 15, 15);
    // Drawing other elements in between, and one of them twice, shows that drawing leaves no state
    // behind: the first element must then repeat its first picture exactly.
    Draw(*other, db, 15, 15);
    Draw(*b, db, 15, 15);
    RGBABlock again(30, 30, true);
    Draw(*a, again, 15, 15);
    bool differs = false;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(a->Length(i), b->Length(i)) << i;
        differs = differs || a->Length(i) != other->Length(i);
        EXPECT_GE(a->Length(i), 0.0);
        EXPECT_LE(a->Length(i), 1.0);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(std::vector<Pixel>(da.pixels, da.pixels + 900), std::vector<Pixel>(again.pixels, again.pixels + 900));

    // Counts from keys are held to the table.
    EXPECT_EQ(Streaks(5000, 1, 0.5)->Count(), 1000);
    // Zero or fewer streaks would leave nothing to divide the circle by, so the lower limit is 1.
    EXPECT_EQ(Streaks(-3, 1, 0.5)->Count(), 1);
    // A clamped element is drawn as well, because the index of the last streak and its neighbour
    // must stay inside the table too.
    auto many = Streaks(5000, 1, 0.5);
    RGBABlock dm(30, 30, true);
    Draw(*many, dm, 15, 15);
    EXPECT_GT(Lit(dm), 0);
}

TEST(FlareElements, OneStreakUsesOneLengthEverywhere)
{
    // With one streak the next index wraps to 0 as well, so blending a length with itself gives
    // the same length in every direction. The four pixels 5 away from the centre must therefore be
    // equal.
    auto one = Streaks(1, 5, 0.0);
    RGBABlock dst(30, 30, true);
    Draw(*one, dst, 15, 15);
    Pixel const right = dst.pixels[15 * 30 + 20];
    EXPECT_NE(right, 0u);
    EXPECT_EQ(dst.pixels[10 * 30 + 15], right);
    EXPECT_EQ(dst.pixels[15 * 30 + 10], right);
    EXPECT_EQ(dst.pixels[20 * 30 + 15], right);
    EXPECT_EQ(dst.pixels[15 * 30 + 27], 0u); // exactly the size away
}

// A streak element's light pixel by pixel, with the library's fmod and modulo.
struct cStreakByHand {
    // The struct is filled by position in CheckStreaks, and the first four fields are all doubles,
    // so changing their order would swap values without an error from the compiler.
    double size, rotation, brightness, aspect;
    cPoint2D centre;
    cFlareStreaks const* flare;
    cFlareLook const* look;

    // Walks the given rows and columns with the plain formula for each pixel. The caller supplies
    // the element's own range and step, so fields and clipping are the same on both sides.
    void Draw(RGBABlock& dst, int xs, int xe, int ys, int ye, int step) const
    {
        cFlareLook::cTables t;
        look->Build(kWhite, t);
        int const n = flare->Count();
        for (int y = ys; y < ye; y += step) {
            double const dy = (y - centre.y) * aspect;
            for (int x = xs; x < xe; ++x) {
                // The difference is taken the other way round than for dy, so angle 0 points to
                // the left of the centre. Turning it round would mirror the streaks.
                double const dx = centre.x - x;
                double const d = std::sqrt(dx * dx + dy * dy);
                double const f = size - d;
                // Written as a negation so that NaN is skipped as well. A pixel exactly the size
                // away has f = 0 and gets no light.
                if (!(f > 0.0))
                    continue;
                // fmod keeps the sign of its first argument, so a negative remainder is moved up
                // by one turn. An angle of 1 with rotation 7 gives -6 and then about 0.283.
                double phi = std::fmod(std::atan2(dy, dx) - rotation, kFlareTwoPi);
                if (phi < 0.0)
                    phi += kFlareTwoPi;
                // s is positive, so the remainder below is a valid index. With n = 4 and phi = 0,
                // s is 6.04: streak 2 weighs 0.96 and streak 3 weighs 0.04. Just below a full turn
                // s nears 10.04, which gives the same pair, so there is no seam.
                double const s = (phi / kFlareTwoPi + 1.51) * n;
                double const whole = std::floor(s);
                double const fraction = s - whole;
                int const i = static_cast<int>(whole) % n;
                // The last streak blends into the first. Without the remainder the index would run
                // one past the end.
                int const j = (i + 1) % n;
                double const length = (1.0 - fraction) * flare->Length(i) + fraction * flare->Length(j);
                // For size 10, distance 4 and length 0.5, f is 6, g is 0.25 * 6 = 1.5 and w is 1 -
                // 0.15 = 0.85.
                double const g = length * length * f;
                // Keeps w between 0 and 1, so the colour index below stays within 0 to 255. NaN
                // fails the test and is skipped too.
                if (!(g >= 0.0 && g <= size))
                    continue;
                double const w = 1.0 - g / size;
                unsigned short const entry = t.lut[FalloffEntry(d / size)];
                Pixel& p = dst.pixels[y * dst.width + x];
                // With a gradient w selects the colour, 0.85 giving entry 216, and the strength
                // depends on falloff and brightness alone. With a single colour w scales the
                // strength instead.
                if (look->Gradient())
                    AddLight(p, t.colours[static_cast<int>(255.0 * w)], Strength(entry, brightness));
                else
                    AddLight(p, t.colour, Strength(entry, w * brightness));
            }
        }
    }
};

// A streak element drawn over a patterned w x h block, against the same
// drawn by hand: the pixels that differ, and the pixels it lit.
struct cStreakCheck {
    // Both counts are needed: wrong == 0 alone would also hold for an element that drew nothing.
    int wrong = 0, lit = 0;
};

cStreakCheck CheckStreaks(cFlareStreaks& flare, cFlareLook const& look, int w, int h, double rotation,
                          double brightness, double aspect, double x, double y, nField::eFieldPosition field)
{
    // The background varies in all four channels with different periods, so light is added to many
    // different values, including nearly full ones. Pixel 300 is (44, 9, 35, 21).
    auto pattern = [](int i) { return Px(i % 256, i % 97, i % 53, i % 31); };
    RGBABlock dst(w, h, false);
    for (int i = 0; i < w * h; ++i)
        dst.pixels[i] = pattern(i);
    RGBABlock expected(w, h, false);
    std::copy(dst.pixels, dst.pixels + w * h, expected.pixels);
    // Must run before the lines below, which read the centre and the drawn range that this call
    // gives the element.
    Draw(flare, dst, x, y, field);
    cFlareRows const rows(flare, &dst);
    cStreakByHand const byHand{flare.Size(), rotation, brightness, aspect, flare.Centre(), &flare, &look};
    // Outside this range the expected block keeps the pattern, so a stray pixel of the element
    // counts as wrong.
    byHand.Draw(expected, rows.xs, rows.xe, rows.First(field), rows.ye, cFlareRows::Step(field));
    cStreakCheck check;
    for (int i = 0; i < w * h; ++i) {
        check.wrong += dst.pixels[i] != expected.pixels[i];
        // A pixel that was already full and cannot get brighter does not count as lit.
        check.lit += dst.pixels[i] != pattern(i);
    }
    return check;
}

TEST(FlareElements, StreaksMatchTheirOnePixelForm)
{
    cGradient const ramp(3);
    cProfile const falloff(11);
    struct {
        double size;
        int count;
        double rotation, aspect, brightness, x, y;
        bool gradient;
        // The cases mix rotations of more than a turn in both directions, centres between pixels
        // and on the block's corner, stretched elements, single fields and counts from 1 up to the
        // table's limit of 1000.
        nField::eFieldPosition field;
    } const cases[] = {
        {9.0, 1, 0.0, 1.0, 1.0, 15, 15, false, nField::kFrame},
        {12.5, 7, 2.9, 1.0, 0.7, 15.5, 14, false, nField::kFrame},
        {14.0, 50, -3.6, 0.9, 1.3, 15, 15.5, true, nField::kFrame},
        {20.0, 1000, 7.0, 1.0, 1.0, 3, 25, false, nField::kOddField},
        {11.0, 13, -9.5, 2.0, 2.0, 20, 10, true, nField::kEvenField},
        {16.0, 3, 40.0, 1.0, 1.0, 15, 15, false, nField::kFrame},
        {10.0, 2, -13.0, 1.0, 0.5, 0, 0, true, nField::kFrame},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " rotation " << c.rotation);
        // The look is built apart from the element but from the same colours and falloff. The two
        // must stay in step with the constructor calls below, or the comparison fails for no fault
        // of the drawing.
        cFlareLook const look = c.gradient ? cFlareLook(ramp, falloff) : cFlareLook(Px(255, 200, 90, 30), falloff);
        cFlareStreaks flare = c.gradient
                                  ? cFlareStreaks(kWhite, c.brightness, c.size, 0.0, 0, 0.0, c.rotation, c.count, 9,
                                                  4, 0.2, 0.6, ramp, falloff, c.aspect)
                                  : cFlareStreaks(kWhite, c.brightness, c.size, 0.0, 0, 0.0, c.rotation, c.count, 9,
                                                  4, 0.2, 0.6, Px(255, 200, 90, 30), falloff, c.aspect);
        cStreakCheck const check = CheckStreaks(flare, look, 30, 30, c.rotation, c.brightness, c.aspect, c.x, c.y,
                                                c.field);
        // The match is exact. A difference of one step in one channel of one pixel fails.
        EXPECT_EQ(check.wrong, 0);
        EXPECT_GT(check.lit, 20);
    }
}

// The quick angle stays far within its stated error of the library's atan2,
// in every quadrant, near the axes and the diagonals, for offsets of pixels
// and fractions of pixels, near and far.
TEST(FlareElements, StreakAngleFollowsTheLibrary)
{
    double worst = 0.0;
    double const steps[] = {1e-6, 0.001, 0.25, 0.5, 1.0, 1.5, 3.0, 7.25, 99.5, 299.0, 300.0, 301.5, 1e4, 3e6};
    for (double a : steps)
        for (double b : steps)
            for (int signs = 0; signs < 4; ++signs) {
                // Bit 0 of signs flips y and bit 1 flips x, which covers the four quadrants. Equal
                // steps land exactly on the diagonals, and pairs such as 1e-6 and 3e6 lie almost
                // on an axis.
                double const y = signs & 1 ? -a : a, x = signs & 2 ? -b : b;
                worst = std::max(worst, std::fabs(StreakAngle(y, x) - std::atan2(y, x)));
            }
    // A fine sweep around the circle and across the region boundaries.
    for (int i = 0; i < 200000; ++i) {
        // The small offset keeps the sweep from starting exactly on an axis. Where the angle jumps
        // between pi and -pi, a result on the wrong side would show as an error of a whole turn.
        double const t = i * (kFlareTwoPi / 200000) + 1e-7;
        for (double radius : {0.7, 37.0, 450.0}) {
            double const y = radius * std::sin(t), x = radius * std::cos(t);
            worst = std::max(worst, std::fabs(StreakAngle(y, x) - std::atan2(y, x)));
        }
    }
    EXPECT_LT(worst, 1e-13);
    // Ties the constant to the measurement: a worst error of 1e-14 needs a stated error above
    // 1e-11.
    EXPECT_LT(worst * 1000, kStreakAngleError);
}

// Large elements, where most pixels take the quick angle: the same light,
// bit for bit, as the library's angle gives pixel by pixel.
TEST(FlareElements, LargeStreaksMatchTheirOnePixelForm)
{
    cGradient const ramp(3);
    cProfile const falloff(11);
    struct {
        double size;
        int count;
        double rotation, aspect, brightness, x, y, base, variation;
        bool gradient;
        // Here base and variation change too, up to 0.9 with 0.2, and one brightness is negative.
        // That case must also alter more than 500 pixels.
        nField::eFieldPosition field;
    } const cases[] = {
        {70.0, 50, 0.0, 1.0, 1.0, 80, 60, 0.5, 0.5, false, nField::kFrame},
        {90.0, 999, -2.5, 1.0, 3.5, 81.5, 59.25, 0.2, 0.6, false, nField::kFrame},
        {64.0, 7, 2.99, 1.25, 0.8, 70.3, 64.0, 0.0, 1.0, true, nField::kEvenField},
        {55.0, 1, 0.7, 0.9, -0.5, 90, 50.5, 0.3, 0.0, false, nField::kOddField},
        {120.0, 31, -1.2, 1.0, 1.0, 20, 100, 0.9, 0.2, true, nField::kFrame},
        {75.0, 12, 5.0, 1.0, 1.0, 80, 60, 0.4, 0.4, false, nField::kFrame},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " rotation " << c.rotation);
        cFlareLook const look = c.gradient ? cFlareLook(ramp, falloff) : cFlareLook(Px(255, 200, 90, 30), falloff);
        cFlareStreaks flare = c.gradient ? cFlareStreaks(kWhite, c.brightness, c.size, 0.0, 0, 0.0, c.rotation,
                                                         c.count, 21, 4, c.base, c.variation, ramp, falloff, c.aspect)
                                         : cFlareStreaks(kWhite, c.brightness, c.size, 0.0, 0, 0.0, c.rotation,
                                                         c.count, 21, 4, c.base, c.variation, Px(255, 200, 90, 30),
                                                         falloff, c.aspect);
        // The block is 160 x 120, and the element of size 120 centred at (20, 100) reaches well
        // past its edges, so clipping is covered at this scale as well.
        cStreakCheck const check = CheckStreaks(flare, look, 160, 120, c.rotation, c.brightness, c.aspect, c.x,
                                                c.y, c.field);
        EXPECT_EQ(check.wrong, 0);
        EXPECT_GT(check.lit, 500);
    }
}

TEST(FlareElements, ImageCornersFollowTheSizeAndShape)
{
    RGBABlock image(200, 100, false);
    image.Fill(kWhite);
    cFlareImage flare(kWhite, 1.0, 50.0, 0.0, &image, kBlendingAdd, 0.0, 1.0);
    flare.ComputeBBox(50.0, 100, 80, 200, 80);
    // The size is half the width, and the height follows the image's shape: 50 * 100 / 200 = 25.
    // Around (100, 80) that gives x from 50 to 150 and y from 55 to 105, with the corners in order
    // around the rectangle.
    cPoint2D const expected[4] = {{50, 55}, {150, 55}, {150, 105}, {50, 105}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(flare.Corner(i).x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(flare.Corner(i).y, expected[i].y) << i;
    }
    RGBABlock dst(200, 160, true);
    ASSERT_TRUE(flare.PreRender(&dst));
    flare.Render(&dst, nField::kFrame);
    EXPECT_EQ(dst.pixels[80 * 200 + 100], kWhite);
    // This point is 50 above the centre, within the size but beyond the half height of 25.
    EXPECT_EQ(dst.pixels[30 * 200 + 100], 0u);
}

// ---- the renderer

TEST(LensFlareRenderer, ObscurationSampling)
{
    RGBABlock opaque(20, 20, false);
    opaque.Fill(Px(255, 40, 80, 120));
    RGBABlock clear(20, 20, true);
    // Far beyond the range of a 32-bit int, to check that a sampling circle at such a place simply
    // counts as outside.
    double const huge = 1e12;
    struct {
        double lx, r;
        RGBABlock const* layer;
        cRenderLensFlare::eRenderMode mode;
        double luminosity;
        // The expected values show the rules. An opaque layer gives 0 when hiding and 1 when
        // revealing, and a tinting mode takes on the layer's colour. A circle wholly outside the
        // layer gives 0 and white in every mode tested.
        Pixel colour;
    } const cases[] = {
        {10, 3, &opaque, cRenderLensFlare::kHide, 0.0, kWhite},
        {10, 3, &clear, cRenderLensFlare::kHide, 1.0, kWhite},
        {10, 3, &opaque, cRenderLensFlare::kReveal, 1.0, kWhite},
        {10, 3, &clear, cRenderLensFlare::kTint, 1.0, kWhite},
        {10, 3, &opaque, cRenderLensFlare::kTint, 1.0, Px(255, 40, 80, 120)},
        {10, 3, &opaque, cRenderLensFlare::kRevealTint, 1.0, Px(255, 40, 80, 120)},
        {-10, 5, &opaque, cRenderLensFlare::kTint, 0.0, kWhite},
        {-10, 5, &clear, cRenderLensFlare::kHide, 0.0, kWhite},
        {huge, 5, &clear, cRenderLensFlare::kHide, 0.0, kWhite},
        {-huge, 5, &clear, cRenderLensFlare::kHide, 0.0, kWhite},
        {10, 0, &clear, cRenderLensFlare::kHide, 1.0, kWhite},
    };
    for (auto const& c : cases) {
        // The constructor does the sampling, so the results can be read without adding or drawing
        // an element. The given intensity of 2 is multiplied by the sampled share.
        cRenderLensFlare renderer(cPoint2D(c.lx, 10), cPoint2D(0, 0), 2.0, c.layer, c.mode, c.r,
                                  cRenderLensFlare::kListOrder);
        EXPECT_DOUBLE_EQ(renderer.Intensity(), 2.0 * c.luminosity) << c.lx << " mode " << c.mode;
        EXPECT_EQ(renderer.Colour(), c.colour) << c.lx << " mode " << c.mode;
    }
    // Radius 0 samples the one pixel under the light.
    RGBABlock dot(20, 20, true);
    dot.pixels[10 * 20 + 10] = kWhite;
    // 10.7 and 10.2 must lead to pixel (10, 10). Rounding would pick x = 11, which is clear, and
    // the intensity would be 1 instead of 0.
    cRenderLensFlare one(cPoint2D(10.7, 10.2), cPoint2D(0, 0), 1.0, &dot, cRenderLensFlare::kHide, 0.0,
                         cRenderLensFlare::kListOrder);
    EXPECT_DOUBLE_EQ(one.Intensity(), 0.0);
}

// An element that notes its position when drawn.
class cNoted : public cFlare {
public:
    // Keeps a reference to the log, so the log must outlive the element.
    cNoted(double position, std::vector<double>& log)
        : cFlare(kWhite, 1.0, 1.0, position, 0, 0.0, 0.0, 1.0), mLog(log)
    {
    }
    void Render(RGBABlock*, nField::eFieldPosition) const override { mLog.push_back(Position()); }

private:
    std::vector<double>& mLog;
};

TEST(LensFlareRenderer, DrawOrders)
{
    struct {
        cRenderLensFlare::eRenderOrder order;
        std::vector<double> drawn;
    } const cases[] = {
        {cRenderLensFlare::kListOrder, {0.5, -0.2, 1.3}},   {cRenderLensFlare::kReverseOrder, {1.3, -0.2, 0.5}},
        {cRenderLensFlare::kLightToLens, {-0.2, 0.5, 1.3}}, {cRenderLensFlare::kLensToLight, {1.3, 0.5, -0.2}},
        {cRenderLensFlare::eRenderOrder(4), {}},
    };
    for (auto const& c : cases) {
        // Declared before the renderer, so it is destroyed after the elements that refer to it.
        std::vector<double> log;
        cRenderLensFlare renderer(cPoint2D(2, 2), cPoint2D(3, 3), 1.0, nullptr, cRenderLensFlare::kHide, 1.0,
                                  c.order);
        // The renderer takes over the new elements; the test does not delete them.
        for (double p : {0.5, -0.2, 1.3})
            renderer.AddFlare(new cNoted(p, log));
        RGBABlock dst(8, 8, true);
        renderer.Render(&dst, nField::kFrame);
        EXPECT_EQ(log, c.drawn) << c.order;
        // Sorting affects only the drawing. The stored list keeps the order of adding, which is
        // what an index refers to. The order value 4 is none of the four known ones and draws
        // nothing.
        EXPECT_DOUBLE_EQ(renderer.Flare(1)->Position(), -0.2);
    }
}

// ---- the filter

class LensFlareFilter : public ::testing::Test {
protected:
    // The project has to be current before the filter is constructed, since the default light and
    // lens points are worked out from its size.
    void SetUp() override
    {
        AutoCreateKey = 0;
        mProject = new cMultiProject(720, 576, "flare", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        filter = std::make_unique<cFSFLensFlare>(nullptr);
    }
    void TearDown() override
    {
        // The filter goes first, while its project still exists. The current pointer is cleared
        // before the project is deleted, so it never points at freed memory.
        filter.reset();
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
    }
    cParameterGroup* Element(int i) const { return filter->elements->Element(i); }
    template <class P>
    P* Param(int element, int index) const
    {
        // The cast gives null when the index holds another type, and the tests use the result at
        // once, so P has to match the parameter at that index.
        return dynamic_cast<P*>(Element(element)->Parameter(index));
    }
    std::unique_ptr<cRenderLensFlare> Build(RGBABlock const& src) const
    {
        cRenderContext const context = Context(src.width, src.height);
        return filter->BuildRenderer(&src, context);
    }

    cMultiProject* mProject = nullptr;
    std::unique_ptr<cFSFLensFlare> filter;
};

TEST_F(LensFlareFilter, ANewFilterTakesTheProjectThirdsAndPassesTheImage)
{
    // One third of 720 x 576 is (240, 192) for the light, and two thirds are (480, 384) for the
    // lens.
    EXPECT_DOUBLE_EQ(filter->light->Value().x, 240.0);
    EXPECT_DOUBLE_EQ(filter->light->Value().y, 192.0);
    EXPECT_DOUBLE_EQ(filter->lens->Value().x, 480.0);
    EXPECT_DOUBLE_EQ(filter->lens->Value().y, 384.0);
    EXPECT_DOUBLE_EQ(filter->radius->Value(), 25.0);
    RGBABlock src(16, 8, false);
    for (int i = 0; i < 128; ++i)
        src.pixels[i] = Px(255, i, 2 * i, 255 - i);
    RGBABlock dst(16, 8, true);
    filter->Render(&src, &dst, Context(16, 8));
    EXPECT_EQ(std::vector<Pixel>(dst.pixels, dst.pixels + 128), std::vector<Pixel>(src.pixels, src.pixels + 128));
}

TEST_F(LensFlareFilter, ElementsAreNumberedAndResetRestartsThem)
{
    cLFArray* list = filter->elements;
    list->NewParameter(cLFArray::kGeneric);
    list->NewParameter(cLFArray::kStreaks);
    list->NewParameter(cLFArray::kImage);
    // 3 is not a known kind, so nothing is added and the count stays at three.
    list->NewParameter(3);
    ASSERT_EQ(list->ParameterCount(), 3);
    EXPECT_EQ(Element(0)->Name(), FilterText(44324) + cWString(L" 1"));
    EXPECT_EQ(Element(1)->Name(), FilterText(44325) + cWString(L" 2"));
    EXPECT_EQ(Element(2)->Name(), FilterText(44326) + cWString(L" 3"));
    EXPECT_EQ(Element(1)->ParameterCount(), 9);

    // Both values are moved off their defaults first, otherwise the checks after the reset would
    // prove nothing.
    filter->light->Value(cPathPoint2D{1, 1, 0});
    filter->radius->Value(300.0);
    filter->ResetAllValues();
    EXPECT_EQ(list->ParameterCount(), 0);
    EXPECT_DOUBLE_EQ(filter->light->Value().x, 240.0);
    EXPECT_DOUBLE_EQ(filter->radius->Value(), 25.0);
    // The number comes from a counter that the reset sets back, so this streak is called 1 and not
    // 4.
    list->NewParameter(cLFArray::kStreaks);
    EXPECT_EQ(Element(0)->Name(), FilterText(44325) + cWString(L" 1"));
}

TEST_F(LensFlareFilter, CopyingAStreakCopiesEveryParameter)
{
    cLFArray* list = filter->elements;
    list->NewParameter(cLFArray::kStreaks);
    list->NewParameter(cLFArray::kStreaks);
    Param<cParameterDouble>(0, 0)->Value(2.5);
    Param<cParameterDouble>(0, 1)->Value(-0.4);
    Param<cParameterGroupEnum>(0, 2)->Value(1);
    Param<cParameterAngle>(0, 4)->Value(33.0);
    Param<cParameterInteger>(0, 5)->Value(7);
    Param<cParameterDouble>(0, 6)->Value(0.2);
    Param<cParameterDouble>(0, 7)->Value(0.9);
    Param<cParameterInteger>(0, 8)->Value(99);
    // The target comes first and the source second. Both must be of the kind given, because
    // parameters are matched by index.
    list->CopyParameter(Element(1), Element(0), cLFArray::kStreaks);
    EXPECT_DOUBLE_EQ(Param<cParameterDouble>(1, 0)->Value(), 2.5);
    EXPECT_DOUBLE_EQ(Param<cParameterDouble>(1, 1)->Value(), -0.4);
    EXPECT_EQ(Param<cParameterGroupEnum>(1, 2)->Value(), 1);
    EXPECT_DOUBLE_EQ(Param<cParameterAngle>(1, 4)->Value(), 33.0);
    EXPECT_EQ(Param<cParameterInteger>(1, 5)->Value(), 7);
    EXPECT_DOUBLE_EQ(Param<cParameterDouble>(1, 6)->Value(), 0.2);
    EXPECT_DOUBLE_EQ(Param<cParameterDouble>(1, 7)->Value(), 0.9);
    EXPECT_EQ(Param<cParameterInteger>(1, 8)->Value(), 99);
}

TEST_F(LensFlareFilter, BuildingSizesShapesAndColours)
{
    filter->radius->Value(30.0);
    cLFArray* list = filter->elements;
    for (int i = 0; i < 3; ++i)
        list->NewParameter(cLFArray::kGeneric);
    // The element's size is a factor of the filter's radius: 0.25 * 30 = 7.5 and 3 * 30 = 90.
    Param<cParameterDouble>(0, 0)->Value(0.25);
    Param<cParameterDouble>(1, 0)->Value(3.0);
    // This choice decides where the blades come from. Element 0 keeps the default and follows the
    // lens, which is set to 6 below; 1 is round and reports 0; 2 uses the element's own number, 5
    // by default.
    Param<cParameterGroupEnum>(1, 4)->Value(1);
    Param<cParameterGroupEnum>(2, 4)->Value(2);
    filter->lensShape->Value(1);
    filter->lensBlades->Value(6);
    RGBABlock src(40, 40, true);
    auto renderer = Build(src);
    ASSERT_EQ(renderer->Count(), 3);
    EXPECT_DOUBLE_EQ(renderer->Flare(0)->Size(), 7.5);
    EXPECT_DOUBLE_EQ(renderer->Flare(1)->Size(), 90.0);
    EXPECT_EQ(renderer->Flare(0)->Blades(), 6);
    EXPECT_EQ(renderer->Flare(1)->Blades(), 0);
    EXPECT_EQ(renderer->Flare(2)->Blades(), 5);

    // A straight colour is premultiplied for the element.
    filter->ResetAllValues();
    filter->light->Value(cPathPoint2D{20, 20, 0});
    filter->lens->Value(cPathPoint2D{30, 20, 0});
    filter->radius->Value(4.0);
    // The list object survives the reset but its elements do not, so parameters are looked up
    // again instead of being kept.
    list->NewParameter(cLFArray::kGeneric);
    // Position 0 puts the element on the light, so the pixel at (20, 20) is its centre.
    Param<cParameterDouble>(0, 1)->Value(0.0);
    Param<cParameterProfile>(0, 3)->Value(cProfile(11));
    auto* colour = dynamic_cast<cParameterColorAlpha*>(
        dynamic_cast<cParameterGroup*>(Param<cParameterGroupEnum>(0, 2)->CurrentParameter())->Parameter(0));
    // Red 255 at alpha 64 becomes 255 * 64 / 255 = 64.
    colour->Value(Px(64, 255, 0, 0));
    RGBABlock dst(40, 40, true);
    Build(src)->Render(&dst, nField::kFrame);
    EXPECT_EQ(dst.pixels[20 * 40 + 20], Px(64, 64, 0, 0));
}

TEST_F(LensFlareFilter, ObscurationTintsEveryElement)
{
    filter->elements->NewParameter(cLFArray::kGeneric);
    filter->elements->NewParameter(cLFArray::kStreaks);
    filter->obscuration->Value(true);
    filter->obscurationMode->Value(cRenderLensFlare::kRevealTint);
    filter->light->Value(cPathPoint2D{10, 10, 0});
    filter->intensity->Value(2.0);
    RGBABlock layer(20, 20, false);
    layer.Fill(Px(255, 40, 80, 120));
    // The layer comes through the image source's resampling: within a step.
    auto renderer = Build(layer);
    Pixel const tint = renderer->Colour();
    EXPECT_NEAR(nPixel::Alpha(tint), 255, 1);
    EXPECT_NEAR(nPixel::Red(tint), 40, 1);
    EXPECT_NEAR(nPixel::Green(tint), 80, 1);
    EXPECT_NEAR(nPixel::Blue(tint), 120, 1);
    // One step of alpha is 1 / 255, about 0.004, and the intensity of 2 doubles it to 0.008, so
    // 0.01 allows for a single step.
    EXPECT_NEAR(renderer->Intensity(), 2.0, 0.01);
    EXPECT_EQ(renderer->Count(), 2);
    // With obscuration off the layer is not sampled, although the mode still asks for a tint.
    filter->obscuration->Value(false);
    EXPECT_EQ(Build(layer)->Colour(), kWhite);
}

TEST_F(LensFlareFilter, InterlacedFieldsUseTheirOwnTimes)
{
    filter->light->Value(cPathPoint2D{4, 4, 0});
    filter->lens->Value(cPathPoint2D{5, 4, 0});
    filter->radius->Value(40.0);
    filter->elements->NewParameter(cLFArray::kGeneric);
    Param<cParameterProfile>(0, 3)->Value(cProfile(11));
    auto* size = Param<cParameterDouble>(0, 0);
    // The first value is keyed by hand at frame 0. The value set at frame 1 then becomes a second
    // key, so the size goes from 0.01 * 40 = 0.4 to 40 pixels within a frame.
    MoveTo(filter.get(), 0);
    size->Value(0.01);
    size->KeysStateKButton();
    MoveTo(filter.get(), 1);
    size->Value(1.0);
    // Back to frame 0 after the keys were set, since the two fields are timed from here.
    filter->RenderTime(0);
    RGBABlock src(8, 8, true);
    RGBABlock dst(8, 8, true);
    cRenderContext const context(8, 8, 25.0, 1.0, nField::kUpperFirst, 0, 0, 0, 1.0, false);
    filter->Render(&src, &dst, context);
    // Even rows first, at frame 0 (a tiny element); odd rows at 0.5 (large).
    EXPECT_EQ(dst.pixels[0 * 8 + 0], 0u);
    EXPECT_NE(dst.pixels[1 * 8 + 0], 0u);
    EXPECT_EQ(dst.pixels[2 * 8 + 1], 0u);
    EXPECT_NE(dst.pixels[3 * 8 + 1], 0u);
}

// ---- handles

TEST_F(LensFlareFilter, HandlesFollowTheElements)
{
    std::unique_ptr<cMetaContext> context(filter->InstallMeta());
    auto* hud = dynamic_cast<cMetaHudContext*>(context.get());
    context->MetaStart();
    // Without elements there are three handles. Building again while they exist must not add them
    // twice.
    ASSERT_EQ(hud->ObjectCount(), 3);
    filter->BuildAllMeta(hud);
    EXPECT_EQ(hud->ObjectCount(), 3);
    EXPECT_TRUE(hud->Object(0)->GlobalDrag());

    // The white line from the light to the lens point.
    cRecordingHud drawn;
    ToolContext tool;
    // The hud only borrows the tool context, which is a local of this test. It has to be set
    // before MetaDraw, which draws through it.
    tool.Hud = &drawn;
    hud->DrawingContext(&tool);
    filter->MetaDraw(hud);
    ASSERT_EQ(drawn.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(drawn.lines[0].from.x, 240.0);
    EXPECT_DOUBLE_EQ(drawn.lines[0].to.y, 384.0);
    EXPECT_EQ(drawn.lines[0].colour, kWhite);

    cLFArray* list = filter->elements;
    list->NewParameter(cLFArray::kGeneric);
    list->NewParameter(cLFArray::kStreaks);
    list->NewParameter(cLFArray::kGeneric);
    // Each new element appends one handle, so object 3 + i belongs to element i.
    ASSERT_EQ(hud->ObjectCount(), 6);
    EXPECT_NE(dynamic_cast<cMetaOffsetHandleOnLine*>(hud->Object(4)), nullptr);
    list->Value(0);
    filter->SelectCB(hud->Object(4));
    EXPECT_EQ(list->Value(), 1);
    // Object 0 belongs to no element, so the selection stays where it was.
    filter->SelectCB(hud->Object(0));
    EXPECT_EQ(list->Value(), 1);

    // Removes element 1 along with its handle. Object 4 now stands for the former third element,
    // which has moved to index 1 but keeps the number 3 in its name.
    list->DeleteCurrentParameter();
    ASSERT_EQ(hud->ObjectCount(), 5);
    filter->SelectCB(hud->Object(4));
    EXPECT_EQ(list->Value(), 1);
    EXPECT_EQ(list->Element(1)->Name(), FilterText(44324) + cWString(L" 3"));

    // Has to empty both the hud and the filter's own list, or the next build would take the old
    // handles for existing ones. After it there are 3 + 2 = 5.
    filter->DeleteMeta(hud);
    EXPECT_EQ(hud->ObjectCount(), 0);
    EXPECT_EQ(filter->Handles().Count(), 0);
    filter->BuildAllMeta(hud);
    EXPECT_EQ(hud->ObjectCount(), 5);
    // The tool and the recording hud are destroyed before the context, so the pointer to them is
    // dropped first.
    hud->DrawingContext(nullptr);
    context->MetaStop();
}

} // namespace nLensFlareTest
