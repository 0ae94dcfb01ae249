// The custom brush edit panel, its transforms and its on-canvas handles.
#include "shippedtexts.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/heard.h"

#include "penfixture.h"

#include "platform/intuimessage.h"

#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/reqpos.h"
#include "tools/custombrush/brushedit.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushtransform.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/custombrush/edithandles.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(BrushEditRules, SidesAndAngles)
{
    // Doubling stops at 65536, the largest side: 40000 would give 80000 and is cut, while 30000
    // gives 60000 and passes.
    EXPECT_EQ(BrushSideDouble(40000), 65536);
    EXPECT_EQ(BrushSideDouble(30000), 60000);
    EXPECT_EQ(BrushSideDouble(65536), 65536);
    // Halving drops the remainder, so 3 gives 1, and a result of 0 is raised to 1 because a side
    // is at least one pixel.
    EXPECT_EQ(BrushSideHalve(1), 1);
    EXPECT_EQ(BrushSideHalve(3), 1);
    EXPECT_EQ(BrushSideClamp(0), 1);
    EXPECT_EQ(BrushSideClamp(70000), 65536);
    EXPECT_EQ(BrushSideClamp(LLONG_MIN), 1);
    // (int)(50 × 33 / 100); a source side of 0 cannot divide.
    EXPECT_EQ(BrushSideFollow(33, 100, 50), 16);
    // The arguments are the side that leads, its own source side and the source side of the one
    // that follows: 20 × 100 / 50 = 40.
    EXPECT_EQ(BrushSideFollow(20, 50, 100), 40);
    // 1 × 50 / 100 truncates to 0 and is raised to 1; the next line runs far past the top and is
    // cut to 65536.
    EXPECT_EQ(BrushSideFollow(1, 100, 50), 1);
    EXPECT_EQ(BrushSideFollow(60000, 1, 65536), 65536);
    EXPECT_EQ(BrushSideFollow(7, 0, 50), 7);

    // The two rules differ. Stepping takes off at most one turn, and already does so past 359, so
    // 359.5 becomes -0.5 and 725 becomes 365. Typing removes whole turns and keeps the sign, so
    // 725 becomes 5 and 359.5 stays.
    struct Case {
        double in, stepped, typed;
    } const cases[] = {
        {360, 0, 0},        {359.5, -0.5, 359.5}, {-360, 0, 0},  {725, 725 - 360, 5},
        {-720, -360, 0},    {-90, -90, -90},      {0, 0, 0},      {1e300, 1e300 - 360, 0},
    };
    for (Case c : cases) {
        EXPECT_DOUBLE_EQ(BrushAngleStep(c.in), c.stepped) << c.in;
        EXPECT_DOUBLE_EQ(BrushAngleTyped(c.in), c.typed) << c.in;
    }
    // EXPECT_DOUBLE_EQ takes -0.0 and 0.0 as equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(BrushAngleTyped(-720))); // shown as 0.00, not -0.00
    EXPECT_EQ(BrushAngleTyped(std::nan("")), 0);
}

