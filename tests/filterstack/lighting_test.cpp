// The lighting engine on small images, the Lighting filter's light list and
// its canvas handles.
#include "blend/rowisa.h"
#include "core/profile.h"
#include "filterstack/filters/light/lightarray.h"
#include "filterstack/filters/light/lighting.h"
#include "filterstack/filters/light/lightingfilter.h"
#include "filterstack/filters/light/litrow.h"
#include "filterstack/filters/light/renderlighting.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaline.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metaradius.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "project/multiproject.h"
#include "raster/colourspace.h"
#include "stackfixture.h"

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace nStackTest;
using nFilterStack::nFSFLightingLOCAL::cLArray;

namespace nLightingTest {

// Arguments run alpha first, then red, green, blue. With an alpha below 255 the colours are meant
// as premultiplied, which is the form LitByHand expects of its input.
Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

// Opaque, so premultiplied and plain colour are the same and an expected value can be worked out
// as source times intensity.
Pixel Grey(unsigned v)
{
    return Px(255, v, v, v);
}

std::vector<cLighting> One(cLighting const& light)
{
    return std::vector<cLighting>{light};
}

// Lights src over a black base into dst.
void Light(RGBABlock const& src, RGBABlock& dst, std::vector<cLighting> const& lights,
           nField::eFieldPosition field = nField::kFrame)
{
    // The context has to match the source's size, and the cleared block of the same size is what
    // makes the base black.
    cRenderContext const context = Context(src.width, src.height);
    RGBABlock const base(src.width, src.height, true);
    // Index -1 with mode 1 takes in the whole light list; SelectionByIdentifier pins down the
    // other combinations.
    cRenderLighting(&base, &src, &dst, -1, 1, lights, context, field);
}

// The light stands 20 above pixel (4, 4) and its cone reaches 30 degrees from the axis. A pixel's
// share falls linearly with its angle: at (10, 4) the angle is atan(6 / 20) = 16.7 degrees,
// leaving 1 - 16.7 / 30 = 0.443 of the intensity, and 0.443 * 150 = 66.5 is stored as 66.
TEST(LightingEngine, DownwardSpotFollowsItsFalloffAcrossTheCone)
{
    RGBABlock src(20, 9, false);
    src.Fill(Grey(100));
    RGBABlock dst(20, 9, true);
    cProfile const line{cWString(L"Falloff")};
    Light(src, dst, One(cLighting(0, cLighting::eSpotDown, line, cPoint3D(4, 4, 20), 30.0f, 150.0f, Grey(255))));
    // Pixel (16, 4) lies at atan(12 / 20) = 31 degrees, just outside the cone, while (14, 4) at
    // 26.6 degrees still gets 17. Pixel (4, 0) checks the vertical direction: 11.3 degrees leave
    // 0.623 * 150 = 93.
    struct {
        int x, y;
        unsigned value;
    } const cases[] = {{4, 4, 150}, {10, 4, 66}, {14, 4, 17}, {16, 4, 0}, {4, 0, 93}};
    for (auto const& c : cases) {
        // Packs the position into one number for the failure message: pixel (10, 4) shows as 1004.
        SCOPED_TRACE(c.x * 100 + c.y);
        EXPECT_EQ(dst.pixels[c.y * 20 + c.x], Grey(c.value));
    }
}

TEST(LightingEngine, AmbientLightScalesAndFiltersColours)
{
    // Intensity is a percentage, so 300 turns 60 into 180, and 200 turns a red of 100 into 200
    // while a green of 200 would become 400 and stops at 255. A yellow light removes blue
    // completely. A negative intensity ends at 0 instead of wrapping round. With white at 100
    // percent a translucent pixel must survive the way through unmultiplied colour and back
    // without changing.
    struct {
        float intensity;
        Pixel colour;
        Pixel in;
        Pixel out;
    } const cases[] = {
        {300.0f, Grey(255), Grey(60), Grey(180)},
        {100.0f, Px(255, 255, 255, 0), Px(255, 10, 20, 30), Px(255, 10, 20, 0)},
        {100.0f, Grey(255), Px(255, 1, 128, 254), Px(255, 1, 128, 254)},
        {200.0f, Grey(255), Px(255, 100, 200, 0), Px(255, 200, 255, 0)},
        {-100.0f, Grey(255), Grey(200), Grey(0)},
        {100.0f, Grey(255), Px(0, 0, 0, 0), Px(0, 0, 0, 0)},
        {100.0f, Grey(255), Px(128, 64, 32, 0), Px(128, 64, 32, 0)},
    };
    for (auto const& c : cases) {
        RGBABlock src(1, 1, false);
        src.pixels[0] = c.in;
        RGBABlock dst(1, 1, true);
        Light(src, dst, One(cLighting(0, cLighting::eAmbient, c.intensity, c.colour)));
        EXPECT_EQ(dst.pixels[0], c.out) << c.intensity << " " << std::hex << c.in;
    }
}

TEST(LightingEngine, LightsAddUpAndNoLightLeavesBlackWithTheAlpha)
{
    // One opaque and one translucent pixel: with an empty light list both lose their colour but
    // keep their own alpha.
    RGBABlock src(2, 1, false);
    src.pixels[0] = Grey(200);
    src.pixels[1] = Px(128, 40, 40, 40);
    RGBABlock dst(2, 1, true);
    Light(src, dst, {});
    EXPECT_EQ(dst.pixels[0], Px(255, 0, 0, 0));
    EXPECT_EQ(dst.pixels[1], Px(128, 0, 0, 0));
    src.pixels[0] = Grey(100);
    cLighting const white(0, cLighting::eAmbient, 100.0f, Grey(255));
    // The same light given twice counts twice, 100 + 100 = 200. A third copy would make 300, which
    // is cut to 255 rather than wrapped.
    Light(src, dst, {white, white});
    EXPECT_EQ(dst.pixels[0], Grey(200));
    Light(src, dst, {white, white, white});
    EXPECT_EQ(dst.pixels[0], Grey(255));
}

TEST(LightingEngine, FieldsWriteTheirRowsOnly)
{
    RGBABlock src(3, 4, false);
    src.Fill(Grey(90));
    for (auto field : {nField::kOddField, nField::kEvenField}) {
        RGBABlock dst(3, 4, false);
        // A fill that no lit pixel can equal shows whether a row was left alone.
        dst.Fill(Px(7, 7, 7, 7));
        Light(src, dst, One(cLighting(0, cLighting::eAmbient, 100.0f, Grey(255))), field);
        for (int y = 0; y < 4; ++y) {
            // The odd field is rows 1 and 3, the even field rows 0 and 2, counted from the top.
            bool const written = (y & 1) == (field == nField::kOddField ? 1 : 0);
            EXPECT_EQ(dst.pixels[y * 3 + 1], written ? Grey(90) : Px(7, 7, 7, 7)) << field << " row " << y;
        }
    }
}

TEST(LightingEngine, AnAbortBeforeTheStartLeavesTheDestination)
{
    RGBABlock src(4, 4, false);
    src.Fill(Grey(90));
    RGBABlock dst(4, 4, false);
    dst.Fill(Px(9, 9, 9, 9));
    cRenderContext const context = Context(4, 4);
    // The flag is raised before the call, so the engine meets it before its first row. The
    // destination is passed as the base too, and its old contents must come out untouched.
    context.abort.store(true);
    cRenderLighting(&dst, &src, &dst, -1, 1, One(cLighting(0, cLighting::eAmbient, 100.0f, Grey(255))), context,
                    nField::kFrame);
    EXPECT_EQ(dst.pixels[5], Px(9, 9, 9, 9));
}

TEST(LightingEngine, SelectionByIdentifier)
{
    RGBABlock src(1, 1, false);
    src.pixels[0] = Grey(100);
    // One red and one green light, so the channels of the result tell which of them took part: red
    // stands for identifier 0, green for identifier 1.
    std::vector<cLighting> const lights{cLighting(0, cLighting::eAmbient, 100.0f, Px(255, 255, 0, 0)),
                                        cLighting(1, cLighting::eAmbient, 100.0f, Px(255, 0, 255, 0))};
    cRenderContext const context = Context(1, 1);
    // Mode 0 renders just the light whose identifier is given. Mode 1 renders the others, so
    // identifier 0 leaves green, and -1, which matches no light, leaves both. With -1 and mode 2
    // neither light contributes.
    struct {
        int index, mode;
        Pixel out;
    } const cases[] = {{-1, 1, Px(255, 100, 100, 0)}, {0, 1, Px(255, 0, 100, 0)}, {0, 0, Px(255, 100, 0, 0)},
                       {1, 0, Px(255, 0, 100, 0)},    {-1, 2, Px(255, 0, 0, 0)}};
    for (auto const& c : cases) {
        // A fresh black block for each case, because it serves as base and destination at once; a
        // reused one would feed the last result into the next.
        RGBABlock dst(1, 1, true);
        cRenderLighting(&dst, &src, &dst, c.index, c.mode, lights, context, nField::kFrame);
        EXPECT_EQ(dst.pixels[0], c.out) << c.index << " " << c.mode;
    }
}

TEST(LightingEngine, OneSelectedSpotKeepsTheBaseOutsideItsCone)
{
    RGBABlock src(9, 1, false);
    src.Fill(Grey(100));
    RGBABlock base(9, 1, false);
    base.Fill(Grey(50));
    RGBABlock dst(9, 1, true);
    cProfile const line{cWString(L"Falloff")};
    cRenderContext const context = Context(9, 1);
    // Index 0 with mode 0 renders the spot alone. Pixel 0 lies under the light and gets 50 + 100 =
    // 150. Pixel 8 lies at atan(8 / 10) = 38.7 degrees, outside the 20 degree cone, and keeps the
    // base's 50.
    cRenderLighting(&base, &src, &dst, 0, 0,
                    One(cLighting(0, cLighting::eSpotDown, line, cPoint3D(0, 0, 10), 20.0f, 100.0f, Grey(255))),
                    context, nField::kFrame);
    EXPECT_EQ(dst.pixels[0], Grey(150));
    EXPECT_EQ(dst.pixels[8], Grey(50));
    // Without a base block the base is black.
    cRenderLighting(nullptr, &src, &dst, 0, 0,
                    One(cLighting(0, cLighting::eSpotDown, line, cPoint3D(0, 0, 10), 20.0f, 100.0f, Grey(255))),
                    context, nField::kFrame);
    EXPECT_EQ(dst.pixels[0], Grey(100));
    EXPECT_EQ(dst.pixels[8], Grey(0));
    // Every light adds its share over the base; outside the cone a spot adds nothing.
    cRenderLighting(&base, &src, &dst, -1, 1,
                    {cLighting(0, cLighting::eSpotDown, line, cPoint3D(0, 0, 10), 20.0f, 100.0f, Grey(255)),
                     cLighting(1, cLighting::eAmbient, 50.0f, Grey(255))},
                    context, nField::kFrame);
    // The base comes in with each light that reaches the pixel: (50 + 100) from the spot and (50 +
    // 50) from the ambient light make 250. At pixel 8 the ambient light is alone, so the sum is
    // 100.
    EXPECT_EQ(dst.pixels[0], Grey(250));
    EXPECT_EQ(dst.pixels[8], Grey(100));
}

TEST(LightingEngine, FalloffIndexStaysInTheTable)
{
    // The ratio is a pixel's angle over the cone's half-angle, and 1 maps to the last index, 1024.
    // Anything larger, infinity included, stays at 1024; negative ratios and values that are not
    // numbers go to 0. An index outside 0 to 1024 would read past the falloff table.
    float const inf = std::numeric_limits<float>::infinity();
    struct {
        float ratio;
        int index;
    } const cases[] = {{0.0f, 0},    {0.5f, 512},    {1.0f, 1024},
                       {2.0f, 1024}, {inf, 1024},    {std::numeric_limits<float>::quiet_NaN(), 0},
                       {-1.0f, 0},   {1e30f, 1024}};
    for (auto const& c : cases)
        EXPECT_EQ(FalloffIndex(c.ratio), c.index) << c.ratio;
}

TEST(LightingEngine, DegenerateSpotsStayInTheirTable)
{
    // A half-angle of 0 on the axis and a light at height 0: ratios that are
    // not numbers or infinite read a table entry, nothing beyond.
    RGBABlock src(5, 5, false);
    src.Fill(Grey(100));
    RGBABlock dst(5, 5, true);
    cProfile const line{cWString(L"Falloff")};
    Light(src, dst, One(cLighting(0, cLighting::eSpotDown, line, cPoint3D(2, 2, 10), 0.0f, 100.0f, Grey(255))));
    // The pixel on the axis has angle 0 and must be lit in full even though the cone has no width;
    // the corner, about 15.8 degrees off the axis, must stay black.
    EXPECT_EQ(dst.pixels[2 * 5 + 2], Grey(100));
    EXPECT_EQ(dst.pixels[0], Grey(0));
    Light(src, dst,
          One(cLighting(0, cLighting::eSpotDown, line, cPoint3D(2, 2, 10), 1e-30f, 100.0f, Grey(255))));
    // This half-angle is tiny but not zero, so its inverse is huge yet finite, and the corner must
    // still count as outside.
    EXPECT_EQ(dst.pixels[0], Grey(0));
}

// The one-pixel forms over a black base: the source unmultiplied by the
// integer rule, the ambient lights summed first, then each spot in its cone.
Pixel LitByHand(Pixel premultiplied, int x, int y, std::vector<cLighting> const& lights, double aspect)
{
    // The lights work on unmultiplied colour; the alpha is kept aside and handed back in the final
    // conversion.
    Pixel s = 0;
    UnmultiplyRGBA(&premultiplied, &s, 1);
    cFloatPixel sum;
    auto add = [&sum](cFloatPixel const& t) {
        sum.r += t.r;
        sum.g += t.g;
        sum.b += t.b;
    };
    // Two passes over the list, as float addition gives slightly different sums in a different
    // order and the comparison with the engine is exact. A spot listed before an ambient light is
    // therefore still added after it.
    for (cLighting const& l : lights) {
        if (l.type != cLighting::eAmbient)
            continue;
        cFloatPixel t;
        t.DoAmbient(0, s, l.colour, l.factor);
        add(t);
    }
    for (cLighting const& l : lights) {
        if (l.type == cLighting::eAmbient)
            continue;
        // Vector from the light to the pixel, which lies in the plane at height 0. The row
        // distance is scaled by the pixel aspect so that cones stay round on non-square pixels.
        double const vx = x - l.position.x;
        double const vy = (y - l.position.y) * aspect;
        double const vz = 0.0 - l.position.z;
        // The grouping of the sum and the narrowing to float at this point both affect the last
        // bits. Rearranging them can move a pixel across the cone's edge or into the neighbouring
        // falloff entry, and the test accepts no difference.
        float const length = static_cast<float>(std::sqrt(vx * vx + (vy * vy + vz * vz)));
        // A light lying exactly on the pixel has length 0; the fixed factor avoids the division,
        // and since the dot product is 0 as well, the cosine becomes 0.
        float const inverse = length == 0.0f ? 100000.0f : 1.0f / length;
        float const c = static_cast<float>((vx * l.axis.x + (vy * l.axis.y + vz * l.axis.z)) * inverse);
        // A larger cosine means a smaller angle, so this drops pixels beyond the half-angle; one
        // exactly on the edge is still lit.
        if (l.cosHalfAngle > c)
            continue;
        cFloatPixel t;
        // The angle as a fraction of the half-angle picks the entry in the light's falloff table,
        // 0 on the axis and 1 at the rim.
        t.DoSpot(0, s, l.colour, l.factor, std::acos(c) * l.inverseHalfAngle, l.table.data());
        add(t);
    }
    return sum.ConvertToPixel(static_cast<int>(nPixel::Alpha(premultiplied)));
}

TEST(LightingEngine, RowsMatchTheOnePixelFormsAtEveryInstructionLevel)
{
    cProfile const line{cWString(L"Falloff")};
    std::mt19937 rng(11);
    // The order in which the three random calls run is up to the compiler. That does not matter
    // here, as both renderings compared use the same finished lights.
    auto colour = [&rng] { return Px(255, rng() % 256, rng() % 256, rng() % 256); };
    auto lights = [&](int ambient, int spots, int w, int h) {
        std::vector<cLighting> all;
        // Intensities run from -50 to 349 percent, so sums are pushed below 0 and above 255. The
        // cast to int comes before the subtraction because the generator's type is unsigned and
        // would wrap.
        for (int i = 0; i < ambient; ++i)
            all.emplace_back(i, cLighting::eAmbient, static_cast<float>(int(rng() % 400) - 50), colour());
        for (int i = 0; i < spots; ++i) {
            // Positions reach about five pixels beyond the image on each side, with heights from 1
            // to 40, so some cones are cut by the frame.
            cPoint3D const at(rng() % (w + 10) - 5.0 + 0.25, rng() % (h + 10) - 5.0, 1.0 + rng() % 40);
            float const angle = 5.0f + static_cast<float>(rng() % 80);
            float const intensity = 50.0f + static_cast<float>(rng() % 200);
            // Spots alternate between aiming at a target and pointing straight down, starting with
            // a target, so any case with two or more spots has both kinds.
            if (i % 2)
                all.emplace_back(10 + i, cLighting::eSpotDown, line, at, angle, intensity, colour());
            else
                all.emplace_back(10 + i, cLighting::eSpotTarget, line, at,
                                 cPoint3D(rng() % w + 0.5, rng() % h, 0.0), angle, intensity, colour());
        }
        return all;
    };
    // Widths on both sides of 4 and 8, the floats in an SSE2 and an AVX2 register, give rows that
    // fill registers exactly and rows with pixels left over. The last case has no lights at all.
    struct {
        int w, h, ambient, spots;
        double aspect;
    } const cases[] = {{1, 3, 1, 0, 1.0},  {7, 5, 0, 1, 1.0},   {8, 4, 2, 0, 1.0},   {9, 6, 1, 2, 0.9},
                       {37, 9, 0, 3, 1.0}, {64, 20, 2, 4, 1.5}, {23, 17, 3, 5, 1.0}, {40, 30, 0, 0, 1.0}};
    // The level is shared by the whole process, so it is noted here and put back at the end;
    // otherwise later tests would run at whichever level was set last.
    nRowIsa::eLevel const was = nRowIsa::Level();
    for (auto level : {nRowIsa::kPlain, nRowIsa::kSSE2, nRowIsa::kAVX2}) {
        // A level that cannot be set on this machine is skipped, not counted as a failure.
        if (!nRowIsa::SetLevel(level))
            continue;
        for (auto const& c : cases) {
            SCOPED_TRACE(testing::Message() << "level " << level << " " << c.w << "x" << c.h << " spots " << c.spots);
            RGBABlock src(c.w, c.h, false);
            for (int i = 0; i < c.w * c.h; ++i) {
                // Alphas 255 and 0 are forced often, since random bytes would seldom hit them:
                // every fifth pixel is opaque, and of the rest every seventh is fully transparent.
                unsigned const a = i % 5 == 0 ? 255 : i % 7 == 0 ? 0 : rng() % 256;
                // Colours above the alpha too: damaged input stays in range.
                unsigned const top = i % 11 == 0 ? 256 : a + 1;
                src.pixels[i] = Px(a, rng() % top, rng() % top, rng() % top);
            }
            std::vector<cLighting> const all = lights(c.ambient, c.spots, c.w, c.h);
            cRenderContext const context(c.w, c.h, 25.0, c.aspect, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
            RGBABlock dst(c.w, c.h, true);
            cRenderLighting(nullptr, &src, &dst, -1, 1, all, context, nField::kFrame);
            // Mismatches are counted and checked once, so that a broken row gives one failure and
            // not thousands.
            int wrong = 0;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    wrong += dst.pixels[y * c.w + x] != LitByHand(src.pixels[y * c.w + x], x, y, all, c.aspect);
            EXPECT_EQ(wrong, 0);
        }
        // Every alpha against every colour byte.
        RGBABlock src(256, 256, false);
        // The row is the alpha and the column the colour byte. Red rises while green falls, so
        // both pass through all 256 values at each alpha, many of them above it.
        for (unsigned a = 0; a < 256; ++a)
            for (unsigned v = 0; v < 256; ++v)
                src.pixels[a * 256 + v] = Px(a, v, 255 - v, v / 2);
        RGBABlock dst(256, 256, true);
        std::vector<cLighting> const white = One(cLighting(0, cLighting::eAmbient, 137.0f, Px(255, 255, 200, 90)));
        Light(src, dst, white);
        int wrong = 0;
        for (int i = 0; i < 256 * 256; ++i)
            wrong += dst.pixels[i] != LitByHand(src.pixels[i], i % 256, i / 256, white, 1.0);
        EXPECT_EQ(wrong, 0) << "level " << level;
    }
    (void)nRowIsa::SetLevel(was); // back to the level in use before
}

TEST(LightingEngine, VeryWideRowsRender)
{
    // Wide enough to show up any fixed limit on row length. The pixel checked is the last of the
    // second row, index 399999, and white at 100 percent must give back the source.
    int const width = 200000;
    RGBABlock src(width, 2, false);
    src.Fill(Grey(77));
    RGBABlock dst(width, 2, true);
    Light(src, dst, One(cLighting(0, cLighting::eAmbient, 100.0f, Grey(255))));
    EXPECT_EQ(dst.pixels[width + width - 1], Grey(77));
}

// ---- the filter

class LightingFilter : public ::testing::Test {
protected:
    // The filter member already exists when this runs, so it is built without a current project;
    // lights added in a test body look up the project set here.
    void SetUp() override
    {
        AutoCreateKey = 0;
        Project(90, 60);
    }
    void TearDown() override
    {
        // The global pointer is cleared before the project goes, so it never refers to a deleted
        // object. The filter is destroyed after this, with no project current.
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
    }
    // Replaces the project in the middle of a test. The fixture owns it, and the old one is
    // detached before it is deleted; on the first call there is nothing to delete.
    void Project(int w, int h)
    {
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
        mProject = new cMultiProject(w, h, "lit", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
    }
    // Inside the fixture's tests this name hides the free function Light that renders through the
    // engine. The light returned belongs to the filter.
    cParameterGroup* Light(int i) const { return filter.Lights()->Light(i); }
    template <class P>
    P* Param(int light, int index) const
    {
        // The cast gives null if the parameter is of another type, and callers use the result
        // unchecked, so type and index must fit the light's kind. Index 0 is the position on both
        // kinds of spot, and index 1 is the target on a spot that has one.
        return dynamic_cast<P*>(Light(light)->Parameter(index));
    }

    cMultiProject* mProject = nullptr;
    cFSFLighting filter{nullptr};
};

TEST_F(LightingFilter, NewLightsTakeTheProjectAndARunningNumber)
{
    cLArray* lights = filter.Lights();
    lights->NewParameter(cLArray::kAmbient);
    lights->NewParameter(cLArray::kSpotDown);
    lights->NewParameter(cLArray::kSpotTarget);
    // A kind outside the known three adds nothing, which the count of 3 confirms.
    lights->NewParameter(3);
    ASSERT_EQ(lights->ParameterCount(), 3);
    // Listed in the order the lights were added. The text number gives the name's first part; the
    // running number is shared by all kinds.
    int const texts[] = {41412, 41411, 41413};
    int const kinds[] = {cLighting::eAmbient, cLighting::eSpotDown, cLighting::eSpotTarget};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Light(i)->Name(), FilterText(texts[i]) + cWString(i == 0 ? L" 1" : i == 1 ? L" 2" : L" 3"));
        EXPECT_EQ(Light(i)->UserData(), kinds[i]);
    }
    // In the 90 by 60 project a downward spot starts in the middle, (45, 30). A target spot starts
    // with its position a third of the way down, 60 / 3 = 20, and its target at two thirds, 40.
    cPathPoint2D const down = Param<cParameterPoint2>(1, 0)->Value();
    EXPECT_DOUBLE_EQ(down.x, 45.0);
    EXPECT_DOUBLE_EQ(down.y, 30.0);
    cPathPoint2D const at = Param<cParameterPoint2>(2, 0)->Value();
    cPathPoint2D const target = Param<cParameterPoint2>(2, 1)->Value();
    EXPECT_DOUBLE_EQ(at.x, 45.0);
    EXPECT_DOUBLE_EQ(at.y, 20.0);
    EXPECT_DOUBLE_EQ(target.x, 45.0);
    EXPECT_DOUBLE_EQ(target.y, 40.0);
    EXPECT_DOUBLE_EQ(Param<cParameterDouble>(2, 2)->Value(), 100.0);

    // Deleting one keeps counting; a reset starts again at 1.
    lights->DeleteCurrentParameter();
    // Two lights are left, yet the new one is named 4: the number comes from a counter, not from
    // the size of the list, so a deleted light's number is not used again.
    lights->NewParameter(cLArray::kAmbient);
    EXPECT_EQ(Light(2)->Name(), FilterText(41412) + cWString(L" 4"));
    filter.ResetAllValues();
    EXPECT_EQ(lights->ParameterCount(), 0);
    lights->NewParameter(cLArray::kSpotDown);
    EXPECT_EQ(Light(0)->Name(), FilterText(41411) + cWString(L" 1"));
}

TEST_F(LightingFilter, ResettingAPositionUsesTheProjectOfTheMoment)
{
    filter.Lights()->NewParameter(cLArray::kSpotDown);
    filter.Lights()->NewParameter(cLArray::kSpotTarget);
    // The lights were made for 90 by 60, so their old defaults no longer fit. After the resets the
    // downward spot must be at (150, 60), and the other spot's heights at 120 / 3 = 40 and 80.
    Project(300, 120);
    // Moves the positions off any default first, so that a reset that did nothing would be
    // noticed.
    for (int light : {0, 1})
        Param<cParameterPoint2>(light, 0)->Value(cPathPoint2D{1, 2, 0});
    filter.ResetParameter(Light(0)->Parameter(0));
    filter.ResetParameter(Light(1)->Parameter(1));
    filter.ResetParameter(Light(1)->Parameter(0));
    EXPECT_DOUBLE_EQ(Param<cParameterPoint2>(0, 0)->Value().x, 150.0);
    EXPECT_DOUBLE_EQ(Param<cParameterPoint2>(0, 0)->Value().y, 60.0);
    EXPECT_DOUBLE_EQ(Param<cParameterPoint2>(1, 0)->Value().y, 40.0);
    EXPECT_DOUBLE_EQ(Param<cParameterPoint2>(1, 1)->Value().y, 80.0);
}

TEST_F(LightingFilter, DuplicatingASpotCopiesValuesAndKeys)
{
    cLArray* lights = filter.Lights();
    lights->NewParameter(cLArray::kSpotDown);
    auto* position = Param<cParameterPoint2>(0, 0);
    MoveTo(&filter, 2);
    position->Value(cPathPoint2D{10, 11, 0});
    // The first key is set by hand at frame 2. Once the parameter is animated, the new value at
    // frame 8 makes the second key by itself, as the count shows.
    position->KeysStateKButton();
    MoveTo(&filter, 8);
    position->Value(cPathPoint2D{70, 41, 0});
    Param<cParameterColor>(0, 4)->Value(Px(255, 255, 0, 0));
    ASSERT_EQ(position->KeyCount(), 2);

    lights->NewParameter(cLArray::kSpotDown);
    // The destination comes first, then the source. The second light is new, with default values
    // and no keys, so whatever it shows afterwards came from the first.
    lights->CopyParameter(Light(1), Light(0), cLArray::kSpotDown);
    auto* copy = Param<cParameterPoint2>(1, 0);
    EXPECT_EQ(copy->KeyCount(), 2);
    EXPECT_EQ(Param<cParameterColor>(1, 4)->Value(), Px(255, 255, 0, 0));
    // The keys must carry their own times and values: x is read at the first key and y at the
    // second.
    filter.RenderTime(2);
    EXPECT_DOUBLE_EQ(copy->Value().x, 10.0);
    filter.RenderTime(8);
    EXPECT_DOUBLE_EQ(copy->Value().y, 41.0);
}

TEST_F(LightingFilter, RendersItsLightsOverBlack)
{
    RGBABlock src(90, 60, false);
    // Three different channels, so that mixed-up colours would show, and one fully transparent
    // pixel that must stay empty under the light.
    src.Fill(Px(255, 90, 120, 150));
    src.pixels[0] = Px(0, 0, 0, 0);
    RGBABlock dst(90, 60, false);
    filter.Render(&src, &dst, Context(90, 60));
    EXPECT_EQ(dst.pixels[1], Px(255, 0, 0, 0));

    filter.Lights()->NewParameter(cLArray::kAmbient);
    filter.Render(&src, &dst, Context(90, 60));
    EXPECT_EQ(dst.pixels[1], src.pixels[1]);
    EXPECT_EQ(dst.pixels[0], Px(0, 0, 0, 0));

    // A downward spot at its defaults lights a disc of radius 100 × tan 7.5° ≈ 13.2.
    filter.ResetAllValues();
    filter.Lights()->NewParameter(cLArray::kSpotDown);
    filter.Render(&src, &dst, Context(90, 60));
    // Row 30, column 45 is the spot's centre. Thirteen pixels away the angle is atan(0.13) = 7.41
    // degrees, just inside; at fourteen it is 7.97 degrees, outside.
    EXPECT_NE(dst.pixels[30 * 90 + 45 + 13], Px(255, 0, 0, 0));
    EXPECT_EQ(dst.pixels[30 * 90 + 45 + 14], Px(255, 0, 0, 0));
}

TEST_F(LightingFilter, SavedLightsComeBackWithTheirKinds)
{
    filter.Lights()->NewParameter(cLArray::kSpotTarget);
    filter.Lights()->NewParameter(cLArray::kAmbient);
    Param<cParameterDouble>(1, 0)->Value(250.0);
    Param<cParameterPoint2>(0, 1)->Value(cPathPoint2D{12, 13, 0});
    cFileConfig config;
    ASSERT_TRUE(filter.Save(&config, cFileSystemPath(), cWString(L"F")));

    cFSFLighting loaded(nullptr);
    // Two lights of another kind are there beforehand: loading must replace them and not append,
    // or the count would be 4.
    loaded.Lights()->NewParameter(cLArray::kSpotDown);
    loaded.Lights()->NewParameter(cLArray::kSpotDown);
    ASSERT_TRUE(loaded.Load(&config, cFileSystemPath(), cWString(L"F")));
    cLArray* lights = loaded.Lights();
    ASSERT_EQ(lights->ParameterCount(), 2);
    EXPECT_EQ(lights->Type(0), cLArray::kSpotTarget);
    EXPECT_EQ(lights->Light(0)->UserData(), cLighting::eSpotTarget);
    EXPECT_EQ(lights->Light(1)->UserData(), cLighting::eAmbient);
    EXPECT_DOUBLE_EQ(dynamic_cast<cParameterDouble*>(lights->Light(1)->Parameter(0))->Value(), 250.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<cParameterPoint2*>(lights->Light(0)->Parameter(1))->Value().y, 13.0);
    // Numbering goes on after the loaded lights, so the next one is the third.
    lights->NewParameter(cLArray::kAmbient);
    EXPECT_EQ(lights->Light(2)->Name(), FilterText(41412) + cWString(L" 3"));
}

// ---- handles

TEST_F(LightingFilter, HandlesFollowTheLights)
{
    cLArray* lights = filter.Lights();
    lights->NewParameter(cLArray::kAmbient);
    // The caller owns the context that InstallMeta returns. This one is dropped before the second
    // is installed, so just one is attached to the filter.
    std::unique_ptr<cMetaContext> none(filter.InstallMeta());
    EXPECT_EQ(dynamic_cast<cMetaHudContext*>(none.get())->ObjectCount(), 0);
    none.reset();

    lights->NewParameter(cLArray::kSpotTarget);
    lights->NewParameter(cLArray::kSpotDown);
    lights->NewParameter(cLArray::kSpotDown);
    std::unique_ptr<cMetaContext> context(filter.InstallMeta());
    context->MetaStart();
    auto* hud = dynamic_cast<cMetaHudContext*>(context.get());
    // The target spot brings four objects (0 to 3) and each downward spot two; the ambient light
    // has none, so 4 + 2 + 2 = 8.
    ASSERT_EQ(hud->ObjectCount(), 8);
    EXPECT_NE(dynamic_cast<cMetaPath*>(hud->Object(0)), nullptr);
    EXPECT_NE(dynamic_cast<cMetaLine*>(hud->Object(2)), nullptr);
    EXPECT_NE(dynamic_cast<cMetaRadius*>(hud->Object(3)), nullptr);
    EXPECT_TRUE(hud->Object(0)->GlobalDrag());

    // Touching a handle makes its light current, also after the indices shift.
    filter.SelectCB(hud->Object(2));
    // Object 2 belongs to light 1, not light 0: the ambient light at the front takes a place in
    // the list but has no handles, so the two numberings differ.
    EXPECT_EQ(lights->Value(), 1);
    lights->Value(2);
    // Removes the first downward spot and its two objects while the context is active. Object 5
    // now belongs to the last spot, which has moved from index 3 to 2 but keeps its name with
    // number 4.
    lights->DeleteCurrentParameter();
    ASSERT_EQ(hud->ObjectCount(), 6);
    filter.SelectCB(hud->Object(5));
    EXPECT_EQ(lights->Value(), 2);
    EXPECT_EQ(lights->Light(2)->Name(), FilterText(41411) + cWString(L" 4"));

    // A new spot gets its handles at once; an ambient light none.
    lights->NewParameter(cLArray::kSpotDown);
    lights->NewParameter(cLArray::kAmbient);
    EXPECT_EQ(hud->ObjectCount(), 8);
    filter.ResetAllValues();
    EXPECT_EQ(hud->ObjectCount(), 0);
    context->MetaStop();
}

} // namespace nLightingTest

