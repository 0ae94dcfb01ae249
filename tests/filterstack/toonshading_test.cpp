// Toon shading: the walk to the edge, the strength it gives, the mix over the
// image; and the fan that edits its direction, size and cone on the canvas.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "core/profile.h"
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

#include <cmath>
#include <memory>

using namespace nFilterStack;

namespace nToonshadingTest {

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
    cFSFToonShading toon{nullptr};
    cMetaHudContext context{&toon};
    cRecordingHud overlay;
    ToolContext tool;
    cFilterStackMetaAngleSize* fan = nullptr;
};

TEST_F(AngleSize, MainKnobSetsAngleAndSize)
{
    Drag(0, 60, 100);
    EXPECT_DOUBLE_EQ(toon.angle->Value(), -180.0);
    EXPECT_DOUBLE_EQ(toon.size->Value(), 40.0);
    // Around past the right-hand axis the angle keeps its turns.
    toon.angle->Value(350);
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
    EXPECT_NEAR(std::hypot(overlay.handles[0].at.x - 100, overlay.handles[0].at.y - 100), 0.6666 * 75, 1e-6);

    toon.size->Value(100);
    toon.angle->Value(1e18);
    toon.spread->Value(360);
    overlay.Clear();
    fan->Draw(&context);
    EXPECT_LE(overlay.segments.size(), 2u + 41u);
    EXPECT_GE(overlay.segments.size(), 2u + 21u);
}

TEST(ToonShadingCanvas, CentreHandleAndFan)
{
    cFSFToonShading toon(nullptr);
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
