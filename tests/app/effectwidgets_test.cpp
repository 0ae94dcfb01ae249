// Parameter widgets in the effect stack panel with the shell's hooks: time
// codes follow the project's time display as the layer panel switches it, and
// colours are picked from the screen with queued clicks.
#include "filterstack/filter.h"
#include "filterstack/gui/colorgui.h"
#include "filterstack/gui/filtergui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/gui/timecodegui.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametertimecode.h"
#include "keyframes/filter16state.h"
#include "layerpanel/timecodemode.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"
#include "tests/tools/toolstate.h"

#include <gtest/gtest.h>

#include <string>

using namespace nFilterStack;

namespace {

// Puts a filter with four parameters into the open effect stack panel and works its widgets by
// sending messages straight to the requester that holds them. The fixture opens the screen, then
// the project, then the panel, and only then adds the filter. Tests look a widget up through the
// panel's lines each time they need it and keep no widget pointer. They then compare the
// parameter's value, and for time codes the field's text as well.
constexpr cParameter::eDisplay kDefault = cParameter::eDisplayDefault;

class cWidgetsFilter : public cFilter {
public:
    explicit cWidgetsFilter(cStack* stack) : cFilter(stack, cWString(L"Widgets"), cWString(L"Widgets"), true)
    {
        rate = new cParameterDouble(this, cWString(L"Rate"), 30.0, true, 0, kDefault, cWString(), cWString(), 1.0);
        start = new cParameterTimeCode(this, cWString(L"Start"), 95, false, 0, kDefault, cWString());
        // Ties the time code to the rate of 30 above, so 95 frames read as 3 seconds (90 frames)
        // and 5 frames.
        start->FrameRateParameter(rate);
        tint = new cParameterColor(this, cWString(L"Tint"), nPixel::Make(255, 1, 2, 3), false, 0, kDefault,
                                   cWString());
        // The alpha of 77 differs from the 255 of the picked pixel, so a pick that overwrote it
        // would show.
        fill = new cParameterColorAlpha(this, cWString(L"Fill"), nPixel::Make(77, 1, 2, 3), false, 0, kDefault,
                                        cWString());
        AddParameter(rate);
        AddParameter(start);
        AddParameter(tint);
        AddParameter(fill);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return cAuid("0d1e5e00-0000-4000-8000-000000000073", "test"); }
    cAuid BinAUID() const override { return cAuid("0d1e5e00-0000-4000-8000-0000000007bb", "test"); }

    cParameterDouble* rate;
    cParameterTimeCode* start;
    cParameterColor* tint;
    cParameterColorAlpha* fill;
};

int NoMessages(HReq*, int, void*)
{
    return 1;
}

class EffectWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        delete HImage.page;
        // Cleared at once, since the global would otherwise still point at the deleted page.
        HImage.page = nullptr;
        ASSERT_NE(MultiProject_NewEx(64, 48, "fx", 30.0, 1.0, 0, 0), nullptr);
        InitStackGUI();
        panel = GetCurrentStackGUI();
        ASSERT_NE(panel, nullptr);
        OpenEffectStackPanel(false);
        ASSERT_NE(panel->ListArea(), nullptr);
        filter = new cWidgetsFilter(panel->Stack());
        // Disclosed before it is added, so that the panel lays out the parameter lines WidgetOf
        // searches.
        filter->Disclosed(true);
        panel->AddFilter(filter, -1);
    }
    void TearDown() override
    {
        DeleteCurrentStackGUI();
        // This setting is static and outlives the fixture; a test that ends in frame display would
        // otherwise pass it on to the next one.
        cParameterTimeCodeDefaultGUI::DisplayTimeCode(true);
        Filter16State() = cFilter16State();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        // The new project made a current shape on the shared drawing context.
        ForgetToolState();
    }
    // The shown widget of a parameter (the lines are made anew at each layout).
    template <class W>
    W* WidgetOf(cParameter const* p) const
    {
        cArrayPtr<nHierarchicalGUI::cGUILine> const& lines = panel->Line(0)->Children();
        for (int i = 0; i < lines.Count(); ++i)
            if (auto* w = dynamic_cast<W*>(lines[i]); w && w->BaseParameter() == p)
                return w;
        return nullptr;
    }
    std::string FieldText() const
    {
        auto* w = WidgetOf<cParameterTimeCodeDefaultGUI>(filter->start);
        cWString const t = AIGetTextButton(Lines(), w ? w->FieldId() : -1);
        // Narrows each wide character to a char, which is enough for the digits and colons
        // compared here.
        return std::string(t.Chars(), t.Chars() + t.Length());
    }
    // The requester of the filter's parameter lines.
    HReq* Lines() const { return panel->Line(0)->SubRequester(); }
    // A gadget message to the filter's lines, as the toolkit sends it.
    int Send(int msg, int id)
    {
        AIGadgetMsg m{};
        m.id = id;
        return AISendMessage(Lines(), msg, &m);
    }
    // Plays a whole edit: the text is offered for validation, put in the field, then the gadget is
    // released. The field is set from m.text after the validate message, so a change the handler
    // makes there is kept. The release comes last because the field must already hold the new text
    // by then.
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
    cWidgetsFilter* filter = nullptr;
};