namespace nLightingTest {

TEST(LightingEngine, ConeIndicesFromTheBoundsAreTheArcCosinesIndices)
{
    cProfile const line{cWString(L"Falloff")};
    // Half-angles from very narrow to more than a full turn. Each must give a light with usable
    // bounds, since ConeIndices is compared through them with the arc cosine of ConeIndex.
    for (float half : {50.0f, 7.5f, 0.5f, 90.0f, 150.0f, 400.0f}) {
        SCOPED_TRACE(half);
        cLighting const light(0, cLighting::eSpotDown, line, cPoint3D(0, 0, 10), half, 100.0f, Grey(255));
        ASSERT_TRUE(light.bounded);
        // Every float from 0.5 to 1 (every seventh but for the preview's
        // cone), a spread of the others, those beside each bound, and some
        // beyond -1 .. 1.
        std::vector<float> cosines;
        // Stride 1 covers all 8388609 floats from 0.5 to 1; stride 7 cuts that to about 1.2
        // million, which keeps the other cones quick.
        int const stride = half == 50.0f ? 1 : 7;
        for (float c = 0.5f; c <= 1.0f;) {
            cosines.push_back(c);
            for (int s = 0; s < stride; ++s)
                c = std::nextafter(c, 2.0f);
        }
        std::mt19937 random(7);
        for (int i = 0; i < 1 << 18; ++i)
            cosines.push_back(std::uniform_real_distribution<float>(-1.0f, 0.5f)(random));
        // The counter n is a float too, because it shares the declaration with c; it counts 0, 1,
        // 2 exactly. For each bound this adds the bound and the two floats below it, where an
        // index off by one would first show.
        for (int k = 1; k < cLighting::kTableSize; ++k)
            for (float c = light.bounds[k], n = 0; n < 3; ++n, c = std::nextafter(c, -2.0f))
                cosines.push_back(c);
        for (float c : {-1.0f, std::nextafter(-1.0f, -2.0f), -1.5f, 1.0f, std::nextafter(1.0f, 2.0f), 3.0f,
                        std::numeric_limits<float>::quiet_NaN()})
            cosines.push_back(c);
        std::vector<float> index(cosines.size());
        // The last argument is the final index, inclusive, hence the size minus one. The indices
        // come back as floats and are converted before the comparison.
        ASSERT_TRUE(nFilterStack::nLitRow::ConeIndices(light, cosines.data(), index.data(), 0, int(cosines.size()) - 1));
        // Stops at the first mismatch, as there can be millions of entries.
        for (std::size_t i = 0; i < cosines.size(); ++i)
            ASSERT_EQ(int(index[i]), light.ConeIndex(cosines[i])) << cosines[i];
    }
}

} // namespace nLightingTest