TEST(BrushEditRules, ChangedSizes)
{
    // A border counts on both sides: 20 + 2 × 3 = 26. A quarter turn swaps the sides exactly, but
    // even 0.005 degrees adds two pixels each way. The turned size is not just the extent rounded
    // up: 10 × 10 at 45 degrees spans 14.14 and gives 16, at 30 degrees 13.66 and gives 14.
    struct Case {
        int w, h, border;
        double angle, aspect;
        int rw, rh;
    } const cases[] = {
        {64, 33, 0, 0.005, 1, 66, 35}, {64, 33, 0, 90, 1, 33, 64}, {10, 10, 0, 45, 1, 16, 16},
        {10, 10, 0, 30, 1, 14, 14},    {20, 10, 3, 0, 1, 26, 16},  {64, 33, 0, 0, 1, 64, 33},
    };
    for (Case c : cases) {
        int rw = -1, rh = -1;
        ASSERT_TRUE(BrushChangedSize(c.w, c.h, c.border, c.angle, c.aspect, &rw, &rh)) << c.w << " " << c.angle;
        EXPECT_EQ(rw, c.rw) << c.w << "x" << c.h << " " << c.angle;
        EXPECT_EQ(rh, c.rh) << c.w << "x" << c.h << " " << c.angle;
    }
    // Blocks an int cannot count: the sides themselves, the bordered block and
    // the turned result.
    int rw = 7, rh = 7;
    // 65536 × 60000 is about 3.9 billion, above the int limit of 2147483647.
    EXPECT_FALSE(BrushChangedSize(65536, 60000, 0, 0, 1, &rw, &rh));
    // The bare block of 65536 × 32766 still fits an int; with 20 pixels of border around it, 65576
    // × 32806 does not.
    EXPECT_FALSE(BrushChangedSize(65536, 32766, 20, 0, 1, &rw, &rh));
    // 1.3 billion pixels fit before the turn, but at 45 degrees both sides grow to about 60483 and
    // the product passes the limit.
    EXPECT_FALSE(BrushChangedSize(65536, 20000, 0, 45, 1, &rw, &rh));
    EXPECT_FALSE(BrushChangedSize(100, 100, 0, std::nan(""), 1, &rw, &rh));
    // A refused size leaves the caller's variables as they were.
    EXPECT_EQ(rw, 7);
    // 65536 × 32000 is 2097152000, just under the limit, so the largest side alone is no reason to
    // refuse.
    ASSERT_TRUE(BrushChangedSize(65536, 32000, 0, 0, 1, &rw, &rh));
    EXPECT_EQ(rw, 65536);
}

// Stands in for the preference store, keyed "section/key". It is global because the hooks below
// are lambdas without captures, and SetUp empties it so that no test sees another's values.
std::map<std::string, std::string> gPrefs;

// A custom brush of 8 × 6 opaque pixels on the page's drawing context, with
// the window system headless for the panel.
class BrushEdit : public PenTest {
protected:
    // Collects the warnings raised during a test; the tests read them back with Said().
    cHeard mHeard;

    ShippedTexts texts;
    Custombrush16Tool* t = nullptr;
    RGBABlock* screenPage = nullptr;
    NewFoncDraw user; // the shape mode a handle sets aside while it runs

    // The screen is opened first and its page remembered before Use() installs the tool, so that
    // TearDown can put that page back. The brush is set before the edit and handle states are
    // reset, which gives each test fresh ones.
    void SetUp() override
    {
        OpenHeadlessScreen();
        screenPage = HImage.page;
        Use(GetCustombrush16Tool());
        t = AsCustombrush(tool);
        ASSERT_NE(t, nullptr);
        HImage.CurrentTool = tool;
        HImage.CurrentShape = &user;
        Brush(8, 6);
        // Both states are globals that outlive a fixture, so values left by an earlier test would
        // otherwise leak into this one.
        gBrushEdit = cBrushEditState{};
        gEditHandle = cEditHandleState{};
        gPrefs.clear();
        cPlatformHooks h;
        // Looks the key up and falls back to the caller's default; the text is cut to size - 1
        // characters and its length is returned.
        h.loadPrefString = [](cWString const& s, cWString const& k, char* b, cWString const& def, int size) {
            const std::string key = std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars();
            auto it = gPrefs.find(key);
            const std::string v = it != gPrefs.end() ? it->second : std::string(cMBString(def).Chars());
            std::strncpy(b, v.c_str(), std::size_t(size) - 1);
            // strncpy writes no terminator when the text fills the buffer, so it is added here.
            b[size - 1] = 0;
            return int(std::strlen(b));
        };
        h.savePrefString = [](cWString const& s, cWString const& k, cWString const& v) {
            gPrefs[std::string(cMBString(s).Chars()) + "/" + cMBString(k).Chars()] = cMBString(v).Chars();
            return 1;
        };
        SetPlatformHooks(h);
    }
    // A running handle is ended before the panel it reports to is closed, and both happen while
    // the preference hooks are still installed. CurrentShape points at a member of this fixture
    // and must be cleared before the fixture is destroyed.
    void TearDown() override
    {
        CloseMetaFonctionNoDry();
        CloseCustomBrushEdit();
        HImage.CurrentShape = nullptr;
        SetPlatformHooks(cPlatformHooks{});
        HImage.CurrentTool = nullptr;
        PenTest::TearDown();
        HImage.page = screenPage;
        CloseHeadlessScreen();
    }
    // Fills a block with one opaque colour, wraps it in a brush animation and hands that to the
    // tool through the drawing context.
    void Brush(int w, int h)
    {
        RGBABlock* block = AllocBlock(w, h);
        ASSERT_NE(block, nullptr);
        block->Fill(nPixel::Make(255, 200, 10, 10));
        cb_ImageAnim* b = cb_NewAnim(w, h, 1.0, 0);
        ASSERT_NE(b, nullptr);
        b->SetImage(block);
        ASSERT_EQ(CustomBrush16SetAnim(&ctx, b, 1), 1);
    }
    // The rebuilt brush when a transform has made one, otherwise the source brush.
    cb_ImageAnim* InUse() { return t->ChangedBrush ? t->ChangedBrush : t->Brush; }

