// The grid point handle: satellites found only while selected, the
// symmetric drag, rectangle selection by the centre, global drags and the
// reset of its menu.
#include "metapointer.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "filterstack/meta/metagridhandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterpointgrid.h"

using namespace nFilterStack;

namespace {

class cGridFilter : public cFilter {
public:
    cGridFilter() : cFilter(nullptr, cWString(L"Grid"), cWString(L"Grid"), true)
    {
        cPointGrid3D g;
        g.center = cPoint3D(0, 0, 0);
        g.left = cPoint3D(-10, 0, 0);
        g.right = cPoint3D(10, 0, 0);
        g.top = cPoint3D(0, -5, 2);
        g.bottom = cPoint3D(0, 15, 3);
        grid = new cParameterPointGrid3(this, cWString(L"Grid"), g, false, cParameter::eDisplayDefault,
                                        cWString());
        AddParameter(grid);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return nStackTest::kTestClassA; }
    cAuid BinAUID() const override { return nStackTest::kTestBin; }

    cParameterPointGrid3* grid;
};

struct cGridHits {
    int count = 0;
    void Hit(cMetaObject const*) { ++count; }
};

class MetaGridHandle : public ::testing::Test {
protected:
    void SetUp() override
    {
        tool.Hud = &hud;
        context.DrawingContext(&tool);
        handle = new cMetaGridHandle(filter.grid, 0, cWString(), 0, true,
                                     cMetaObject::tCallback(&selects, &cGridHits::Hit));
        context.AddObject(handle);
    }
    // Finds what lies under from, presses there and releases at to.
    void DragFrom(cPoint2D const& from, cPoint2D const& to, unsigned qualifiers = 0)
    {
        cPointDevice d = MetaPointer(from.x, from.y, qualifiers);
        cPoint2D at;
        handle->Nearest(d, at);
        handle->Down(&d);
        d = MetaPointer(to.x, to.y, qualifiers);
        handle->Up(&d);
    }

    cGridFilter filter;
    cRecordingHud hud;
    ToolContext tool;
    cMetaHudContext context{&filter};
    cGridHits selects;
    cMetaGridHandle* handle = nullptr;
};

TEST_F(MetaGridHandle, SatellitesShowAndAreFoundOnlyWhileSelected)
{
    cPoint2D at;
    handle->Nearest(MetaPointer(0, -5), at);
    EXPECT_EQ(handle->Current(), cMetaGridHandle::kCenter);
    handle->Draw(&context);
    EXPECT_EQ(hud.handles.size(), 1u);
    EXPECT_TRUE(hud.lines.empty());

    handle->Select();
    handle->Nearest(MetaPointer(0, -4), at);
    EXPECT_EQ(handle->Current(), cMetaGridHandle::kTop);
    EXPECT_EQ(at.y, -5);
    hud.Clear();
    handle->Draw(&context);
    EXPECT_EQ(hud.handles.size(), 5u);
    EXPECT_EQ(hud.lines.size(), 4u);
    EXPECT_EQ(hud.handles[4].colour, nPixel::Make(255, 170, 170, 0));
}

TEST_F(MetaGridHandle, ASatelliteDragSwingsItsOppositeUnlessShiftIsHeld)
{
    handle->Select();
    DragFrom(cPoint2D(0, -5), cPoint2D(3, -4));
    cPoint3D top = handle->Position(cMetaGridHandle::kTop);
    cPoint3D bottom = handle->Position(cMetaGridHandle::kBottom);
    EXPECT_EQ(top.x, 3);
    EXPECT_EQ(top.y, -4);
    EXPECT_EQ(top.z, 2);
    EXPECT_NEAR(bottom.x, -9, 1e-12);
    EXPECT_NEAR(bottom.y, 12, 1e-12);
    EXPECT_EQ(bottom.z, 3);
    EXPECT_EQ(selects.count, 0); // only a press on the centre selects

    DragFrom(cPoint2D(3, -4), cPoint2D(6, -4), 1); // Shift
    EXPECT_EQ(handle->Position(cMetaGridHandle::kTop).x, 6);
    EXPECT_NEAR(handle->Position(cMetaGridHandle::kBottom).x, -9, 1e-12);

    // Onto the centre: no direction, the opposite stays as it was.
    DragFrom(cPoint2D(6, -4), cPoint2D(0, 0));
    EXPECT_EQ(handle->Position(cMetaGridHandle::kTop).x, 0);
    EXPECT_NEAR(handle->Position(cMetaGridHandle::kBottom).x, -9, 1e-12);
    EXPECT_NEAR(handle->Position(cMetaGridHandle::kBottom).y, 12, 1e-12);
}

TEST_F(MetaGridHandle, TheCentreMovesTheWholePoint)
{
    DragFrom(cPoint2D(0, 0), cPoint2D(4, 6));
    EXPECT_EQ(selects.count, 1);
    EXPECT_EQ(handle->Drawn(cMetaGridHandle::kCenter).x, 4);
    EXPECT_EQ(handle->Drawn(cMetaGridHandle::kRight).x, 14);
    handle->GlobalDrag(cPoint2D(-4, -6));
    EXPECT_EQ(handle->Drawn(cMetaGridHandle::kCenter).y, 0);
    EXPECT_EQ(handle->Position(cMetaGridHandle::kBottom).y, 15);
}

TEST_F(MetaGridHandle, RectanglesActOnTheCentreOnly)
{
    handle->ToogleSelection(cPoint2D(-2, 10), cPoint2D(2, 20)); // the bottom satellite only
    EXPECT_FALSE(handle->IsSelected());
    handle->ToogleSelection(cPoint2D(2, 2), cPoint2D(-2, -2));
    EXPECT_TRUE(handle->IsSelected());
    handle->Pick(cPoint2D(1, 1), cPoint2D(5, 5));
    EXPECT_FALSE(handle->IsPicked());
    handle->Pick(cPoint2D(0, 0), cPoint2D(5, 5)); // inclusive
    EXPECT_TRUE(handle->IsPicked());
    handle->Unselect(cPoint2D(-1, -1), cPoint2D(1, 1));
    EXPECT_FALSE(handle->IsSelected());
}

TEST_F(MetaGridHandle, TheMenuResetsTheSelectedHandles)
{
    cGridHits resets;
    handle->Reset(cMetaObject::tCallback(&resets, &cGridHits::Hit));
    cPointDevice d = MetaPointer(0, 0);
    EXPECT_TRUE(handle->Option(&d)); // headless: nothing chosen
    handle->MenuChoice(cMetaGridHandle::kMenuReset);
    EXPECT_EQ(resets.count, 0); // not selected
    handle->Select();
    EXPECT_TRUE(handle->Option(&d));
    EXPECT_EQ(resets.count, 0);
    handle->MenuChoice(cMetaGridHandle::kMenuReset);
    EXPECT_EQ(resets.count, 1);
}

} // namespace