TEST_F(EffectWidgets, TheTimeDisplaySwitchRedrawsTimeCodeFields)
{
    cMultiProject* project = cMultiProject::Current();
    ASSERT_EQ(project->mTimeCodeMode, 0);
    EXPECT_EQ(FieldText(), "95");
    ChangeModeTimeCode(1);
    EXPECT_EQ(FieldText(), "00:00:03:05");
    // At 30 frames a second this is 1 * 30 + 10 = 40 frames.
    Type(WidgetOf<cParameterTimeCodeDefaultGUI>(filter->start)->FieldId(), L"00:00:01:10");
    EXPECT_EQ(filter->start->Value(), 40);
    EXPECT_EQ(FieldText(), "00:00:01:10");
    ChangeModeTimeCode(0);
    // The typed entry left 40. Setting the parameter directly also shows that the field follows a
    // value that did not come from typing.
    filter->start->Value(95);
    EXPECT_EQ(FieldText(), "95");
    // In frame display the colon does not separate seconds from frames: the result is 110, not the
    // 40 that the time code reading gives.
    Type(WidgetOf<cParameterTimeCodeDefaultGUI>(filter->start)->FieldId(), L"1:10");
    EXPECT_EQ(filter->start->Value(), 110);
}

TEST_F(EffectWidgets, APickedColourIsWrittenAndAColourKeepsItsAlpha)
{
    Pixel const known = nPixel::Make(255, 12, 200, 40);
    // The board covers x from 150 to 749 and y from 120 to 519, so both picked points, (670, 470)
    // and (680, 480), fall on its plain background.
    HReq* board = AIOpenReq(150, 120, 600, 400, 0, "", NoMessages);
    ASSERT_NE(board, nullptr);
    board->background = known;
    board->RedrawBG();

    nQueued::Move(670, 470);
    // The click is queued before the swatch is pressed because the pick runs to its end inside
    // Send; the value is checked as soon as that returns.
    nQueued::Click(670, 470);
    Send(kAIMsgGadgetUp, WidgetOf<cParameterColorDefaultGUI>(filter->tint)->SwatchId());
    EXPECT_EQ(filter->tint->Value(), known);

    nQueued::Click(680, 480);
    Send(kAIMsgGadgetUp, WidgetOf<cParameterColorAlphaDefaultGUI>(filter->fill)->SwatchId());
    // Red, green and blue come from the screen while the alpha stays at the parameter's own 77.
    EXPECT_EQ(filter->fill->Value(), nPixel::Make(77, 12, 200, 40));
}

} // namespace