    // The panel.
    HReq* Open()
    {
        OpenCustomBrushEdit(&ctx);
        // An ASSERT macro needs a function returning void, so a missing panel is reported here
        // without ending the test.
        EXPECT_NE(CustomReq, nullptr);
        return CustomReq;
    }
    static std::string Text(int id)
    {
        const cWString s = AIGetTextButton(CustomReq, id);
        return cMBString(s).Chars();
    }
    // Sends the message of a released gadget straight to the panel, so no window events are
    // needed. The buttons value is passed on, which lets a test send the toolkit's code for an
    // abandoned edit.
    static void Act(int id, int buttons = 1)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = buttons;
        AICustomMsg(CustomReq, kAIMsgGadgetUp, &m);
    }
    // The text goes into the gadget first, because the message that follows makes the panel read
    // it from there.
    static void Type(int id, char const* text, int buttons = 1)
    {
        AISetTextButton(CustomReq, id, cWString(text, cWString::eDefault));
        Act(id, buttons);
    }
    // The step is a signed amount added to the field's value, not a new position.
    static void Slide(int id, int step)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.step = step;
        AICustomMsg(CustomReq, kAIMsgMiniSlider, &m);
    }

    // The pointer for the handles.
    static int Event(int (*step)(), int x, int y, unsigned buttons)
    {
        HImage.device = cPointDevice{};
        HImage.device.X = x;
        HImage.device.Y = y;
        HImage.device.Buttons = buttons;
        return step();
    }
};

