/*
 * Opens the page setup panel on a headless screen, answers it with synthetic clicks and keys, and
 * checks the format it leaves. OpenPageSetupPanel returns only when the panel has closed, so the
 * input cannot be sent after the call: a functor registered with the event loop queues it once a
 * requester is listed in sgReqList. A test fills sgClicks, and sgQueued must be false before each
 * opening. The functor also notes which choices the panel showed before any click reached it.
 */
#include "app/pagesetuppanel.h"
#include "core/functor.h"
#include "platform/eventloop.h"
#include "platform/headless.h"
#include "platform/inputevents.h"
#include "platform/intuimessage.h"
#include "platform/pointerstate.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/aievents.h"
#include "requester/allochreq.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "tests/requester/headlessscreen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

// Keys typed among the clicks.
constexpr int kTypeReturn = -1000;
// Both keys share sgClicks with the gadget ids, some of which are negative too, so QueueClicks has
// to test for them before it looks up a gadget.
constexpr int kTypeEscape = -1001;

// The gadgets to click, in order, once the panel is open.
std::vector<int> sgClicks;
// Lets the functor, which the loop may call many times, queue the input once per opening.
bool sgQueued = false;
int sgPanelsSeen = 0;
std::vector<int> sgSelectedAtOpen;

// Clicks the centre of each gadget of the front requester (the panel).
void QueueClicks()
{
    // Until the panel is in the list there is nothing to click, so the functor waits for a later
    // call.
    if (sgQueued || sgReqList.Count() == 0)
        return;
    sgQueued = true;
    ++sgPanelsSeen;
    HReq* panel = static_cast<HReq*>(sgReqList[sgReqList.Count() - 1]);
    sgSelectedAtOpen.clear();
    // Read before the queued clicks are handled, so this is the state the panel opened with,
    // papers first and then orientation.
    for (int id : std::initializer_list<int>{kPageSetupPaper, kPageSetupPaper + 1, kPageSetupPaper + 2, kPageSetupPaper + 3,
                   kPageSetupPaper + 4, kPageSetupPortrait, kPageSetupLandscape})
        if (HMenu* g = ChercheBoutonReq(panel, id); g && (g->kind & kMenuSelected))
            sgSelectedAtOpen.push_back(id);
    for (int id : sgClicks) {
        if (id == kTypeReturn || id == kTypeEscape) {
            int const code = id == kTypeReturn ? 0x24 : 0x35;
            // The panel closes on the press.
            HeadlessKey(code, true, 0, id == kTypeReturn ? "\r" : "\x1b");
            continue;
        }
        // Negative ids are system gadgets such as the close box, kept in a list apart from the
        // panel's own buttons.
        HMenu* g = id < 0 ? ChercheMenu(panel->sysMenus, id) : ChercheBoutonReq(panel, id);
        ASSERT_NE(g, nullptr) << id;
        // Gadget coordinates are relative to the panel. The + 1 rounds the centre up: edges 10 and
        // 21 give 16.
        int const x = panel->left + (g->left + g->right + 1) / 2;
        int const y = panel->top + (g->top + g->bottom + 1) / 2;
        HeadlessMouseMove(x, y);
        HeadlessMouseButton(x, y, 1, true);
        HeadlessMouseButton(x, y, 1, false);
    }
}

class PageSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        Reset();
        sgClicks.clear();
        sgQueued = false;
        sgPanelsSeen = 0;
        AIRegisterPostEvent(cFunctor0(&QueueClicks));
    }
    void TearDown() override
    {
        // A functor left registered would go on queuing clicks in later tests.
        AIUnregisterPostEvent(cFunctor0(&QueueClicks));
        CloseHeadlessScreen();
        Reset();
    }
    static void Reset()
    {
        // Buttons and pending input are global, so they are cleared on both sides of a test to
        // keep one from leaking into the next.
        FlushHeadlessInput();
        BoutonG = BoutonD = 0;
    }
};

} // namespace

TEST_F(PageSetupTest, ChoicesTakeEffectOnlyWithOK)
{
    struct Case {
        std::vector<int> clicks;
        bool accepted;
        char const* paper;
        bool landscape;
    } const cases[] = {
        // Nobody answers: Cancel.
        {{}, false, "a4", false},
        {{kPageSetupPaper + 1, kPageSetupLandscape, kPageSetupOK}, true, "letter", true},
        {{kPageSetupPaper + 3, kPageSetupLandscape, kPageSetupCancel}, false, "a4", false},
        // The last choice counts; OK without a change keeps the format.
        {{kPageSetupPaper + 2, kPageSetupPaper + 4, kPageSetupOK}, true, "a5", false},
        {{kPageSetupOK}, true, "a4", false},
        // Return is OK, Escape is Cancel.
        {{kPageSetupPaper + 1, kTypeReturn}, true, "letter", false},
        {{kPageSetupPaper + 3, kTypeEscape}, false, "a4", false},
    };
    for (Case const& c : cases) {
        sgClicks = c.clicks;
        // Without this, the panels after the first would get no input.
        sgQueued = false;
        // Each case starts again from portrait A4, which is why the cancelled ones expect "a4" and
        // false.
        PrinterPageFormat format = MakePageFormat("a4");
        EXPECT_EQ(OpenPageSetupPanel(&format), c.accepted) << c.paper;
        PrinterPageFormat const expected = MakePageFormat(c.paper, c.landscape);
        EXPECT_EQ(format.paperWidth, expected.paperWidth) << c.paper;
        EXPECT_EQ(format.paperHeight, expected.paperHeight) << c.paper;
        EXPECT_EQ(format.right, expected.right);
        // The panel is gone and no input is left over.
        EXPECT_EQ(sgReqList.Count(), 0);
        EXPECT_FALSE(HeadlessInputPending());
    }
    // One panel per case, which shows that the case without clicks opened one too.
    EXPECT_EQ(sgPanelsSeen, 7);
}

TEST_F(PageSetupTest, ShowsTheFormatItIsGivenAndClosesWithItsCloseBox)
{
    // A landscape A3 opens with A3 and landscape chosen; the close box cancels
    // whatever was chosen.
    sgClicks = {kPageSetupPaper, kPageSetupPortrait, kSysClose};
    PrinterPageFormat format = MakePageFormat("a3", true);
    EXPECT_FALSE(OpenPageSetupPanel(&format));
    // The list must match whole, so a second paper or orientation shown as chosen would fail as
    // well.
    EXPECT_EQ(sgSelectedAtOpen, (std::vector<int>{kPageSetupPaper + 3, kPageSetupLandscape}));
    EXPECT_EQ(format.paperWidth, MakePageFormat("a3", true).paperWidth);
    EXPECT_EQ(sgReqList.Count(), 0);
}
