// A keying filter end to end: added from the Effects menu of the stack panel,
// its key picked from the screen and its tolerance and softness typed into its
// lines, the stack applied to a one-layer project, and a stack file holding the
// filter loaded back.
#include "core/filesystempath.h"
#include "filterstack/filters/keying/colorkeyer.h"
#include "filterstack/gui/colorgui.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/integergui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/stack.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "tests/project/packfixture.h"
#include "tests/app/stackpanelproject.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace nFilterStack;

namespace {

constexpr int kW = 8, kH = 6;

int NoMessages(HReq*, int, void*)
{
    return 1;
}

class KeyingApply : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        panel = OpenStackPanelProject(kW, kH, "key");
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        PackTest::TearDown();
    }
    template <class W>
    W* WidgetOf(cParameter const* p) const
    {
        cArrayPtr<nHierarchicalGUI::cGUILine> const& lines = panel->Line(0)->Children();
        for (int i = 0; i < lines.Count(); ++i)
            if (auto* w = dynamic_cast<W*>(lines[i]); w && w->BaseParameter() == p)
                return w;
        return nullptr;
    }
    HReq* Lines() const { return panel->Line(0)->SubRequester(); }
    void Send(int msg, int id)
    {
        AIGadgetMsg m{};
        m.id = id;
        AISendMessage(Lines(), msg, &m);
    }
    // Plays a finished text entry: validation, the field's text, then the release. The field is
    // set from m.text after validation, so a handler that rewrites it decides what is shown.
    void Type(int id, wchar_t const* text)
    {
        AITextMsg m{};
        m.id = id;
        m.text = cWString(text);
        AISendMessage(Lines(), kAIMsgValidateText, &m);
        AISetTextButton(Lines(), id, m.text);
        Send(kAIMsgGadgetUp, id);
    }

    cStackGUI* panel = nullptr;
};

TEST_F(KeyingApply, TheColourKeyerSetInItsLinesKeysTheLayerAndLoadsBack)
{
    // Channels run alpha, red, green, blue. Green is 3 and blue 5 away from the key picked below,
    // so the pixel is only partly removed.
    Pixel const source = nPixel::Make(255, 0, 3, 250);
    cMultiProject* p = cMultiProject::Current();
    cLayer* still = p->mCurrentLayer;
    ASSERT_NE(still, nullptr);
    Block solid = SolidBlock(kW, kH, source);
    ASSERT_EQ(still->Compress(solid.get(), 0, nullptr), 1);
    p->mCurrentImage = 0;
    ASSERT_EQ(still->Edit(HImage.page, 0), 1);
    // Makes the undo block equal to the page, so the two do not differ before the stack runs.
    std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(47);
    cStack* stack = panel->Stack();
    ASSERT_EQ(stack->FilterCount(), 1);
    auto* keyer = dynamic_cast<cFSFColorKeyer*>(stack->Filter(0));
    ASSERT_NE(keyer, nullptr);
    ASSERT_TRUE(keyer->Disclosed());

    // The key colour is picked from a board of pure blue on the screen.
    HReq* board = AIOpenReq(150, 120, 600, 400, 0, "", NoMessages);
    ASSERT_NE(board, nullptr);
    board->background = nPixel::Make(255, 0, 0, 255);
    board->RedrawBG();
    auto* swatch = WidgetOf<cParameterColorDefaultGUI>(keyer->key);
    ASSERT_NE(swatch, nullptr);
    // Queued before the swatch is released, so the pick finds them waiting. The point lies on the
    // board, which spans 150 to 750 across and 120 to 520 down.
    nQueued::Move(670, 470);
    nQueued::Click(670, 470);
    Send(kAIMsgGadgetUp, swatch->SwatchId());
    EXPECT_EQ(keyer->key->Value(), nPixel::Make(255, 0, 0, 255));
    AICloseReq(board);

    auto* tolerance = WidgetOf<cParameterIntegerDefaultGUI>(keyer->tolerance);
    ASSERT_NE(tolerance, nullptr);
    Type(tolerance->FieldId(), L"5");
    auto* softness = WidgetOf<cParameterIntegerDefaultGUI>(keyer->softness);
    ASSERT_NE(softness, nullptr);
    Type(softness->FieldId(), L"12");
    EXPECT_EQ(keyer->tolerance->Value(), 5);
    EXPECT_EQ(keyer->softness->Value(), 12);

    panel->DoApply();
    Block out(AllocBlock(kW, kH));
    ASSERT_EQ(still->DisplayRead(out.get(), 0), 1);
    // The colour is scaled by the alpha of 15: blue 250 * 15 / 255 is about 14.7, giving 15, and
    // green 3 * 15 / 255 rounds to 0.
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(out->pixels[i], nPixel::Make(15, 0, 0, 15)) << i;

    // A stack file holding the filter brings the same values back.
    cFileSystemPath const file(cWString((mFolder / "keyer.stk").c_str(), cWString::eUTF8));
    panel->Export(file);
    // With the stack emptied, the values checked below can only come from the file. The old keyer
    // pointer is not used past here; the filter is looked up anew.
    panel->DeleteAllFilters();
    ASSERT_EQ(stack->FilterCount(), 0);
    panel->Import(file);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* back = dynamic_cast<cFSFColorKeyer*>(panel->Stack()->Filter(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->key->Value(), nPixel::Make(255, 0, 0, 255));
    EXPECT_EQ(back->tolerance->Value(), 5);
    EXPECT_EQ(back->softness->Value(), 12);
}

} // namespace