TEST_F(BrushEdit, TransformsRebuildTheBrushAtOnce)
{
    CB_DoubleBrushSize();
    EXPECT_EQ(t->Width, 16);
    EXPECT_EQ(t->Height, 12);
    // The pointer is read next, so a missing rebuild has to end the test here.
    ASSERT_NE(t->ChangedBrush, nullptr);
    EXPECT_EQ(t->ChangedBrush->Width, 16);
    EXPECT_EQ(t->ChangedBrush->Height, 12);

    CB_BrushHalveHeight();
    EXPECT_EQ(InUse()->Height, 6);
    EXPECT_EQ(InUse()->Width, 16);

    // The quarter turn swaps the sides of the 16 × 6 brush.
    CB_RotBrush90();
    EXPECT_EQ(t->Rotation, 90);
    EXPECT_EQ(InUse()->Width, 6);
    EXPECT_EQ(InUse()->Height, 16);

    CB_FlipBrushX();
    CB_RemoveTransparency();
    EXPECT_EQ(t->FlipX, 1);
    EXPECT_EQ(t->Opaque, 1);
    CB_FlipBrushX();
    EXPECT_EQ(t->FlipX, 0);

    // Quarter turns step within -359 .. 359.
    struct Case {
        double from, to;
    } const turns[] = {{270, 0}, {269.5, -0.5}, {-300, -210}};
    // 270 + 90 reaches 360 and gives 0; 269.5 + 90 = 359.5 is past 359 and gives -0.5; -300 + 90 =
    // -210 is in range and stays.
    for (Case c : turns) {
        t->Rotation = c.from;
        CB_RotBrush90();
        EXPECT_DOUBLE_EQ(t->Rotation, c.to) << c.from;
    }

    // Outlines: the key action up to 20 in the edit colour, the script's up
    // to 10 in the A pen, which leaves the edit state's colour alone.
    t->Rotation = 0;
    t->Border = 20;
    CB_AddOutLine();
    EXPECT_EQ(t->Border, 20);
    const Pixel pen = nPixel::Make(255, 0, 0, 255), edit = nPixel::Make(255, 0, 255, 0);
    // The context holds a pointer to a local colour, so it is cleared again before this test
    // returns.
    ctx.ColorA = const_cast<Pixel*>(&pen);
    // The script's outline adds one up to 10 and also pulls a larger border down: 3 becomes 4, 10
    // stays and 12 becomes 10.
    for (auto [from, to] : {std::pair{10, 10}, std::pair{12, 10}, std::pair{3, 4}}) {
        t->Border = from;
        t->BorderColor = edit;
        CB_AddOutLineQuorvel();
        EXPECT_EQ(t->Border, to) << from;
        EXPECT_EQ(t->BorderColor, pen);
        // The edit state was never given this colour directly, so the call must have copied it
        // from the tool before the tool's own colour changed to the pen.
        EXPECT_EQ(gBrushEdit.BorderColor, edit);
    }
    ctx.ColorA = nullptr;
    EXPECT_TRUE(mHeard.Said().empty());
}

TEST_F(BrushEdit, TransformsNeedTheCustomBrush)
{
    t->Width = 8;
    // With no tool in the context both calls must do nothing: no size change, no flip and no
    // rebuilt brush. The tool is put back before the checks.
    ctx.Tool = nullptr;
    CB_DoubleBrushSize();
    CB_FlipBrushY();
    ctx.Tool = tool;
    EXPECT_EQ(t->Width, 8);
    EXPECT_EQ(t->FlipY, 0);
    EXPECT_EQ(t->ChangedBrush, nullptr);
}

TEST_F(BrushEdit, ABrushTooLargeForMemoryIsWarnedOfAndKept)
{
    t->Width = 40000;
    t->Height = 30000;
    // The sides would become 65536 and 60000, whose product an int cannot hold.
    CB_DoubleBrushSize();
    // Refused, the edit state is the tool's again.
    EXPECT_EQ(gBrushEdit.Width, 40000);
    EXPECT_EQ(gBrushEdit.Height, 30000);
    // The message is indexed next, so the test stops here unless exactly one was raised.
    ASSERT_EQ(mHeard.Said().size(), 1u);
    EXPECT_EQ(mHeard.Said()[0], GetLocalString(1000));
    EXPECT_EQ(t->ChangedBrush, nullptr);
    EXPECT_EQ(t->Width, 40000);

    // The panel's double button: the values shown, the preview warned of.
    Open();
    // Unlike the key action above, the panel's button keeps the doubled values in its fields even
    // though no brush can be built from them, so the user can lower them.
    Act(80);
    EXPECT_EQ(Text(5), "65536");
    EXPECT_EQ(Text(10), "60000");
    EXPECT_EQ(mHeard.Said().size(), 2u);
}

