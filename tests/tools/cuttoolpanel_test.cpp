// The cut tool's settings panel: the flood form's extra gadgets and the
// clamping of typed and stepped values.
#include "tests/requester/headlessscreen.h"

#include "blend/toolcontext.h"
#include "core/wstring.h"
#include "project/himage.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "tools/custombrush/cuttool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens the cut tool's panel on a headless screen and plays the user by sending gadget messages
// straight to the panel's handler.
class CutPanel : public ::testing::Test {
protected:
    Cutbrush16Tool* tool = nullptr;
    // A reference to the global context, so each assignment to ctx resets the context the tool
    // code itself sees.
    ToolContext& ctx = HImage.ToolCtx;

    void SetUp() override
    {
        OpenHeadlessScreen();
        tool = AsCutTool(GetCutbrush16Tool());
        ASSERT_NE(tool, nullptr);
        ctx = ToolContext{};
        ctx.Tool = &tool->Header;
    }
    void TearDown() override
    {
        tool->Header.DeleteTool(&tool->Header, 0);
        ctx = ToolContext{};
        CloseHeadlessScreen();
    }
    HReq* Open(bool flood)
    {
        // The gap closer flag decides which form is built, so it has to be set before the panel
        // opens.
        ToolCutSetGapCloser(&tool->Header, flood);
        EditCutBrushTool(&ctx);
        return tool->Panel;
    }
    void Close()
    {
        AICloseReq(tool->Panel);
        // Closing must clear the tool's pointer, since Open returns that pointer for the next
        // panel.
        EXPECT_EQ(tool->Panel, nullptr);
    }
    std::string Text(HReq* req, int id)
    {
        const cWString t = AIGetTextButton(req, id);
        std::string s;
        for (int i = 0; i < t.Length(); ++i)
            s += char(t[i]);
        return s;
    }
    void Type(HReq* req, int id, char const* text)
    {
        // The text goes into the gadget first because the message carries just the id; the handler
        // has to read the value back from the gadget.
        AISetTextButton(req, id, cWString(text, cWString::eDefault));
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = 1;
        CutToolMessage(req, kAIMsgGadgetUp, &m);
    }
    void Step(HReq* req, int id, int step)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        CutToolMessage(req, kAIMsgMiniSlider, &m);
    }
};

TEST_F(CutPanel, FloodFormAddsItsGadgetsAndEightyPixels)
{
    HReq* cut = Open(false);
    ASSERT_NE(cut, nullptr);
    const int cutHeight = cut->height;
    EXPECT_EQ(ChercheBoutonReq(cut, 100), nullptr);
    EXPECT_NE(ChercheBoutonReq(cut, 32), nullptr);
    Close();
    HReq* flood = Open(true);
    ASSERT_NE(flood, nullptr);
    EXPECT_EQ(flood->height - cutHeight, 80);
    for (int id : {100, 110, 120, 131})
        EXPECT_NE(ChercheBoutonReq(flood, id), nullptr) << id;
    Close();
}

TEST_F(CutPanel, TypedAndSteppedValuesStayInTheirRanges)
{
    HReq* r = Open(true);
    ASSERT_NE(r, nullptr);
    // Each case checks both the stored field and the text written back: 14 typed as the gap is
    // stored as 10 and the gadget then shows 10.
    struct Case {
        int id;
        char const* typed;
        int Cutbrush16Tool::*field;
        int stored;
    } const cases[] = {
        {100, "14", &Cutbrush16Tool::Gap, 10},     {120, "80", &Cutbrush16Tool::Range, 80},
        {120, "300", &Cutbrush16Tool::Range, 255}, {110, "-70", &Cutbrush16Tool::Expand, -50},
        {25, "250", &Cutbrush16Tool::Smooth, 100},
    };
    for (Case const& c : cases) {
        Type(r, c.id, c.typed);
        EXPECT_EQ(tool->*c.field, c.stored) << c.typed;
        EXPECT_EQ(Text(r, c.id), std::to_string(c.stored)) << c.typed;
    }
    // Range is already 255 from the last case on gadget 120, so a step up has no room; 1000 down
    // then stops at 0.
    Step(r, 121, 300);
    EXPECT_EQ(tool->Range, 255);
    Step(r, 121, -1000);
    EXPECT_EQ(tool->Range, 0);
    // Gadget 26 steps the value shown in gadget 25, where Smooth already stands at its limit of
    // 100.
    Step(r, 26, 7);
    EXPECT_EQ(tool->Smooth, 100);
    EXPECT_EQ(Text(r, 25), "100");

    // One release of each gadget must set both the tool's field and the matching sg variable.
    for (int id : {29, 32}) {
        AIGadgetMsg m{};
        m.id = id;
        CutToolMessage(r, kAIMsgGadgetUp, &m);
    }
    EXPECT_EQ(tool->Keep, 1);
    EXPECT_EQ(sgKeep, 1);
    EXPECT_EQ(tool->Display, 1);
    EXPECT_EQ(sgDisplayMode, 1);
    Close();
}

} // namespace
