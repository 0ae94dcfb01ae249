// Toon shading: the walk to the edge, the strength it gives, the mix over the
// image; and the fan that edits its direction, size and cone on the canvas.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "core/cpuinfo.h"
#include "core/profile.h"
#include "core/random.h"
#include "filterstack/filters/effects/toonshading.h"
#include "filterstack/filters/effects/toonshadingengine.h"
#include "filterstack/meta/filterstackmetaanglesize.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace nFilterStack;

namespace nToonshadingTest {

// Make takes alpha first, then red, green and blue, so this is opaque blue.
Pixel const kOpaque = nPixel::Make(255, 0, 0, 255);

// A 16 x 3 block opaque in columns 0 .. 9 of every row, clear beyond.
std::unique_ptr<RGBABlock> Strip()
{
    auto b = std::make_unique<RGBABlock>(16, 3, true);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x)
            b->pixels[y * 16 + x] = kOpaque;
    return b;
}

// Renders the whole image and hands back one pixel. The default colour is opaque black, so with
// shadeOnly the alpha of the result is the strength times 255. With this profile the strength is
// the amount times the walked distance over the size: strongest far from an edge, weakest beside
// it.
Pixel Shade(RGBABlock const& src, int x, int y, double size, double angleDegrees, double amount, bool shadeOnly,
            bool borderIsEdge = true, Pixel colour = nPixel::Make(255, 0, 0, 0), double spread = 0)
{
    RGBABlock dst(src.width, src.height, true);
    cProfile const falling(1);
    RenderToonShading(&src, &dst, 1.0, angleDegrees * M_PI / 180, colour, size, falling, amount, spread * M_PI / 180,
                      16, borderIsEdge, shadeOnly, nField::kFrame);
    return dst.pixels[y * src.width + x];
}