TEST_F(BrushEdit, PanelFieldsAreClampedAndShown)
{
    Open();
    EXPECT_EQ(Text(5), "8");
    EXPECT_EQ(Text(10), "6");
    EXPECT_EQ(Text(15), "0.00");
    // Gadget 5 is the width, 10 the height, 15 the angle and 20 the border. Sides are held in 1 ..
    // 65536 and the border in 0 .. 20; angles lose whole turns, so -400.5 becomes -40.50. Text
    // that is no number ends at the lowest width, 1.
    struct Case {
        int id;
        char const* typed;
        char const* shown;
    } const cases[] = {
        {5, "0", "1"},        {5, "70000", "65536"}, {5, "junk", "1"},      {10, "-4", "1"},
        {15, "725", "5.00"},  {15, "-720", "0.00"},  {15, "-400.5", "-40.50"}, {20, "25", "20"},
        {20, "-3", "0"},      {20, "7", "7"},
    };
    for (Case c : cases) {
        Type(c.id, c.typed);
        EXPECT_EQ(Text(c.id), c.shown) << c.id << " " << c.typed;
    }
    EXPECT_EQ(gBrushEdit.Border, 7);

    // An edit given up (toolkit code 11) changes nothing.
    Type(5, "33", 11);
    // The last width typed above was "junk", which left 1; the abandoned 33 must not replace it.
    EXPECT_EQ(gBrushEdit.Width, 1);

    // Sliders clamp as the fields do.
    Slide(21, 40);
    // 7 + 40 = 47 is cut to 20, and the width of 1 less 5 is raised to 1 again.
    EXPECT_EQ(Text(20), "20");
    Slide(6, -5);
    EXPECT_EQ(Text(5), "1");
    // 350 + 15 = 365, which is shown as 5 once the whole turn is taken off.
    gBrushEdit.Angle = 350;
    Slide(16, 15);
    EXPECT_EQ(Text(15), "5.00");

    // Quarter-turn buttons: 87 from 270 gives 0, 86 from 0 gives -90.
    Type(15, "270");
    Act(87);
    EXPECT_EQ(Text(15), "0.00");
    Act(86);
    EXPECT_EQ(Text(15), "-90.00");
}

TEST_F(BrushEdit, ConstrainKeepsTheSourceProportion)
{
    // The tool's sides and the source brush agree at 100 × 50, so the proportion to keep is 2 to
    // 1.
    t->Width = 100;
    t->Height = 50;
    Brush(100, 50);
    Open();
    Act(24);
    EXPECT_EQ(gBrushEdit.Constrain, 1);
    // The height follows as 33 × 50 / 100 = 16.5, cut to 16. Typing the height then drives the
    // width the other way: 20 × 100 / 50 = 40.
    Type(5, "33");
    EXPECT_EQ(Text(10), "16");
    Type(10, "20");
    EXPECT_EQ(Text(5), "40");
    // The slider moves the width from 40 to 50 and the height follows to 25, so Constrain holds
    // for sliders as well as typing.
    Slide(6, 10);
    EXPECT_EQ(Text(5), "50");
    EXPECT_EQ(Text(10), "25");
}

TEST_F(BrushEdit, ApplyRebuildsWithTheEditStateAndResetReturnsToTheSource)
{
    Open();
    Type(15, "90");
    Act(30);
    EXPECT_EQ(t->ChangedBrush, nullptr); // only the apply button rebuilds
    Act(75);
    EXPECT_EQ(t->Rotation, 90);
    EXPECT_EQ(t->FlipX, 1);
    ASSERT_NE(t->ChangedBrush, nullptr);
    // The 8 × 6 source turned by 90 degrees is 6 wide and 8 high.
    EXPECT_EQ(t->ChangedBrush->Width, 6);
    EXPECT_EQ(t->ChangedBrush->Height, 8);

    Type(5, "30");
    // Reset drops the unapplied width of 30 along with the angle and flip applied before, and
    // turns antialiasing on in both the state and its checkbox.
    Act(70);
    EXPECT_EQ(Text(5), "8");
    EXPECT_EQ(Text(15), "0.00");
    EXPECT_EQ(gBrushEdit.FlipX, 0);
    EXPECT_EQ(gBrushEdit.AAliasing, 1);
    EXPECT_EQ(AIGetCheckBox(CustomReq, 25), 1);
}

