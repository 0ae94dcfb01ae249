/*
 * Runs the value, text, frame and icon requesters to their end on queued input, then checks the
 * answer and the caller's variable. Each call returns only when its requester has ended, so keys
 * are queued before it; an empty queue ends it as a cancel. Where a click needs the requester's
 * position, a post event queues it once the requester is open. Another post event notes the inner
 * size, which is gone once the call returns.
 */
#include "reqfixture.h"

#include "core/functor.h"
#include "core/mbstring.h"
#include "platform/headless.h"
#include "platform/textdrawing.h"
#include "raster/rgbablock.h"
#include "requester/aievents.h"
#include "requester/framerequest.h"
#include "requester/hmenu.h"
#include "requester/iconrequest.h"
#include "requester/menulookup.h"
#include "requester/numberrequest.h"
#include "requester/textrequest.h"
#include "requester/toolkithooks.h"
#include "tests/core/scopedtable.h"
#include "tests/requester/queuedinput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace nQueued;

namespace {

// The value requester while it runs: its inner size.
int sgWidth = 0, sgHeight = 0;
// Requesters of priority -10 are passed over, so the size noted last stays readable after the
// value requester has closed.
void NoteRequester()
{
    if (HImage.lastReq && HImage.lastReq->priority != -10) {
        sgWidth = HImage.lastReq->innerWidth;
        sgHeight = HImage.lastReq->innerHeight;
    }
}

// Queues one key per character, with key code 0, so only the character tells the keys apart.
void Type(char const* text)
{
    for (char const* c = text; *c; ++c)
        Key(0x00, wchar_t(*c));
}

void Return()
{
    Key(0x24, 13);
}

class ValueTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        // TearDown unregisters with a new functor around the same function, and does so before the
        // base class closes the screen.
        AIRegisterPostEvent(cFunctor0(&NoteRequester));
        sgWidth = sgHeight = 0;
    }
    void TearDown() override
    {
        AIUnregisterPostEvent(cFunctor0(&NoteRequester));
        // Default hooks go back in, so the compass and time-code hooks of one test do not reach
        // the next.
        SetToolkitHooks(cToolkitHooks());
        ReqTest::TearDown();
    }
};

} // namespace

