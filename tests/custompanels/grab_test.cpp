// Grabbing the current tool into a button, and the button editor's rows.
#include "panelfixture.h"

#include "custompanels/toolicon.h"
#include "formats/deep.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiopenreq.h"
#include "tools/brushes/apen.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"
#include "requester/waitmove.h"
#include "platform/eventloop.h"
#include "tests/requester/queuedinput.h"
#include "tests/support/windowevents.h"

#include <cstring>

namespace {

// A painting tool whose mask is solid and whose tool line is fixed.
int ToolLine(NewTool*, char const* command, char* reply, int size)
{
    // Answers "backup" alone, within the size given. For other commands the reply stays untouched.
    if (std::strcmp(command, "backup") == 0)
        std::snprintf(reply, std::size_t(size), "vl_brush size 3");
    return 0;
}

MaskBlock* SolidMask(NewTool*)
{
    // Allocates a new mask at each call, with full coverage in its 8 x 8 pixels, so an icon made
    // from it shows the pen colour undiluted at its centre.
    MaskBlock* mask = AllocMaskBlock(8, 8);
    maskblock_clear(mask, 65535);
    return mask;
}

// Makes mTool the program's current tool for the length of a test, with known pens and a fixed
// answer to "backup", so that grabbed commands can be compared as text.
class Grab : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        mTool.Type = FindToolType(3);
        mTool.ToolCMD = ToolLine;
        mTool.GetMask = SolidMask;
        mBefore = HImage.CurrentTool;
        HImage.CurrentTool = &mTool;
        // Make takes alpha first, then red, green and blue: this pen is written into a command as
        // "ColorA: 255 128 0".
        HSetAPen(nPixel::Make(255, 255, 128, 0));
        HSetBPen(nPixel::Make(255, 1, 2, 3));
    }
    void TearDown() override
    {
        // HImage outlives the fixture, so its pointer must be off mTool before that member is
        // destroyed.
        HImage.CurrentTool = mBefore;
        FreeAllToolType();
        PanelTest::TearDown();
    }
    NewTool mTool{};
    NewTool* mBefore = nullptr;
};

TEST_F(Grab, ButtonsBringBackTheToolWithThePensAskedFor)
{
    struct Case {
        bool a, b;
        std::vector<std::string> cmds;
    };
    // The tool command comes first and the pens follow in the order A, B, each present just when
    // asked for.
    for (Case const& c : std::vector<Case>{{false, false, {"Tool:vl_brush size 3"}},
                                           {true, true, {"Tool:vl_brush size 3", "ColorA: 255 128 0", "ColorB: 1 2 3"}},
                                           {false, true, {"Tool:vl_brush size 3", "ColorB: 1 2 3"}}}) {
        cAutoButton b(cAutoButton::eButton);
        ASSERT_TRUE(b.GrabTool(c.a, c.b));
        ASSERT_EQ(b.mCmd.Count(), int(c.cmds.size()));
        for (int k = 0; k < b.mCmd.Count(); ++k)
            EXPECT_EQ(S(b.mCmd[k]), c.cmds[std::size_t(k)]);
        std::string const icon = S(b.mFile);
        // One underscore, an identifier of 36 characters and ".dip" make 41. The leading
        // underscore matters to the clean-up, which may remove such icons once no panel names them
        // but spares the others.
        ASSERT_EQ(icon.size(), 41u) << icon;
        EXPECT_EQ(icon[0], '_');
        ASSERT_TRUE(Exists("icons/" + icon)) << icon;
        std::string const path = Home("icons/" + icon);
        int w = 0, h = 0;
        ASSERT_EQ(testDEEP(path.c_str(), &w, &h), 1001);
        // The block has to be allocated at the size testDEEP reported before LiDeep can fill it.
        RGBABlock* image = AllocBlock(w, h);
        ASSERT_EQ(LiDeep(path.c_str(), image), cLoadRefusal());
        // The longer side of an icon is held to 24 pixels. The solid mask makes the middle pixel
        // the plain A pen.
        EXPECT_LE(std::max(image->width, image->height), 24);
        EXPECT_EQ(image->rows[image->height / 2][image->width / 2], nPixel::Make(255, 255, 128, 0));
        rgbablock_free(image);
    }

    mTool.Type = FindToolType(1001); // a tool that cannot be grabbed
    auto* panel = new cMenuAnimator;
    // The panel has to be open for the grabbed button to be laid out; the width of 25 at the end
    // depends on it.
    panel->OpenReq();
    cAutoButton b;
    b.ExecuteCmd(panel, W("Grab:ABPen"));
    EXPECT_EQ(panel->mButtons.Count(), 0);
    mTool.Type = FindToolType(3);
    // The argument in lower case still asks for both pens: the new button holds the tool, ColorA
    // and ColorB.
    b.ExecuteCmd(panel, W("Grab:abpen"));
    ASSERT_EQ(panel->mButtons.Count(), 1);
    EXPECT_EQ(panel->mButtons[0].mType, cAutoButton::eButton);
    EXPECT_EQ(panel->mButtons[0].mCmd.Count(), 3);
    EXPECT_EQ(panel->mButtons[0].mW, 25); // laid out again
}

