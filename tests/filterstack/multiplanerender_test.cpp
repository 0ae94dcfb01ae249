// The multiplane camera's renderer and the filter's render: where a plane
// lands, drawing order, opacity through the depth blur, fields, planes behind
// or at the camera, and the huge blur radius of a far plane.
#include "mpcfixture.h"

#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/filters/multiplane/rendermultiplanecamera.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <cmath>
#include <cstring>

using namespace nFilterStack;

namespace {

constexpr int kW = 80, kH = 60;
constexpr Pixel kInk = nPixel::Make(255, 200, 40, 10);
constexpr Pixel kMark = nPixel::Make(255, 0, 0, 90);
using tPlane = cRenderMultiPlaneCamera::cPlane;

tPlane Plane(double z, double scale = 1.0, double opacity = 1.0, double blur = 0.0,
             eBlendingModesRGBA mode = kBlendingBlend)
{
    return tPlane(cImageSource(cImageSource::kInput), cRenderMultiPlaneCamera::kTileNone, cPoint2D(),
                  cPoint3D(0, 0, z), 0.0, scale, opacity, blur, mode);
}

class MultiPlaneRender : public cMPCProject {
protected:
    void SetUp() override
    {
        Project(kW, kH);
        src.Fill(kInk);
        dst.Fill(kMark);
    }
    // The default camera of the filter: from (0, 0, 1000), the frame's height at z = 0.
    void Render(std::initializer_list<tPlane> list, double depthBlur = 0.0,
                nField::eFieldPosition field = nField::kFrame, bool preview = false)
    {
        cArray<tPlane> planes;
        for (tPlane const& p : list)
            planes.Append(p);
        cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, preview);
        RenderMultiPlaneCamera(&src, &dst, cPoint3D(0, 0, 1000), cPoint3D(0, 0, 0), 0.0,
                               2 * std::atan(kH / 2000.0), depthBlur, 1000.0, planes, context, field);
    }
    Pixel At(int x, int y) const { return dst.pixels[y * kW + x]; }

    RGBABlock src{kW, kH, false};
    RGBABlock dst{kW, kH, false};
};

TEST_F(MultiPlaneRender, AHalfScalePlaneFillsTheMiddleAndLeavesTheRest)
{
    Render({Plane(0, 0.5)});
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool const inside = x >= 20 && x < 60 && y >= 15 && y < 45;
            ASSERT_EQ(At(x, y), inside ? kInk : kMark) << x << "," << y;
        }
}

TEST_F(MultiPlaneRender, FarPlanesAreDrawnFirst)
{
    struct cCase {
        double eraseZ, fullZ;
        unsigned centreAlpha;
    } const cases[] = {
        {0, -50, 0},   // the small eraser is nearer: drawn last
        {-50, 0, 255}, // the eraser is farther: covered by the full plane
    };
    for (cCase const& c : cases) {
        dst.Fill(kMark);
        Render({Plane(c.eraseZ, 0.25, 1.0, 0.0, kBlendingErase), Plane(c.fullZ, 2.0)});
        EXPECT_EQ(nPixel::Alpha(At(40, 30)), c.centreAlpha) << c.eraseZ;
        EXPECT_EQ(nPixel::Alpha(At(2, 2)), 255u) << c.eraseZ;
    }
}

TEST_F(MultiPlaneRender, NoPlanesOrZeroOpacityLeaveTheDestination)
{
    Render({});
    EXPECT_EQ(At(40, 30), kMark);
    // A copy at opacity 0 would clear the plane's area were it drawn.
    Render({Plane(0, 1.0, 0.0, 0.0, kBlendingCopy)});
    Render({Plane(0, 1.0, 0.0, 1.0, kBlendingCopy)}, 50.0);
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(dst.pixels[i], kMark) << i;
}

TEST_F(MultiPlaneRender, OpacityActsTwiceThroughTheDepthBlur)
{
    struct cCase {
        double depthBlur;
        unsigned alpha;
    } const cases[] = {{0.0, 63}, {10.0, 15}};
    for (cCase const& c : cases) {
        dst.Clear();
        Render({Plane(0, 1.0, 0.25, 0.0)}, c.depthBlur);
        EXPECT_NEAR(nPixel::Alpha(At(40, 30)), c.alpha, 1) << c.depthBlur;
    }
}