TEST_F(BrushEdit, CancelledColourPickKeepsTheOutlineColour)
{
    Open();
    const Pixel before = nPixel::Make(255, 1, 2, 3);
    gBrushEdit.BorderColor = before;
    // The pick shows the colours under the pointer as it moves, then the
    // space bar gives it up: the colour goes back.
    for (int x : {10, 20, 30}) {
        // The messages are queued before the gadget is pressed, because the pick runs inside that
        // call and reads them there; without the key at the end nothing here would finish it.
        IntuiMessage* m = NewIntuiMessage();
        m->Class = kMsgPointerMoved;
        m->Device.X = x;
        m->Device.Y = 10;
        m->MouseX = x * 65536;
        m->MouseY = 10 * 65536;
    }
    IntuiMessage* key = NewIntuiMessage();
    key->Class = kMsgKey;
    key->Code = 0x31;
    key->Character = ' ';
    Act(22);
    EXPECT_EQ(gBrushEdit.BorderColor, before);
    // A colour the picker reports becomes the outline colour.
    EditPickColor(nullptr, nPixel::Make(255, 9, 9, 9), 1);
    EXPECT_EQ(gBrushEdit.BorderColor, nPixel::Make(255, 9, 9, 9));
}

TEST_F(BrushEdit, PositionIsKeptAcrossClosingAndInThePreferences)
{
    gPrefs["CustomBrushEdit/WIN_X"] = "140";
    gPrefs["CustomBrushEdit/WIN_Y"] = "junk";
    LoadCustomBrushEditPrefs();
    Open();
    int x0, y0;
    AIGetReqPos(CustomReq, &x0, &y0);
    EXPECT_EQ(x0, 140);
    // The position is read back rather than assumed to be 200, 90, and the later checks compare
    // with what was read.
    AIMoveReq(CustomReq, 200, 90, 1);
    int x, y;
    AIGetReqPos(CustomReq, &x, &y);

    // Closing ends a running handle and remembers the place.
    Act(17);
    EXPECT_TRUE(EditRotationHandleRunning());
    EXPECT_EQ(AIGetCheckBox(CustomReq, 17), 1);
    CloseCustomBrushEdit();
    EXPECT_EQ(CustomReq, nullptr);
    // Closing the panel must also end the rotation handle, or it would go on running with no panel
    // to report to.
    EXPECT_EQ(GetMeta(), nullptr);
    Open();
    int x2, y2;
    AIGetReqPos(CustomReq, &x2, &y2);
    EXPECT_EQ(x2, x);
    EXPECT_EQ(y2, y);

    SaveCustomBrushEditPrefs();
    // Saving closes the panel as well, and the last position is what reaches the store.
    EXPECT_EQ(CustomReq, nullptr);
    EXPECT_EQ(gPrefs["CustomBrushEdit/WIN_X"], std::to_string(x));
    EXPECT_EQ(gPrefs["CustomBrushEdit/WIN_Y"], std::to_string(y));
}

TEST(EditHandleMath, QuadCorners)
{
    double X[4], Y[4];
    // Given the anchor P1 at (200, 150), the upright 100 × 50 quad has its opposite corner P3 at
    // (300, 200). The corners come back in order, with index 2 as P3.
    ComputePosValue(200, 150, 100, 50, 0, &X[0], &X[1], &X[2], &X[3], &Y[0], &Y[1], &Y[2], &Y[3], 1);
    EXPECT_DOUBLE_EQ(X[2], 300);
    EXPECT_DOUBLE_EQ(Y[2], 200);
    // Pixel aspect 2: a 10 × 10 brush spans 10 × 10 page pixels upright and 20 × 5 turned a quarter.
    for (auto [angle, w, h] : {std::tuple{0.0, 10.0, 10.0}, std::tuple{90.0, 20.0, 5.0}}) {
        ComputePosValue(0, 0, 10, 10, angle, &X[0], &X[1], &X[2], &X[3], &Y[0], &Y[1], &Y[2], &Y[3], 2);
        // Which corner lies outermost depends on the angle, so the extent is taken over all four.
        EXPECT_NEAR(*std::max_element(X, X + 4) - *std::min_element(X, X + 4), w, 1e-9) << angle;
        EXPECT_NEAR(*std::max_element(Y, Y + 4) - *std::min_element(Y, Y + 4), h, 1e-9) << angle;
    }
    int dx, dy;
    // The inverse of the call above: from the pointer on P3 back to the anchor.
    EditHandleAnchor(300, 200, 100, 50, 0, 1, &dx, &dy);
    EXPECT_EQ(dx, 200);
    EXPECT_EQ(dy, 150);
    // Any angle and aspect: the pointer lies on P3 up to the anchor's rounding.
    EditHandleAnchor(500, 400, 70, 30, 33, 1.5, &dx, &dy);
    ComputePosValue(dx, dy, 70, 30, 33, &X[0], &X[1], &X[2], &X[3], &Y[0], &Y[1], &Y[2], &Y[3], 1.5);
    // The anchor is held in whole pixels, so P3 can miss the pointer by about one pixel on each
    // axis.
    EXPECT_NEAR(X[2], 500, 1.01);
    EXPECT_NEAR(Y[2], 400, 1.01);

    // Directions seen from the anchor, without jumps above and below it.
    EXPECT_DOUBLE_EQ(EditHandleDirection(10, 0, 0, 0, 1), 180);
    EXPECT_DOUBLE_EQ(EditHandleDirection(0, 10, 0, 0, 1), 90);
    EXPECT_DOUBLE_EQ(EditHandleDirection(0, -10, 0, 0, 1), 270);
    // One pixel to either side at a distance of 10 is about 5.7 degrees each, 11.4 together, hence
    // the tolerance of 12. To the left of the anchor the direction jumps between 0 and 360, which
    // the next line pins down.
    EXPECT_NEAR(EditHandleDirection(1, 10, 0, 0, 1), EditHandleDirection(-1, 10, 0, 0, 1), 12);
    EXPECT_NEAR(EditHandleDirection(-10, -1, 0, 0, 1) - EditHandleDirection(-10, 1, 0, 0, 1), 360, 12);
}