TEST_F(Grab, MasksTintWithThePenPremultiplied)
{
    MaskBlock* mask = AllocMaskBlock(3, 1);
    mask->rows[0][0] = 65535;
    mask->rows[0][1] = 255; // high byte 0
    mask->rows[0][2] = 128 << 8;
    // The high byte of a mask value becomes the alpha and scales the colours. 65535 gives 255 and
    // the full pen, 255 gives 0 and an empty pixel, and 128 << 8 gives 128, with red 200 * 128 /
    // 255 = 100 and green 100 * 128 / 255 = 50.
    RGBABlock* tinted = TintMask(mask, nPixel::Make(255, 200, 100, 0));
    EXPECT_EQ(tinted->rows[0][0], nPixel::Make(255, 200, 100, 0));
    EXPECT_EQ(tinted->rows[0][1], 0u);
    EXPECT_EQ(tinted->rows[0][2], nPixel::Make(128, 100, 50, 0));
    rgbablock_free(tinted);
    FreeMaskBlock(mask);
}

TEST_F(Grab, EditorRowsOfferANewCommandUpToTen)
{
    HReq* req = AIOpenReq(258, 345, 0, 0, 0, "edit", nullptr);
    ASSERT_NE(req, nullptr);
    cAutoButton b(cAutoButton::eButton);
    b.mEditTop = 113;
    // Row k has the button number 1000 + k. Nine commands fill 1000 to 1008 and leave 1009 for the
    // new one; a tenth command takes 1009 itself and no row 1010 appears.
    for (int i = 0; i < 9; ++i)
        b.mCmd.Append(W("Nop:"));
    b.BuildCommandRows(req);
    EXPECT_EQ(AIGetButtonType(req, 1008), kButtonTypePopup);
    EXPECT_EQ(AIGetButtonType(req, 1009), kButtonTypePopup); // the new command
    b.mCmd.Append(W("Nop:"));
    b.BuildCommandRows(req);
    EXPECT_EQ(AIGetButtonType(req, 1009), kButtonTypePopup);
    EXPECT_EQ(AIGetButtonType(req, 1010), -1);
    // Two commands are left at 1000 and 1001, so 1002 offers the new one. Rows that were built
    // earlier stay as flat buttons instead of vanishing.
    b.mCmd.Remove(0, 8);
    b.BuildCommandRows(req);
    EXPECT_EQ(AIGetButtonType(req, 1002), kButtonTypePopup);
    EXPECT_EQ(AIGetButtonType(req, 1003), kButtonTypeFlat); // inactive rows
    EXPECT_EQ(AIGetButtonType(req, 1010), -1);

    // Without a display the editor's modal loop ends unanswered: a cancel.
    b.mEditTop = 0;
    // mEditTop was set to 0 just before, so the 113 expected below can come only from this call.
    EXPECT_EQ(b.Edit(), 0);
    EXPECT_EQ(b.mType, cAutoButton::eButton); // the cancel mark undone
    EXPECT_EQ(b.mCmd.Count(), 2);
    EXPECT_EQ(b.mEditTop, 113);
}

} // namespace

namespace {

// Chooses line row of the next popup, which opens with line 0 under the pointer at (300, 300).
void ChooseLine(int row)
{
    nQueued::Move(300, 300);
    // The move must be handled before the popup opens, since the popup places itself by the
    // pointer.
    while (WindowSystemHasEvents())
        PumpOneEvent(0);
    WaitMove(0);
    // Stays in the queue on purpose: the popup opened by the following SetCmd has to receive it.
    // Lines are 16 pixels high, so row 0 is hit at y 302 and row 3 at y 350.
    nQueued::Release(319, 290 + 16 * row + 12);
}

TEST_F(Grab, CommandMenuLinesWriteInsertAndRemoveCommands)
{
    cAutoButton b(cAutoButton::eButton);
    for (char const* c : {"Cmd:a", "Cmd:b", "Cmd:c"})
        b.mCmd.Append(W(c));
    auto commands = [&b] {
        std::string all;
        for (int k = 0; k < b.mCmd.Count(); ++k)
            all += S(b.mCmd[k]) + ";";
        return all;
    };
    // The cases work on one button in turn, each starting from the text the previous one left, so
    // their order matters. An index equal to the number of commands means the new row: after the
    // third case two commands are left, and {2, 2} appends the A pen, while {0, 3} overwrites
    // command 0 with it.
    struct Case {
        int index, row;
        char const* after;
    };
    // On a command's row: 0 remove, 1 insert "Nop:", 3 the A pen; on the new
    // row: 0 nothing, 1 typed line, 2 the A pen, 4 the tool.
    for (Case c : {Case{0, 1, "Nop:;Cmd:a;Cmd:b;Cmd:c;"}, {0, 0, "Cmd:a;Cmd:b;Cmd:c;"}, {2, 0, "Cmd:a;Cmd:b;"},
                   {2, 2, "Cmd:a;Cmd:b;ColorA: 255 128 0;"}, {3, 0, "Cmd:a;Cmd:b;ColorA: 255 128 0;"},
                   {0, 3, "ColorA: 255 128 0;Cmd:b;ColorA: 255 128 0;"},
                   {3, 4, "ColorA: 255 128 0;Cmd:b;ColorA: 255 128 0;Tool:vl_brush size 3;"}}) {
        ChooseLine(c.row);
        // The result is 1 for any chosen line, even for {3, 0}, which changes nothing.
        EXPECT_EQ(b.SetCmd(c.index), 1) << c.index << " " << c.row;
        EXPECT_EQ(commands(), c.after) << c.index << " " << c.row;
    }
    EXPECT_EQ(b.SetCmd(0), 0); // closed without a choice
}

} // namespace
