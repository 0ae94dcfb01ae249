// The multiplane camera end to end: added from the Effects menu of the stack
// panel onto a one-layer project, one plane at half size, the stack applied
// to the layer, and a stack file holding the filter rendering the same.
#include "core/filesystempath.h"
#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "tests/project/packfixture.h"
#include "tests/app/stackpanelproject.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace nFilterStack;

namespace {

constexpr int kW = 80, kH = 60;

class MultiPlaneApply : public PackTest {
protected:
    // A failed assertion here skips the test body, but TearDown still runs, so the project is
    // closed even when no panel was opened.
    void SetUp() override
    {
        PackTest::SetUp();
        panel = OpenStackPanelProject(kW, kH, "planes");
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        PackTest::TearDown();
    }
    // Renders at time 0 with the same context settings on each call, so the filter and the source
    // are the only inputs that vary between two results.
    static Block Rendered(cFilter* filter, RGBABlock const* source)
    {
        Block out(AllocBlock(kW, kH));
        cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
        filter->RenderTime(0);
        filter->Render(source, out.get(), context);
        return out;
    }

    cStackGUI* panel = nullptr;
};

TEST_F(MultiPlaneApply, AHalfSizePlaneFillsTheMiddleQuarterAndLoadsBack)
{
    Pixel const colour = nPixel::Make(255, 30, 160, 90);
    cMultiProject* p = cMultiProject::Current();
    cLayer* still = p->mCurrentLayer;
    ASSERT_NE(still, nullptr);
    Block solid = SolidBlock(kW, kH, colour);
    ASSERT_EQ(still->Compress(solid.get(), 0, nullptr), 1);
    EXPECT_TRUE(p->SetCurrentFrame(0));
    ASSERT_EQ(still->Edit(HImage.page, 0), 1);
    // Makes the undo copy match the page, so both hold the same picture when the stack is applied.
    std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(69);
    cStack* stack = panel->Stack();
    ASSERT_EQ(stack->FilterCount(), 1);
    auto* camera = dynamic_cast<cFSFMultiPlaneCamera*>(stack->Filter(0));
    ASSERT_NE(camera, nullptr);
    camera->planes->NewParameter(0);
    auto* plane = static_cast<cParameterGroup*>(camera->planes->Parameter(0));
    // A scale of 50 turns 80 x 60 into 40 x 30, a quarter of the area; centred, that covers x 20
    // to 59 and y 15 to 44.
    static_cast<cParameterBoundedDouble*>(plane->Parameter(cFSFMultiPlaneCamera::kPlaneScale))->Value(50);
    // Rendered from the solid block and kept as the reference for the filter that is loaded from
    // the file later.
    Block const before = Rendered(camera, solid.get());

    panel->DoApply();
    Block out(AllocBlock(kW, kH));
    // Reads the frame back from the layer, so the checks below see what applying stored there.
    ASSERT_EQ(still->DisplayRead(out.get(), 0), 1);
    EXPECT_EQ(out->pixels[30 * kW + 40], colour);
    // x 21, y 16 is one pixel in from the plane's corner at 20, 15; the points 2, 2 and 70, 50 lie
    // outside the plane and must be zero in every channel.
    EXPECT_EQ(out->pixels[16 * kW + 21], colour);
    EXPECT_EQ(out->pixels[2 * kW + 2], Pixel(0));
    EXPECT_EQ(out->pixels[50 * kW + 70], Pixel(0));

    cFileSystemPath const file(cWString((mFolder / "planes.stk").c_str(), cWString::eUTF8));
    panel->Export(file);
    // Empties the stack first, so the filter found after the import must come from the file.
    panel->DeleteAllFilters();
    ASSERT_EQ(panel->Stack()->FilterCount(), 0);
    panel->Import(file);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* back = dynamic_cast<cFSFMultiPlaneCamera*>(panel->Stack()->Filter(0));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->planes->ParameterCount(), 1);
    Block const after = Rendered(back, solid.get());
    // Compares all 4800 pixels byte for byte, so even a difference of one step in one channel
    // fails.
    EXPECT_EQ(std::memcmp(after->pixels, before->pixels, sizeof(Pixel) * kW * kH), 0);
}

} // namespace
