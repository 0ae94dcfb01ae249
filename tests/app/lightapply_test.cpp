// The Lighting filter end to end: added from the Effects menu of the stack
// panel, a red ambient light added through its light list widget, the stack
// applied to a one-layer project, and a stack file of two lights loaded back.
#include "core/filesystempath.h"
#include "filterstack/filters/light/lightarray.h"
#include "filterstack/filters/light/lighting.h"
#include "filterstack/filters/light/lightingfilter.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/grouparraygui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/stack.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"

#include "stackpanelfixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace nFilterStack;
using nFilterStack::nFSFLightingLOCAL::cLArray;

namespace nLightApplyTest {

// Runs on an 8 by 6 page, so each image here holds 48 pixels.
class LightApply : public cStackPanelTest<8, 6> {
protected:
    // Walks the children of the panel's first line and returns the group array widget bound to
    // exactly this parameter, compared by address. Children of other widget types fail the cast
    // and are skipped; null means no widget shows p.
    cParameterGUIGroupArray* ListWidget(cParameter const* p) const
    {
        cArrayPtr<nHierarchicalGUI::cGUILine> const& lines = panel->Line(0)->Children();
        for (int i = 0; i < lines.Count(); ++i)
            if (auto* w = dynamic_cast<cParameterGUIGroupArray*>(lines[i]); w && w->GroupParameter() == p)
                return w;
        return nullptr;
    }

};

TEST_F(LightApply, ARedAmbientLightKeepsTheRedAndTwoLightsLoadBack)
{
    Block image(AllocBlock(kW, kH));
    // With i up to 47, green ends at 59 and the others at 235 and 64, so no channel leaves 0 to
    // 255. Red differs in every pixel, so a shifted or reordered result would show.
    for (int i = 0; i < kW * kH; ++i)
        image->pixels[i] = nPixel::Make(255, 5 * i, 200 - 3 * i, 17 + i);
    cLayer* still = HoldImage(image.get());
    ASSERT_NE(still, nullptr);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(35);
    cStack* stack = panel->Stack();
    ASSERT_EQ(stack->FilterCount(), 1);
    // The cast proves that the menu number above added Lighting and not another filter.
    auto* lighting = dynamic_cast<cFSFLighting*>(stack->Filter(0));
    ASSERT_NE(lighting, nullptr);
    cParameterGUIGroupArray* list = ListWidget(lighting->Lights());
    ASSERT_NE(list, nullptr);
    // The light types start at entry 1 of the widget's choices, hence the added one.
    list->Choose(1 + cLArray::kAmbient);
    ASSERT_EQ(lighting->Lights()->ParameterCount(), 1);
    cParameterGroup* ambient = lighting->Lights()->Light(0);
    EXPECT_EQ(ambient->UserData(), cLighting::eAmbient);
    // Parameters are reached by position: the test relies on the colour being number 1 of an
    // ambient light.
    dynamic_cast<cParameterColor*>(ambient->Parameter(1))->Value(nPixel::Make(255, 255, 0, 0));

    panel->DoApply();
    Block out(AllocBlock(kW, kH));
    ASSERT_EQ(still->DisplayRead(out.get(), 0), 1);
    // Pure red light multiplies red by one and green and blue by zero. Pixel 10 goes in as 50,
    // 170, 27 and comes out as 50, 0, 0, with alpha still 255.
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(out->pixels[i], nPixel::Make(255, 5 * i, 0, 0)) << i;

    // A second light, a spot, moved; the stack file brings both back.
    list = ListWidget(lighting->Lights());
    // Looked up again, so the test does not depend on the earlier widget outliving the apply.
    ASSERT_NE(list, nullptr);
    list->Choose(1 + cLArray::kSpotDown);
    cParameterGroup* spot = lighting->Lights()->Light(1);
    dynamic_cast<cParameterPoint2*>(spot->Parameter(0))->Value(cPathPoint2D{3, 2, 0});
    dynamic_cast<cParameterDouble*>(spot->Parameter(2))->Value(40.0);
    cFileSystemPath const file(cWString((mFolder / "lights.stk").c_str(), cWString::eUTF8));
    panel->Export(file);
    // Emptying the stack first means that whatever is found after the import came from the file.
    panel->DeleteAllFilters();
    ASSERT_EQ(stack->FilterCount(), 0);
    panel->Import(file);
    // The stack and its filter are fetched anew, as the pointers taken before the deletion must
    // not be used for the loaded ones.
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* back = dynamic_cast<cFSFLighting*>(panel->Stack()->Filter(0));
    ASSERT_NE(back, nullptr);
    cLArray* lights = back->Lights();
    ASSERT_EQ(lights->ParameterCount(), 2);
    // The lights must return in the order they were added, ambient then spot.
    EXPECT_EQ(lights->Type(0), cLArray::kAmbient);
    EXPECT_EQ(lights->Type(1), cLArray::kSpotDown);
    EXPECT_EQ(lights->Light(1)->UserData(), cLighting::eSpotDown);
    EXPECT_EQ(dynamic_cast<cParameterColor*>(lights->Light(0)->Parameter(1))->Value(), nPixel::Make(255, 255, 0, 0));
    cPathPoint2D const at = dynamic_cast<cParameterPoint2*>(lights->Light(1)->Parameter(0))->Value();
    EXPECT_DOUBLE_EQ(at.x, 3.0);
    EXPECT_DOUBLE_EQ(at.y, 2.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<cParameterDouble*>(lights->Light(1)->Parameter(2))->Value(), 40.0);
}

} // namespace nLightApplyTest
