// Canvas handles end to end: a filter added from the Effects menu puts its
// radius and grid point handles on the canvas through the stack panel, and
// pointer samples taken by the main loop drag them, writing its parameters.
#include "app/maitre.h"
#include "app/paneltoggles.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/meta/metagridhandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metaradius.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parameterpointgrid.h"
#include "filterstack/stack.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/undolist.h"
#include "raster/pointdevice.h"
#include "tests/filterstack/freefiltertype.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/requester/headlessscreen.h"
#include "tools/newfoncdraw.h"

#include <gtest/gtest.h>

using namespace nFilterStack;

namespace {

// Another free line than the shell tests' own class takes.
constexpr int kLine = 1;

// A circle (centre and radius) and a grid point, both with canvas handles.
class cHandlesFilter : public cFilter {
public:
    explicit cHandlesFilter(cStack* stack) : cFilter(stack, nFreeFilterType::FreeName(kLine), cWString(L"Handles"), true)
    {
        centre = new cParameterPoint2(this, cWString(L"Centre"), cPathPoint2D{10, 10, 0}, true, 0,
                                      cParameter::eDisplayDefault, cWString());
        radius = new cParameterDouble(this, cWString(L"Radius"), 10, true, 0, cParameter::eDisplayDefault, cWString(),
                                      cWString(), 1.0);
        cPointGrid3D g;
        g.center = cPoint3D(40, 30, 0);
        g.left = cPoint3D(-10, 0, 0);
        g.right = cPoint3D(10, 0, 0);
        g.top = cPoint3D(0, -5, 0);
        g.bottom = cPoint3D(0, 15, 0);
        grid = new cParameterPointGrid3(this, cWString(L"Grid"), g, true, cParameter::eDisplayDefault, cWString());
        AddParameter(centre);
        AddParameter(radius);
        AddParameter(grid);
    }
    cFilter* Clone() const override { return new cHandlesFilter(Stack()); }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nFreeFilterType::FreeClass(kLine); }
    cAuid BinAUID() const override { return cAuid("0d1e5e00-0000-4000-8000-0000000000bc", "handles"); }
    void Render(RGBABlock*, cRenderContext const&) override {}
    cMetaContext* InstallMeta() override
    {
        auto* context = new cMetaHudContext(this);
        context->AddRadius(centre, radius);
        context->AddObject(new cMetaGridHandle(grid, 0, cWString(), 0, true, cMetaObject::tCallback()));
        return context;
    }

    cParameterPoint2* centre;
    cParameterDouble* radius;
    cParameterPointGrid3* grid;
};

class FilterHandles : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        lines.Register(kLine, [](cAuid const&, cStack* stack, cFileConfig*) -> cFilter* {
            return new cHandlesFilter(stack);
        });
        panel = OpenStackPanelProject(64, 48, "handles");
        ASSERT_NE(panel, nullptr);
        mBase = NewFoncDraw();
        HImage.CurrentShape = &mBase;
        cMetaHudContext::ResetState();
    }
    void TearDown() override
    {
        panel->Preview(false);
        if (HImage.CurrentShape == &sgMetaPreview || HImage.CurrentShape == &mBase)
            HImage.CurrentShape = nullptr;
        HImage.SetAsideShape = nullptr;
        HImage.device = cPointDevice();
        cMetaHudContext::ResetState();
        CloseStackPanelProject();
        Toggle_Panel_Effect = 0;
        PackTest::TearDown();
    }
    // One pointer sample through the main loop's canvas step.
    static void Sample(double x, double y, unsigned buttons)
    {
        cPointDevice& d = HImage.device;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        d.Buttons = buttons;
        d.Qualifiers = 0;
        trace();
    }
    // Press at from, drag through the middle to to, release there.
    static void Drag(double fx, double fy, double tx, double ty)
    {
        Sample(fx, fy, 0);
        Sample(fx, fy, 1);
        Sample((fx + tx) / 2, (fy + ty) / 2, 1);
        Sample(tx, ty, 1);
        Sample(tx, ty, 0);
    }

    // The test class's line, given back after TearDown.
    nFreeFilterType::cBorrowedLines lines;
    cStackGUI* panel = nullptr;
    NewFoncDraw mBase;
};

TEST_F(FilterHandles, TheSelectedFiltersHandlesOnTheCanvasTakeTheMainLoopsDrags)
{
    panel->ManageAddFilter(nFreeFilterType::FreeFilterType(kLine));
    OpenEffectStackPanel(true);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* f = dynamic_cast<cHandlesFilter*>(panel->Stack()->Filter(0));
    ASSERT_NE(f, nullptr);
    panel->Preview(true);
    ASSERT_EQ(HImage.CurrentShape, &sgMetaPreview);
    auto* context = dynamic_cast<cMetaHudContext*>(panel->InstalledMeta());
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->ObjectCount(), 2);

    // The radius's right grab, dragged to 12 below the centre.
    Drag(20, 10, 10, 22);
    EXPECT_DOUBLE_EQ(f->radius->Value(), 12);
    EXPECT_EQ(f->centre->Value().x, 10);
    EXPECT_EQ(f->centre->Value().y, 10);

    // A click on the grid point selects it without moving it; its top
    // satellite then swings the bottom one about the centre, its length kept.
    Drag(40, 30, 40, 30);
    cPointGrid3D g = f->grid->Value();
    EXPECT_EQ(g.center.x, 40);
    EXPECT_EQ(g.center.y, 30);
    Drag(40, 25, 43, 26);
    g = f->grid->Value();
    EXPECT_DOUBLE_EQ(g.top.x, 3);
    EXPECT_DOUBLE_EQ(g.top.y, -4);
    EXPECT_DOUBLE_EQ(g.bottom.x, -9);
    EXPECT_DOUBLE_EQ(g.bottom.y, 12);
    EXPECT_EQ(g.center.x, 40);
    EXPECT_EQ(g.center.y, 30);
    EXPECT_DOUBLE_EQ(f->radius->Value(), 12);

    // Off every handle a drag only draws the selection rectangle.
    Drag(60, 5, 62, 8);
    EXPECT_DOUBLE_EQ(f->radius->Value(), 12);
    EXPECT_DOUBLE_EQ(f->grid->Value().bottom.x, -9);
}

} // namespace