TEST_F(ValueTest, IntegerRequesterClampsWhatIsTyped)
{
    struct Case {
        char const* typed;
        int result;
    };
    // With the range 0 to 10, 25 becomes 10, -3 becomes 0 and 7 stays. None equals the starting 5,
    // so an untouched value would fail.
    for (Case c : {Case{"25", 10}, Case{"-3", 0}, Case{"7", 7}}) {
        int value = 5;
        Type(c.typed);
        Return();
        EXPECT_EQ(HIntRequest("Count", &value, 0, 10), 0) << c.typed;
        EXPECT_EQ(value, c.result) << c.typed;
        EXPECT_EQ(sgReqList.Count(), 0);
    }
    // Nothing queued: Cancel, the value untouched.
    int value = 5;
    EXPECT_EQ(HIntRequest("Count", &value, 0, 10), -1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(sgReqList.Count(), 0);
}

// A value requester opens with its field taking the keys: something typed,
// then one Escape cancels it, the value as it was (a Return after it finds
// the requester gone).
TEST_F(ValueTest, OneEscapeInTheFieldCancelsTheRequester)
{
    int number = 5, frame = 3;
    char text[16] = "hi";
    struct Case {
        char const* name;
        std::function<int()> run;
        int cancelled;
    };
    // A cancelled number or text requester answers -1, a cancelled frame requester 0.
    Case const cases[] = {
        {"number", [&] { return HIntRequest("Count", &number, 0, 10); }, -1},
        {"text", [&] { return HTextRequest("Name", text, sizeof text); }, -1},
        {"frame", [&] { return HFrameRequest("Frame", &frame); }, 0},
    };
    for (Case const& c : cases) {
        Type("8");
        Key(0x35, 27);
        Return();
        EXPECT_EQ(c.run(), c.cancelled) << c.name;
        EXPECT_EQ(sgReqList.Count(), 0) << c.name;
        // Drops a Return left over after the Escape, which could otherwise confirm the next
        // requester.
        FlushHeadlessInput();
    }
    EXPECT_EQ(number, 5);
    EXPECT_STREQ(text, "hi");
    EXPECT_EQ(frame, 3);
}

TEST_F(ValueTest, TheMiniSliderStepsTheValue)
{
    // 9 moved two steps (8 pixels) is clamped to 10.
    int value = 9;
    // The slider lies at the right of the requester, which opens at its
    // default place: the drag is queued once it is known.
    static bool queued;
    // The unary plus turns the lambda below into a plain function pointer, which cannot capture,
    // so the flag is static and has to be reset on each run.
    queued = false;
    auto drag = +[] {
        if (queued || !HImage.lastReq)
            return;
        HMenu* slider = ChercheBoutonReq(HImage.lastReq, 106);
        if (!slider)
            return;
        queued = true;
        // Gadget positions are relative to the requester; adding its left and top gives screen
        // coordinates.
        int x = HImage.lastReq->left + slider->left + 10, y = HImage.lastReq->top + slider->top + 8;
        Press(x, y);
        Move(x + 4, y);
        Message(kMsgKey, kKeyReleased, x + 4, y);
        Move(x + 8, y);
        Message(kMsgKey, kKeyReleased, x + 8, y);
        Release(x + 8, y);
        // Confirms the requester after the drag; with the queue empty it would cancel and lose the
        // stepped value.
        Key(0x24, 13);
    };
    AIRegisterPostEvent(cFunctor0(drag));
    EXPECT_EQ(HIntRequest("Count", &value, 0, 10), 0);
    // TearDown removes only NoteRequester, so this handler must be unregistered here.
    AIUnregisterPostEvent(cFunctor0(drag));
    EXPECT_EQ(value, 10);
}

TEST_F(ValueTest, RealRequesterKeepsTwoDecimals)
{
    double value = 1.5;
    Type("2.5");
    Return();
    EXPECT_EQ(HDoubleRequest(nullptr, &value, -5, 5), 0);
    EXPECT_DOUBLE_EQ(value, 2.5);
    // The comma is dropped, not read as a decimal point, and the x goes too, which leaves 15.
    Type("1,5x");
    Return();
    EXPECT_EQ(HDoubleRequest(nullptr, &value, -5, 5), 0);
    EXPECT_DOUBLE_EQ(value, 5.0); // "15" clamped
    // The angle requester asks the compass and gets the unit.
    static int compass;
    compass = 0;
    cToolkitHooks hooks;
    hooks.compassClose = [] { ++compass; };
    SetToolkitHooks(hooks);
    Return();
    EXPECT_EQ(HAngleRequest("Angle", &value, 0, 360), 0);
    EXPECT_GE(compass, 1);
}

TEST_F(ValueTest, TextRequesterTerminatesWithinItsMaximum)
{
    char buffer[64];
    std::memset(buffer, 'q', sizeof buffer);
    std::string const sixty(60, 'a');
    // Copies the 60 letters and their terminator, a text longer than the maximum of 40 passed
    // below, which leaves room for 39 characters and a zero.
    std::memcpy(buffer, sixty.c_str(), 61);
    Return();
    EXPECT_EQ(HTextRequest("Name", buffer, 40), 0);
    EXPECT_EQ(std::string(buffer), sixty.substr(0, 39));
    EXPECT_EQ(buffer[39], 0);
    EXPECT_EQ(buffer[40], 'a'); // nothing written past the maximum
    // A short text is followed by zero bytes up to the maximum.
    std::memset(buffer, 'q', sizeof buffer);
    // The fill has no terminator of its own; this one ends the string the requester starts from.
    buffer[63] = 0;
    Type("hi");
    Return();
    EXPECT_EQ(HTextRequest("Name", buffer, 10), 0);
    EXPECT_STREQ(buffer, "hi");
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(buffer[i], 0) << i;
    EXPECT_EQ(buffer[10], 'q');
    // Cancelled: the buffer as it was.
    EXPECT_EQ(HTextRequest("Name", buffer, 10), -1);
    EXPECT_STREQ(buffer, "hi");
}

TEST_F(ValueTest, AWideTitleWidensTheRequester)
{
    // Fixes the two button labels, so the width computed below measures the same strings the
    // requester shows.
    ScopedTable table("$1005 \"OK\"\n$1006 \"Cancel\"\n");
    int value = 1;
    HIntRequest("T", &value, 0, 10);
    // Each button is its label plus 14 pixels, with 29 more for the row; 100 is the least width.
    int const buttons = StringLength(cWString(L"OK")) + 14 + StringLength(cWString(L"Cancel")) + 14 + 29;
    EXPECT_EQ(sgWidth, std::max(buttons, 100));
    EXPECT_EQ(sgHeight, 58);
    char const* title = "A title that is much wider than the buttons below it";
    HIntRequest(title, &value, 0, 10);
    EXPECT_EQ(sgWidth, StringLength(cWString(title, cWString::eDefault)) + 50);
}

TEST_F(ValueTest, FrameRequesterReadsNumbersOrTimeCodes)
{
    int frame = 3;
    Type("12");
    Return();
    // Here 1 means accepted and 0 cancelled, unlike the number requesters with 0 and -1.
    EXPECT_EQ(HFrameRequest("Frame", &frame), 1);
    EXPECT_EQ(frame, 12);
    EXPECT_EQ(HFrameRequest("Frame", &frame), 0);
    EXPECT_EQ(frame, 12);
    // In time-code mode the field shows and reads time codes.
    cToolkitHooks hooks;
    hooks.timeCodeMode = [] { return 1; };
    // Both hooks count 25 frames to the second: 30 is written as 00:00:01:05, and 00:00:02:00
    // reads as 50.
    hooks.makeTimeCode = [](int f, double) {
        char text[32];
        std::snprintf(text, sizeof text, "00:00:%02d:%02d", f / 25, f % 25);
        return cWString(text, cWString::eDefault);
    };
    hooks.parseTimeCode = [](cWString const& t, double) {
        int h = 0, m = 0, s = 0, f = 0;
        std::sscanf(cMBString(t).Chars(), "%d:%d:%d:%d", &h, &m, &s, &f);
        return ((h * 60 + m) * 60 + s) * 25 + f;
    };
    SetToolkitHooks(hooks);
    char shown[32];
    ChangeDrawStartFrame(shown, 30, int(sizeof shown));
    EXPECT_STREQ(shown, "00:00:01:05");
    // A size of 4 holds three characters and the terminator.
    ChangeDrawStartFrame(shown, 30, 4);
    EXPECT_STREQ(shown, "00:");
    Type("00:00:02:00x");
    Return();
    EXPECT_EQ(HFrameRequest("Frame", &frame), 1);
    EXPECT_EQ(frame, 50);
}

TEST_F(ValueTest, IconRequesterGridAndChoice)
{
    int rows = 0, columns = 0;
    // Ten icons need 3 rows of 4, with two cells left over; no icons still give a grid of one
    // cell.
    IconRequestGrid(10, &rows, &columns);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 4);
    IconRequestGrid(0, &rows, &columns);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(columns, 1);

    cArrayPtr<RGBABlock> none;
    int index = 2;
    // The icon requester answers 1 in every case here, even when nothing is chosen, so only the
    // index tells what happened.
    EXPECT_EQ(HIconRequest(none, 0, &index), 1);
    EXPECT_EQ(sgWidth, 7);
    EXPECT_EQ(sgHeight, 7);
    EXPECT_EQ(index, 2);

    cArrayPtr<RGBABlock> icons;
    for (int i = 0; i < 10; ++i)
        icons.Append(new RGBABlock(15, 11, true));
    EXPECT_EQ(HIconRequest(icons, 0, &index), 1);
    // Each cell is the icon plus one pixel, 16 by 12, and 3 pixels are added each way: 67 by 39.
    EXPECT_EQ(sgWidth, 4 * 16 + 3);
    EXPECT_EQ(sgHeight, 3 * 12 + 3);
    // Escape gives back the index of the entry.
    Key(0x35, 27);
    EXPECT_EQ(HIconRequest(icons, 0, &index), 1);
    EXPECT_EQ(index, 2);
    // A click on the sixth icon (row 1, column 1) chooses it; the requester
    // opens under the pointer.
    static bool queued;
    queued = false;
    auto click = +[] {
        HReq* r = HImage.lastReq;
        // Button ids count from 1 and the index from 0, so button 6 gives index 5, which is 1 * 4
        // + 1 in the grid. Nothing is queued until that button exists.
        if (queued || !r || !ChercheBoutonReq(r, 6))
            return;
        queued = true;
        HMenu* g = ChercheBoutonReq(r, 6);
        Click(r->left + g->left + 5, r->top + g->top + 5);
    };
    AIRegisterPostEvent(cFunctor0(click));
    EXPECT_EQ(HIconRequest(icons, 0, &index), 1);
    AIUnregisterPostEvent(cFunctor0(click));
    EXPECT_EQ(index, 5);
    // The requester leaves the blocks to the caller, so the test frees what it allocated.
    for (int i = 0; i < icons.Count(); ++i)
        delete icons[i];
}