TEST_F(BrushEdit, SizeHandleDrag)
{
    Open();
    gBrushEdit.Width = 100;
    gBrushEdit.Height = 50;
    Act(7);
    ASSERT_TRUE(EditSizeHandleRunning());
    // Width and height share one handle, so starting it from either gadget checks both boxes.
    EXPECT_EQ(AIGetCheckBox(CustomReq, 7), 1);
    EXPECT_EQ(AIGetCheckBox(CustomReq, 12), 1);
    // While no button is down the quad follows the pointer, with P3 on it and P1 one brush size up
    // and to the left.
    Event(AddMetaBrush, 300, 200, 0);
    EXPECT_DOUBLE_EQ(gEditHandle.X1, 200);
    EXPECT_DOUBLE_EQ(gEditHandle.Y1, 150);
    EXPECT_DOUBLE_EQ(gEditHandle.X3, 300);
    EXPECT_DOUBLE_EQ(gEditHandle.Y3, 200);
    Event(AddMetaBrush, 300, 200, 1);
    // The press fixed the anchor at (200, 150), so the size is the pointer's distance from it: 260
    // - 200 = 60 and 230 - 150 = 80.
    Event(AddMetaBrush, 260, 230, 1);
    EXPECT_EQ(gEditHandle.TempWidth, 60);
    EXPECT_EQ(gEditHandle.TempHeight, 80);
    EXPECT_EQ(Text(5), "60");
    Event(AddMetaBrush, 150, 100, 1); // left of and above the anchor
    EXPECT_EQ(gEditHandle.TempWidth, 1);
    EXPECT_EQ(gEditHandle.TempHeight, 1);
    Event(AddMetaBrush, 240, 210, 1);
    // Letting go of the button stores the dragged size, 40 × 60, in the edit state and ends the
    // handle.
    Event(AddMetaBrush, 240, 210, 0);
    EXPECT_EQ(gBrushEdit.Width, 40);
    EXPECT_EQ(gBrushEdit.Height, 60);
    EXPECT_FALSE(EditSizeHandleRunning());
    EXPECT_EQ(AIGetCheckBox(CustomReq, 7), 0);
    EXPECT_EQ(t->Width, 8); // nothing is applied

    // With Constrain on a 100 × 50 source: the width handle leads, then the height one.
    gBrushEdit.bck_Width = 100;
    gBrushEdit.bck_Height = 50;
    gBrushEdit.Constrain = 1;
    // The gadget that started the handle decides which side leads. From 7 the width is 230 - 200 =
    // 30 and the height follows as 15, whatever the pointer's y; from 12 the height is 170 - 150 =
    // 20 and the width follows as 40.
    struct Case {
        int toggle, x, y, w, h;
    } const cases[] = {{7, 230, 240, 30, 15}, {12, 290, 170, 40, 20}};
    for (Case c : cases) {
        // The size is set again for each case because it places the anchor at the press.
        gBrushEdit.Width = 100;
        gBrushEdit.Height = 50;
        Act(c.toggle);
        Event(AddMetaBrush, 300, 200, 1); // anchor (200, 150)
        Event(AddMetaBrush, c.x, c.y, 1);
        EXPECT_EQ(gEditHandle.TempWidth, c.w) << c.toggle;
        EXPECT_EQ(gEditHandle.TempHeight, c.h) << c.toggle;
        Event(AddMetaBrush, c.x, c.y, 2); // the right button leaves the size as it was
        EXPECT_FALSE(EditSizeHandleRunning());
        EXPECT_EQ(gBrushEdit.Width, 100);
        EXPECT_EQ(gBrushEdit.Height, 50);
    }
}