TEST(ToonShading, StrengthFollowsTheDistanceToTheEdge)
{
    auto const strip = Strip();
    // Third case worked through: from 7.5 the samples fall at 8.5, 9.5 and 10.5, the last in clear
    // column 10, so the distance is 3 of 4 and 0.75 * 255 = 191.25 is cut to 191. From column 5
    // the last sample is at 8.5, no edge is met and the full size counts.
    struct {
        char const* name;
        int x;
        double size, amount;
        bool borderIsEdge;
        unsigned alpha;
    } const cases[] = {
        {"size 1 gives the full amount", 3, 1, 0.6, true, 153},
        {"edge a whole size away", 5, 4, 1, true, 255},
        {"edge three steps away", 7, 4, 1, true, 191},
        {"edge next to it", 9, 4, 1, true, 63},
        {"amount 150 saturates", 7, 4, 1.5, true, 255},
        {"uncovered pixels", 12, 4, 1, true, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(nPixel::Alpha(Shade(*strip, c.x, 1, c.size, 0, c.amount, true, c.borderIsEdge)), c.alpha)
            << c.name;

    // Walking left from column 1 leaves the image at the third step.
    EXPECT_EQ(nPixel::Alpha(Shade(*strip, 1, 1, 4, 180, 1, true, true)), 191u) << "border is an edge";
    // The samples fall at 0.5, -0.5 and -1.5. The one at -0.5 still reads column 0, so the walk
    // leaves at distance 3; when the border is no edge the whole size of 4 is taken instead.
    EXPECT_EQ(nPixel::Alpha(Shade(*strip, 1, 1, 4, 180, 1, true, false)), 255u) << "border is not an edge";
    // Every walk of a cone from deep inside a shape runs its whole size.
    RGBABlock wide(40, 40, false);
    for (int i = 0; i < 40 * 40; ++i)
        wide.pixels[i] = kOpaque;
    EXPECT_EQ(nPixel::Alpha(Shade(wide, 20, 20, 6, 30, 1, true, false, nPixel::Make(255, 0, 0, 0), 90)), 255u);
}

TEST(ToonShading, MixKeepsCoverageAndSizeZeroCopies)
{
    RGBABlock src(12, 12, false);
    for (int i = 0; i < 144; ++i)
        src.pixels[i] = kOpaque;
    // Channels are stored multiplied by alpha, so full red at this coverage must come out as red
    // 128, not 255.
    src.pixels[5 * 12 + 5] = nPixel::Make(128, 0, 0, 128);
    Pixel const red = nPixel::Make(255, 255, 0, 0);
    EXPECT_EQ(Shade(src, 2, 2, 1, 0, 1, false, false, red), red) << "full strength covers with the shade";
    Pixel const half = Shade(src, 5, 5, 1, 0, 1, false, false, red);
    EXPECT_EQ(nPixel::Alpha(half), 128u) << "coverage kept";
    EXPECT_EQ(nPixel::Red(half), 128u);
    EXPECT_EQ(Shade(src, 2, 2, 0, 0, 1, true, false, red), kOpaque) << "size 0 copies, even shade only";
}

TEST(ToonShading, FilterPassesItsValues)
{
    auto const strip = Strip();
    cFSFToonShading toon(nullptr);
    // At size 1 the walk takes no sample, so the result rests on the filter's own colour and
    // amount: 153 is 0.6 * 255, and the zero channels are black.
    toon.size->Value(1);
    toon.shadeOnly->Value(true);
    RGBABlock dst(16, 3, true);
    toon.Render(strip.get(), &dst, nStackTest::Context(16, 3));
    EXPECT_EQ(dst.pixels[16 + 4], nPixel::Make(153, 0, 0, 0));
    EXPECT_EQ(dst.pixels[16 + 12], 0u);

    cRenderContext damaged(16, 3, 25.0, -1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    toon.Render(strip.get(), &dst, damaged);
    EXPECT_EQ(dst.pixels[16 + 4], nPixel::Make(153, 0, 0, 0)) << "a negative aspect reads as 1";

    toon.size->Value(0);
    toon.Render(strip.get(), &dst, nStackTest::Context(16, 3));
    EXPECT_EQ(dst.pixels[16 + 4], kOpaque);

    toon.size->Value(20);
    toon.samples->Value(3);
    toon.ResetAllValues();
    EXPECT_DOUBLE_EQ(toon.size->Value(), 50.0);
    EXPECT_EQ(toon.samples->Value(), 16);
    EXPECT_DOUBLE_EQ(toon.centre->Value().x, 360.0);
}

// The engine done plainly: each band of rows as the runner splits them for a
// processor count, with its own generator seeded with its first and last row,
// every walk testing every sample against the image's bounds.
struct cPlainToon {
    RGBABlock const* src;
    double aspect, angle, size, spread;
    int samples;
    bool borderIsEdge, shadeOnly;
    Pixel colour;
    nField::eFieldPosition field;
    // Indexed by nearness, not distance: entry 0 is for a distance of m, entry 4096 for a distance
    // of 0. The caller fills this table before Render, and also the directions when spread is
    // above 0.
    float strength[4097];
    std::vector<std::pair<double, double>> directions;

    // Returns the distance to the first sample that is nearly clear or off the image, or the whole
    // size when none is met. Only samples 1 to m - 1 are tested; the m-th would lie at the full
    // size anyway.
    double Walk(double px, double py, std::pair<double, double> step, int m) const
    {
        if (m <= 1)
            return size;
        double qx = px, qy = py;
        unsigned previous = 255;
        for (int j = 1; j < m; ++j) {
            qx += step.first;
            qy += step.second;
            // The step's y part was divided by the aspect; multiplying here undoes that, so j
            // steps measure j * size / m in any direction.
            double const d = std::hypot(px - qx, (py - qy) * aspect);
            // The lower bound is -1 because the conversion to long cuts toward zero: a sample at
            // -0.5 reads row or column 0.
            if (!(qx > -1 && qx < src->width && qy > -1 && qy < src->height))
                return borderIsEdge ? d : size;
            unsigned const a = nPixel::Alpha(src->pixels[long(qy) * src->width + long(qx)]);
            // The last covered sample shortens the distance by what it lacks in coverage: alpha
            // 128 before a stop at distance 3 gives 3 - (1 - 128 / 255), about 2.5. As previous
            // starts at 255, a stop at the first sample takes nothing off, whatever the starting
            // pixel's coverage.
            if (a <= 10)
                return d - (1.0 - previous / 255.0);
            previous = a;
        }
        return size;
    }

    // Divides a product of two bytes by 255 with rounding: 128 * 255 = 32640 gives 128.
    static unsigned Div(unsigned v) { return ((v + 128) + ((v + 128) >> 8)) >> 8; }

    // Takes t in 0 .. 1 and a source pixel with multiplied channels. Shade only uses the source's
    // coverage and ignores the alpha of the colour; otherwise the colour is laid over the source
    // and the result is brought back to the source's coverage.
    Pixel Mix(float t, Pixel s) const
    {
        unsigned const as = nPixel::Alpha(s);
        unsigned const c[4] = {nPixel::Alpha(colour), nPixel::Red(colour), nPixel::Green(colour), nPixel::Blue(colour)};
        if (shadeOnly) {
            auto const a = unsigned(t * float(as));
            if (a == 0)
                return 0;
            return a >= 255 ? nPixel::Make(255, c[1], c[2], c[3]) : nPixel::Make(a, Div(a * c[1]), Div(a * c[2]), Div(a * c[3]));
        }
        // Scaling to 256, not 255, lets t = 1 pass the colour unchanged through the shift by 8.
        auto const T = unsigned(t * 256.0f);
        unsigned const in[4] = {as, nPixel::Red(s), nPixel::Green(s), nPixel::Blue(s)};
        unsigned o[4];
        for (int k = 0; k < 4; ++k)
            o[k] = ((c[k] * T) >> 8) + Div((255 - ((c[0] * T) >> 8)) * in[k]);
        if (o[0] == 0)
            return 0;
        for (int k = 1; k < 4; ++k) {
            // Dividing by the combined alpha gives plain channels before the source's coverage
            // goes back on; the cap keeps a channel larger than that alpha within a byte.
            if (o[0] < 255)
                o[k] = std::min(255u, o[k] * 255 / o[0]);
            if (as < 255)
                o[k] = Div(as * o[k]);
        }
        return nPixel::Make(as, o[1], o[2], o[3]);
    }

    // Needs a size above 0, as the step is divided by m. Pixels must be visited row by row within
    // a band, because the cones of a band share one generator and their results depend on the
    // order of the draws.
    void Render(RGBABlock& dst, int processors) const
    {
        int const h = src->height, w = src->width;
        int const m = int(std::ceil(size));
        // The y part is negated because rows grow downwards while angles turn upwards.
        std::pair<double, double> const straight{size * std::cos(angle) / m, -(size * std::sin(angle) / m) / aspect};
        int const bands = std::min(h, processors);
        for (int k = 0; k < bands; ++k) {
            // For 37 rows and 4 processors the bands are 0 .. 8, 9 .. 17, 18 .. 26 and 27 .. 36:
            // no gap and no overlap.
            int const first = k * h / bands, last = (k + 1) * h / bands - 1;
            RNG::MLCG generator(first, last);
            RNG::Uniform uniform(&generator, 0, 256);
            for (int y = first; y <= last; ++y) {
                if ((field == nField::kOddField && !(y & 1)) || (field == nField::kEvenField && (y & 1)))
                    continue;
                for (int x = 0; x < w; ++x) {
                    Pixel const s = src->pixels[y * w + x];
                    Pixel& out = dst.pixels[y * w + x];
                    // Clear pixels are set to 0 but take no random numbers, and neither do rows
                    // the field skips. Drawing for them would shift the sequence for later pixels
                    // of the band.
                    if (nPixel::Alpha(s) == 0) {
                        out = 0;
                        continue;
                    }
                    double d = 0;
                    if (spread > 0) {
                        for (int j = 0; j < samples; ++j) {
                            // Each sample picks at random within its own slice of 256 directions,
                            // sample 3 within 768 .. 1023, which spreads the walks over the cone.
                            // The min keeps the last slice inside the table should a draw come out
                            // at 256.
                            int const index = std::min(j * 256 + int(uniform()), int(directions.size()) - 1);
                            d += Walk(x + 0.5, y + 0.5, directions[std::size_t(index)], m);
                        }
                        d /= samples;
                    } else {
                        d = Walk(x + 0.5, y + 0.5, straight, m);
                    }
                    // The divisor is m, not size: size 9.5 has m = 10, so even a full walk lands
                    // on entry 204, not 0.
                    out = Mix(strength[int(std::clamp((1.0 - d / m) * 4096.0, 0.0, 4096.0))], s);
                }
            }
        }
    }
};

// Blobs of mixed coverage (some at 1 .. 10, which stop walks) over a clear
// ground, touching the borders.
RGBABlock ToonBlobs(int w, int h, unsigned seed)
{
    RGBABlock b(w, h, true);
    std::mt19937 rng(seed);
    for (int n = 0; n < 6; ++n) {
        int const cx = int(rng() % unsigned(w)), cy = int(rng() % unsigned(h)), r = 3 + int(rng() % 9);
        for (int y = std::max(0, cy - r); y < std::min(h, cy + r); ++y)
            for (int x = std::max(0, cx - r); x < std::min(w, cx + r); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) {
                    // Channels are drawn no higher than the alpha, so they stay valid as
                    // multiplied values.
                    unsigned const a = rng() % 7 == 0 ? 1 + rng() % 10 : 60 + rng() % 196;
                    b.pixels[y * w + x] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
                }
    }
    return b;
}

TEST(ToonShading, MatchesThePlainBandRenderForEveryProcessorCount)
{
    struct {
        char const* name;
        double aspect, angleDegrees, size, spreadDegrees;
        int samples;
        bool borderIsEdge, shadeOnly;
        nField::eFieldPosition field;
    } const cases[] = {
        {"cone", 1.0, -45, 9.5, 30, 16, true, false, nField::kFrame},
        {"wide cone, shade only, border not an edge", 1.2, 100, 14, 300, 5, false, true, nField::kFrame},
        {"odd rows, tall pixels", 0.8, 200, 6.25, 45, 3, true, false, nField::kOddField},
        {"even rows", 1.0, 10, 30, 90, 2, true, true, nField::kEvenField},
        {"straight walk", 1.0, -120, 7, 0, 16, true, false, nField::kFrame},
        {"size below one", 1.0, 0, 0.5, 30, 4, true, false, nField::kFrame},
    };
    cProfile const falling(1);
    Pixel const colour = nPixel::Make(200, 40, 150, 90);
    for (auto const& c : cases) {
        RGBABlock const src = ToonBlobs(53, 37, 11);
        cPlainToon plain{&src, c.aspect, c.angleDegrees * M_PI / 180, c.size, c.spreadDegrees * M_PI / 180, c.samples,
                         c.borderIsEdge, c.shadeOnly, colour, c.field, {}, {}};
        float curve[4097];
        falling.BuildLUT(curve, 4096.0);
        // The profile is turned round because strength is indexed by nearness; 0.9 must equal the
        // amount passed to the engine below.
        for (int i = 0; i <= 4096; ++i)
            plain.strength[i] = float(std::clamp(double(curve[4096 - i]) * 0.9, 0.0, 1.0));
        int const m = int(std::ceil(c.size)), n = c.samples * 256;
        for (int i = 0; i < n; ++i) {
            // For the first case the table runs from -60 degrees to just short of -30 in 4096
            // entries. Pixels are compared exactly, so a sum done in another order could round a
            // sample into the neighbouring pixel.
            double const phi = i * plain.spread / n + (plain.angle - plain.spread / 2);
            plain.directions.push_back({std::cos(phi) * c.size / m, (-std::sin(phi) * c.size / m) / c.aspect});
        }
        for (int processors : {1, 2, 3, 4, 7}) {
            // The count sets the bands and with them the seeds, so cones differ from count to
            // count and the plain render is repeated for each. The setting is static, hence the
            // return to 0 after both renders.
            nOS::nCPUInfo::SetFakeProcessorCount(processors);
            RGBABlock expected(src.width, src.height, true), got(src.width, src.height, true);
            // Both images start from the same pattern: rows the field leaves out must keep it, and
            // clear source pixels must replace it with 0.
            for (int i = 0; i < src.width * src.height; ++i)
                expected.pixels[i] = got.pixels[i] = 0x01020304u;
            plain.Render(expected, processors);
            RenderToonShading(&src, &got, c.aspect, plain.angle, colour, c.size, falling, 0.9, plain.spread, c.samples,
                              c.borderIsEdge, c.shadeOnly, c.field);
            nOS::nCPUInfo::SetFakeProcessorCount(0);
            int differ = 0;
            for (int i = 0; i < src.width * src.height; ++i)
                differ += expected.pixels[i] != got.pixels[i];
            EXPECT_EQ(differ, 0) << c.name << ", " << processors << " processors";
        }
    }
}

// Puts a fan over the parameters of a real filter and records what it draws, so a test can find a
// knob, drag it and read the outcome from the parameters.
class AngleSize : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &overlay;
        context.DrawingContext(&tool);
        toon.centre->Value(cPathPoint2D{100, 100, 0});
        toon.angle->Value(-45);
        toon.size->Value(50);
        toon.spread->Value(30);
        fan = new cFilterStackMetaAngleSize(toon.centre, toon.size, toon.angle, toon.spread);
        context.AddObject(fan);
    }
    void Drag(int knob, double x, double y)
    {
        // Picking at the drawn place also checks that drawing and picking agree. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        fan->Pick(Knob(knob));
        ASSERT_EQ(fan->Picked(), knob);
        cPointDevice d = MetaPointer(x, y);
        fan->Drag(&d);
    }
    // Where the fan draws a knob (main, first spread, second spread).
    cPoint2D Knob(int i)
    {
        overlay.Clear();
        fan->Draw(&context);
        int const order[3] = {1, 0, 2};
        return overlay.handles[size_t(order[i])].at;
    }
    // Declared before context, which takes its address, so it is built earlier and destroyed
    // later.
    cFSFToonShading toon{nullptr};
    cMetaHudContext context{&toon};
    cRecordingHud overlay;
    ToolContext tool;
    cFilterStackMetaAngleSize* fan = nullptr;
};

TEST_F(AngleSize, MainKnobSetsAngleAndSize)
{
    // Straight left is both 180 and -180; from -45 the nearer of the two is -180.
    Drag(0, 60, 100);
    EXPECT_DOUBLE_EQ(toon.angle->Value(), -180.0);
    EXPECT_DOUBLE_EQ(toon.size->Value(), 40.0);
    // Around past the right-hand axis the angle keeps its turns.
    toon.angle->Value(350);
    // 0.2 radians is 11.46 degrees, set as whole degrees; from 350 the nearest turn gives 360 + 11
    // = 371.
    Drag(0, 100 + 30 * std::cos(0.2), 100 - 30 * std::sin(0.2));
    EXPECT_DOUBLE_EQ(toon.angle->Value(), 371.0);
    double const before = toon.angle->Value();
    cPointDevice d = MetaPointer(100, 100);
    fan->Drag(&d);
    EXPECT_DOUBLE_EQ(toon.angle->Value(), before) << "the pointer on the centre changes nothing";
}

TEST_F(AngleSize, SpreadKnobsOpenTheConeSymmetrically)
{
    toon.angle->Value(0);
    // Rows grow downwards, so this point lies 30 degrees below the axis. The spread is twice the
    // angle between pointer and axis; the radius of 80 plays no part.
    Drag(1, 100 + 80 * std::cos(M_PI / 6), 100 + 80 * std::sin(M_PI / 6));
    EXPECT_DOUBLE_EQ(toon.spread->Value(), 60.0);
    Drag(2, 100 + 80 * std::cos(M_PI / 4), 100 - 80 * std::sin(M_PI / 4));
    EXPECT_DOUBLE_EQ(toon.spread->Value(), 90.0);
    toon.size->Value(100);
    toon.spread->Value(0);
    fan->Pick(Knob(2));
    EXPECT_EQ(fan->Picked(), 1) << "coinciding spread knobs: the first wins";
}

TEST_F(AngleSize, DrawsAFanOfBoundedSegments)
{
    toon.size->Value(0);
    overlay.Clear();
    fan->Draw(&context);
    EXPECT_EQ(overlay.segments.size(), 2u) << "size 0: spokes only";
    ASSERT_EQ(overlay.handles.size(), 3u);
    EXPECT_NEAR(overlay.handles[1].at.x, 100, 1e-9) << "the main knob on the centre";
    // Even at size 0 the spread knobs keep a radius of about 50, apart from the main knob.
    EXPECT_NEAR(std::hypot(overlay.handles[0].at.x - 100, overlay.handles[0].at.y - 100), 0.6666 * 75, 1e-6);

    toon.size->Value(100);
    // At 1e18 neighbouring doubles are 128 apart, so adding a few degrees changes nothing and a
    // loop stepping the angle along the arc would not end. The limits allow 21 to 41 arc pieces
    // besides the two spokes.
    toon.angle->Value(1e18);
    toon.spread->Value(360);
    overlay.Clear();
    fan->Draw(&context);
    EXPECT_LE(overlay.segments.size(), 2u + 41u);
    EXPECT_GE(overlay.segments.size(), 2u + 21u);
}

// Two displays of one project: every drawing reaches both, conversions are those of the first (the
// display the pointer last touched).
class cTwoDisplays : public cHudContext {
public:
    cRecordingHud contact, other;

    void Clear() override { Both([](cHudContext& h) { h.Clear(); }); }
    void DrawGrid(cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawDrawingDisk(Pixel) override {}
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel c) override
    {
        Both([&](cHudContext& h) { h.DrawLine(a, b, c); });
    }
    void DrawSpline(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawPolyLine(cArray<cPoint2D> const&, bool, Pixel) override {}
    void DrawHandle(cPoint2D const& at, eHandle k, Pixel c, bool f) override
    {
        Both([&](cHudContext& h) { h.DrawHandle(at, k, c, f); });
    }
    void DrawHandle(cPoint2D const& at, cPoint2D const& o, eHandle k, Pixel c, bool f) override
    {
        Both([&](cHudContext& h) { h.DrawHandle(at, o, k, c, f); });
    }
    void DrawText(cPoint2D const&, cWString const&, int, Pixel, bool) override {}
    void DrawEllipse(cPoint2D const&, double, double, double, Pixel, bool) override {}
    void DrawDisplaySegment(cPoint2D const& at, cPoint2D const& a, cPoint2D const& b, Pixel c) override
    {
        Both([&](cHudContext& h) { h.DrawDisplaySegment(at, a, b, c); });
    }
    void DrawImage(RGBABlock const*, cPoint2D const&, cPoint2D const&, cPoint2D const&, cPoint2D const&,
                   double) override
    {
    }
    // A fan that placed its knobs through these conversions would be right on contact and wrong on
    // a display with another zoom or rotation, which the test below would show.
    cPoint2D ToHud(cPoint2D const& p) override { return contact.ToHud(p); }
    cPoint2D ToProject(cPoint2D const& p) override { return contact.ToProject(p); }
    cPoint2D HudRotation(cPoint2D const& v) override { return contact.HudRotation(v); }
    cPoint2D HudInverseRotation(cPoint2D const& v) override { return contact.HudInverseRotation(v); }
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override { return contact.Pick(a, b); }

private:
    template <class F>
    void Both(F&& draw)
    {
        draw(contact);
        draw(other);
    }
};

TEST(ToonShadingCanvas, EveryDisplayDrawsTheKnobsOnItsOwnFan)
{
    cFSFToonShading toon(nullptr);
    toon.centre->Value(cPathPoint2D{40, 30, 0});
    toon.angle->Value(20);
    toon.size->Value(60);
    toon.spread->Value(50);
    cTwoDisplays displays;
    displays.other.zoom = 2;
    displays.other.rotation = 30;
    ToolContext tool;
    tool.Hud = &displays;
    cMetaHudContext context(&toon);
    context.DrawingContext(&tool);
    auto* fan = new cFilterStackMetaAngleSize(toon.centre, toon.size, toon.angle, toon.spread);
    context.AddObject(fan);
    fan->Draw(&context);

    cRecordingHud& hud = displays.other;
    ASSERT_EQ(hud.handles.size(), 3u);
    ASSERT_GE(hud.segments.size(), 3u);
    cPoint2D const c = hud.ToHud(cPoint2D(40, 30));
    auto from = [&](cPoint2D const& p) { return cPoint2D(p.x - c.x, p.y - c.y); };
    // The spread knobs on their spokes, two thirds of 1 / 1.1 of the way out.
    for (int spoke = 0; spoke < 2; ++spoke) {
        SCOPED_TRACE(spoke);
        // Segment ends are offsets from the centre before rotation, so they are turned as this
        // display turns them. Handles 0 and 2 are the spread knobs of spokes 0 and 1; a cross
        // product near zero puts knob and spoke on one line.
        cPoint2D const end = hud.HudRotation(hud.segments[size_t(spoke)].to);
        cPoint2D const knob = from(hud.handles[size_t(spoke) * 2].overlay);
        EXPECT_NEAR(knob.x * end.y - knob.y * end.x, 0, 1e-6 * std::hypot(end.x, end.y));
        EXPECT_NEAR(std::hypot(knob.x, knob.y), 0.6666 / 1.1 * std::hypot(end.x, end.y), 1e-6);
    }
    // The main knob on the arc, in the fan's direction.
    cPoint2D const arc = hud.HudRotation(hud.segments[2].from);
    cPoint2D const main = from(hud.handles[1].overlay);
    cPoint2D const toward = hud.HudRotation(cPoint2D(std::cos(20 * M_PI / 180), -std::sin(20 * M_PI / 180)));
    EXPECT_NEAR(std::hypot(main.x, main.y), std::hypot(arc.x, arc.y), 1e-6);
    EXPECT_NEAR(main.x * toward.y - main.y * toward.x, 0, 1e-6);
}

TEST(ToonShadingCanvas, CentreHandleAndFan)
{
    cFSFToonShading toon(nullptr);
    // The test owns the installed context, while hud and handle only point into it. Declared after
    // toon, it is destroyed first.
    std::unique_ptr<cMetaContext> meta(toon.InstallMeta());
    auto* hud = dynamic_cast<cMetaHudContext*>(meta.get());
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->ObjectCount(), 2);
    auto* handle = dynamic_cast<cMetaHandle*>(hud->Object(0));
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->GlobalDrag());
    EXPECT_EQ(hud->Object(1), toon.fan);
}

} // namespace