TEST_F(MultiPlaneRender, AFieldTouchesOnlyItsRows)
{
    for (double depthBlur : {0.0, 10.0}) {
        for (auto field : {nField::kOddField, nField::kEvenField}) {
            dst.Fill(kMark);
            Render({Plane(0)}, depthBlur, field);
            for (int y = 0; y < kH; ++y) {
                bool const mine = (y % 2 == 1) == (field == nField::kOddField);
                ASSERT_EQ(At(40, y), mine ? kInk : kMark) << depthBlur << " field " << field << " row " << y;
            }
        }
    }
}

TEST_F(MultiPlaneRender, APlaneAtTheEyeOrBlurredBeyondTheFrameStaysSane)
{
    // At the eye's depth the corners project to infinity: nothing is drawn.
    Render({Plane(1000)});
    EXPECT_EQ(At(40, 30), kMark);
    // A plane far away would get a radius of 10^12 pixels: it is held to the
    // frame's size, so the preview's box blur and the Gaussian both finish.
    for (bool preview : {true, false}) {
        dst.Clear();
        Render({Plane(-1e12, 1e9, 1.0, 1.0)}, 1000.0, nField::kFrame, preview);
        EXPECT_GT(nPixel::Alpha(At(40, 30)), 0u) << preview;
    }
}

// The filter around the renderer.
class MultiPlaneFilter : public cMPCFilter {
protected:
    void SetUp() override
    {
        cMPCFilter::SetUp();
        src.Fill(kInk);
    }
    Pixel RenderAt(int x, int y, nField::eFieldOrder order = nField::kNoFieldOrder, int frame = 0)
    {
        cRenderContext context(kW, kH, 25.0, 1.0, order, 0, 10, frame, 1.0, false);
        mpc.RenderTime(frame);
        mpc.Render(&src, &dst, context);
        return dst.pixels[y * kW + x];
    }

    RGBABlock src{kW, kH, false};
    RGBABlock dst{kW, kH, false};
};

TEST_F(MultiPlaneFilter, PlanesBehindTheCameraAreDropped)
{
    cParameterGroup* plane = AddPlane();
    Child<cParameterBoundedDouble>(plane, cFSFMultiPlaneCamera::kPlaneScale)->Value(50);
    struct cCase {
        double z;
        bool drawn;
    } const cases[] = {{0, true}, {999, true}, {1002, false}};
    for (cCase const& c : cases) {
        Child<cParameterPoint3>(plane, cFSFMultiPlaneCamera::kPlanePosition)->Value(cPathPoint3D{0, 0, c.z, 0});
        dst.Fill(kMark);
        EXPECT_EQ(RenderAt(40, 30), c.drawn ? kInk : Pixel(0)) << c.z;
    }
}

TEST_F(MultiPlaneFilter, TheTargetNeverMovesThePicture)
{
    cParameterGroup* plane = AddPlane();
    Child<cParameterBoundedDouble>(plane, cFSFMultiPlaneCamera::kPlaneScale)->Value(50);
    Child<cParameterPoint3>(plane, cFSFMultiPlaneCamera::kPlanePosition)->Value(cPathPoint3D{7, -3, 0, 0});
    RenderAt(0, 0);
    RGBABlock const before(dst);
    mpc.target->Value(cPathPoint3D{300, 200, -50, 0});
    RenderAt(0, 0);
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(dst.pixels[i], before.pixels[i]) << i;
    // The camera's own position does move it.
    mpc.position->Value(cPathPoint3D{10, 0, 1000, 0});
    RenderAt(0, 0);
    EXPECT_NE(std::memcmp(dst.pixels, before.pixels, sizeof(Pixel) * kW * kH), 0);
}

TEST_F(MultiPlaneFilter, FieldsRenderHalfAFrameApart)
{
    cParameterGroup* plane = AddPlane();
    auto* opacity = Child<cParameterBoundedDouble>(plane, cFSFMultiPlaneCamera::kPlaneOpacity);
    mpc.SetKeyTime(0);
    opacity->Value(100);
    opacity->KeysStateKButton();
    mpc.SetKeyTime(1);
    opacity->Value(0);

    for (auto order : {nField::kUpperFirst, nField::kLowerFirst}) {
        RenderAt(0, 0, order, 0);
        // The first field at frame 0 (opaque), the second at frame 0.5 (half).
        bool const evenFirst = order == nField::kUpperFirst;
        for (int y : {10, 11}) {
            bool const first = (y % 2 == 0) == evenFirst;
            unsigned const a = nPixel::Alpha(dst.pixels[y * kW + 40]);
            if (first)
                EXPECT_EQ(a, 255u) << order << " row " << y;
            else
                EXPECT_NEAR(a, 127, 2) << order << " row " << y;
        }
        EXPECT_NEAR(opacity->Value(), 50.0, 1e-9) << order;
    }
}

} // namespace