TEST_F(BrushEdit, RotationHandleDrag)
{
    Open();
    gBrushEdit.Width = 100;
    gBrushEdit.Height = 50;
    Act(17);
    ASSERT_TRUE(EditRotationHandleRunning());
    Event(AddMetaBrushRot, 300, 200, 0);
    EXPECT_DOUBLE_EQ(gEditHandle.X3, 300);
    EXPECT_DOUBLE_EQ(gEditHandle.Y3, 200);
    Event(AddMetaBrushRot, 300, 200, 1); // the press fixes the anchor
    const int ax = gEditHandle.DownX, ay = gEditHandle.DownY;
    EXPECT_EQ(ax, 200);
    EXPECT_EQ(ay, 150);
    // From straight right of the anchor to straight below it: 90 clockwise.
    Event(AddMetaBrushRot, ax + 50, ay, 1);
    const double right = gEditHandle.TempAngle;
    Event(AddMetaBrushRot, ax, ay + 50, 1);
    // The direction falls from 180 to 90 between the two points, and the angle moves by the same
    // difference.
    EXPECT_DOUBLE_EQ(gEditHandle.TempAngle, right - 90);
    gEditHandle.TempAngle = -90; // as a drag from the upright quad would leave it
    // The pointer has not moved since the last event, so the direction difference is 0 and the
    // angle set by hand reaches the panel unchanged.
    Event(AddMetaBrushRot, ax, ay + 50, 1);
    EXPECT_EQ(Text(15), "-90.00");
    // Passing straight left adds about a whole turn, which leaves the quad
    // where the pointer is: about -180 becomes about 180.
    Event(AddMetaBrushRot, ax - 50, ay + 1, 1);
    EXPECT_NEAR(gEditHandle.TempAngle, -180, 3);
    Event(AddMetaBrushRot, ax - 50, ay - 1, 1);
    EXPECT_NEAR(gEditHandle.TempAngle, 180, 3);
    // The drag changes the temporary angle; the edit state takes it when the button is released.
    EXPECT_EQ(gBrushEdit.Angle, 0);
    Event(AddMetaBrushRot, ax - 50, ay - 1, 0);
    EXPECT_NEAR(gBrushEdit.Angle, 180, 3);
    EXPECT_FALSE(EditRotationHandleRunning());
    EXPECT_EQ(AIGetCheckBox(CustomReq, 17), 0);

    // The right button ends it with the angle unchanged; so does the toggle.
    gBrushEdit.Angle = 10;
    Act(17);
    Event(AddMetaBrushRot, 300, 200, 1);
    Event(AddMetaBrushRot, 200, 300, 1);
    Event(AddMetaBrushRot, 200, 300, 2);
    EXPECT_FALSE(EditRotationHandleRunning());
    EXPECT_EQ(gBrushEdit.Angle, 10);
    Act(17);
    Act(17);
    EXPECT_FALSE(EditRotationHandleRunning());
}

} // namespace
