/*
 * Opens warning and question panels on a headless screen and checks their layout, their answers
 * and the text sent to standard error. A panel runs its own event loop inside the call that opens
 * it, so the test cannot look at it from outside. Inspect, registered as a post event, runs within
 * that loop, notes the layout in sgSeen and then calls sgAct to click or press a key. These shared
 * variables must be set before the panel opens, and sgDone lets Inspect work once until it is
 * cleared.
 */
#include "project/himage.h"
#include "platform/pointerstate.h"
#include "core/warn.h"
#include "app/warningpanel.h"
#include "app/warnpanels.h"
#include "core/fastwarn.h"
#include "core/functor.h"
#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "requester/aievents.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "tests/requester/headlessscreen.h"
#include "tests/requester/queuedinput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace nQueued;

namespace {

// What the test sees of the open panel, and what it then does to it.
struct cSeen {
    int innerWidth = 0, innerHeight = 0;
    // Measured from the top of the panel's inner area, in the order of the line ids.
    std::vector<int> lineTops;
    // A left of -1 stays in place when the panel has no such button.
    int firstLeft = -1, firstWidth = 0, secondLeft = -1, secondWidth = 0;
    int panels = 0;
};
cSeen sgSeen;
std::function<void(HReq*)> sgAct;
// Clear this together with sgSeen before opening another panel in the same test; otherwise Inspect
// returns at once and neither notes the layout nor runs the action.
bool sgDone = false;

// On the first fetch of the panel's loop: note its layout, then act.
void Inspect()
{
    HReq* panel = HImage.lockReq;
    // An event that comes while no panel is open must not use up the single run.
    if (sgDone || !panel)
        return;
    // Set before sgAct is called, so an event handled meanwhile cannot start the action a second
    // time.
    sgDone = true;
    ++sgSeen.panels;
    AIGetReqSize(panel, &sgSeen.innerWidth, &sgSeen.innerHeight);
    // Line ids count up from kWarningFirstLine without gaps, so the first id that is not found
    // ends the list.
    for (int id = kWarningFirstLine; HMenu* g = ChercheBoutonReq(panel, id); ++id)
        sgSeen.lineTops.push_back(g->top - panel->innerTop);
    if (HMenu* b = ChercheBoutonReq(panel, kWarningFirst)) {
        sgSeen.firstLeft = b->left - panel->innerLeft;
        sgSeen.firstWidth = b->right - b->left;
    }
    if (HMenu* b = ChercheBoutonReq(panel, kWarningSecond)) {
        sgSeen.secondLeft = b->left - panel->innerLeft;
        sgSeen.secondWidth = b->right - b->left;
    }
    if (sgAct)
        sgAct(panel);
}

void ClickOn(HReq* panel, int id)
{
    int x, y;
    Centre(panel, id, &x, &y);
    Click(x, y);
}

class WarningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        FlushHeadlessInput();
        BoutonG = BoutonD = 0;
        // The tests measure labels with StringLength and compare pixels with the panel, so both
        // need one fixed font.
        TextDrawingConfig("DejaVu Sans", 11.0);
        sgSeen = cSeen();
        sgAct = nullptr;
        sgDone = false;
        AIRegisterPostEvent(cFunctor0(&Inspect));
    }
    void TearDown() override
    {
        // Taken off before the screen closes, so that no later event reaches Inspect with the
        // state of a finished test.
        AIUnregisterPostEvent(cFunctor0(&Inspect));
        sgAct = nullptr;
        CloseHeadlessScreen();
        FlushHeadlessInput();
    }
};

} // namespace

TEST_F(WarningTest, LinesMakeThePanelFifteenPixelsTallerEach)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(HWarn("one\ntwo\nthree"), -1); // nobody answered
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("one\ntwo\nthree"), std::string::npos);
    EXPECT_EQ(sgSeen.panels, 1);
    // Each line takes 15 pixels on top of a fixed 43: 3 * 15 + 43 = 88. The lines start at 5 + 15
    // * index.
    EXPECT_EQ(sgSeen.innerHeight, 88);
    EXPECT_EQ(sgSeen.lineTops, (std::vector<int>{5, 20, 35}));
    EXPECT_EQ(sgReqList.Count(), 0); // closed again

    sgSeen = cSeen();
    sgDone = false;
    HWarn("ends with a feed\n");
    // The closing line feed begins a second, empty line that takes up its room as well, giving a
    // height of 73.
    EXPECT_EQ(sgSeen.lineTops.size(), 2u);
    EXPECT_EQ(sgSeen.innerHeight, 15 * 2 + 43);
}

TEST_F(WarningTest, AWideSingleLabelSetsTheWidthAndIsCentred)
{
    char const* label = "A rather long answer for a short text";
    int const lw = StringLength(cWString(label, cWString::eDefault));
    sgAct = [](HReq* panel) { ClickOn(panel, kWarningFirst); };
    EXPECT_EQ(OpenWarningPanel("x", label, nullptr), 1);
    EXPECT_EQ(sgSeen.innerWidth, lw + 32);
    // The label's width cancels out: the panel is exactly as wide as its label needs, so the
    // button starts at 9 whatever the font measures.
    EXPECT_EQ(sgSeen.firstLeft, (lw + 32 - lw - 32) / 2 + 9);
    EXPECT_EQ(sgSeen.firstWidth, lw + 10);
    EXPECT_EQ(sgSeen.secondLeft, -1);
}

TEST_F(WarningTest, QuestionsAreYesOnlyWithTheFirstButtonOrReturn)
{
    struct Case {
        char const* name;
        std::function<void(HReq*)> act;
        bool answer;
    };
    const Case cases[] = {
        {"first button", [](HReq* p) { ClickOn(p, kWarningFirst); }, true},
        {"Return", [](HReq*) { Key(0x24, 13); }, true},
        {"second button", [](HReq* p) { ClickOn(p, kWarningSecond); }, false},
        {"Escape", [](HReq*) { Key(0x35, 27); }, false},
        {"close gadget", [](HReq* p) { ClickOn(p, kSysClose); }, false},
        {"nothing", nullptr, false},
    };
    // Each case needs a fresh sgSeen and sgDone, as every pass opens a new panel. The last case
    // has no action at all: the unanswered question must still close and count as no.
    for (const Case& c : cases) {
        sgSeen = cSeen();
        sgDone = false;
        sgAct = c.act;
        testing::internal::CaptureStderr();
        EXPECT_EQ(HDemande("Replace it?", "Replace", "Keep"), c.answer) << c.name;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Replace it?"), std::string::npos) << c.name;
        EXPECT_EQ(sgSeen.panels, 1) << c.name;
        EXPECT_EQ(sgReqList.Count(), 0) << c.name;
    }
    // Two buttons: the first at 9, the second ending 13 pixels from the right.
    int const keep = StringLength(cWString(L"Keep"));
    // sgSeen still holds the layout from the last case; all cases use the same texts, so any of
    // them would do.
    EXPECT_EQ(sgSeen.firstLeft, 9);
    EXPECT_EQ(sgSeen.secondLeft, sgSeen.innerWidth - keep - 23);
    EXPECT_EQ(sgSeen.secondWidth, keep + 10);
}

TEST_F(WarningTest, FormattedWarningsAndTheCasesWithoutAPanel)
{
    testing::internal::CaptureStderr();
    HWarnEx("%d frames, file %s", 12, "a%sb.png");
    std::string err = testing::internal::GetCapturedStderr();
    // The %s inside the argument must come out as it went in, so the finished text may not pass
    // through formatting a second time.
    EXPECT_NE(err.find("12 frames, file a%sb.png"), std::string::npos) << err;
    EXPECT_EQ(OpenWarningPanel(nullptr, nullptr, nullptr), -1);

    // Off the interface thread: told on standard error, no panel.
    testing::internal::CaptureStderr();
    // Both start at the opposite of the expected answer, so a call that never assigned them would
    // show.
    int threadAnswer = 0;
    bool threadQuestion = true;
    std::thread worker([&] {
        threadAnswer = HWarn("from a worker");
        threadQuestion = HDemande("asked by a worker", nullptr, nullptr);
    });
    // Joined before the capture ends, so both answers and all of the worker's output are there to
    // be read.
    worker.join();
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(threadAnswer, -1);
    EXPECT_FALSE(threadQuestion);
    EXPECT_NE(err.find("from a worker"), std::string::npos);
    EXPECT_NE(err.find("asked by a worker"), std::string::npos);
    EXPECT_EQ(sgSeen.panels, 1);

    // Before the main screen exists: the plain alert, and no question panel.
    CloseHeadlessScreen();
    sgSeen = cSeen();
    sgDone = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(HWarn("early"), -1);
    EXPECT_FALSE(HDemande("early question", nullptr, nullptr));
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("early"), std::string::npos);
    EXPECT_NE(err.find("early question"), std::string::npos);
    EXPECT_EQ(sgSeen.panels, 0);
}

TEST_F(WarningTest, NoticesShowInAPanelOnceThereIsAScreenAndOnStandardErrorBefore)
{
    // The hooks outlive the test, so the former ones are kept and put back at the end.
    cWarnHooks const before = WarnHooks();
    InstallWarnHooks();
    // With the screen, on the interface thread: the panel, its lines.
    FastWarn("Some lines of a file cannot be read.\n/a/file.ini");
    EXPECT_EQ(sgSeen.panels, 1);
    EXPECT_EQ(sgSeen.lineTops.size(), 2u);

    // Off the interface thread, then before the screen: standard error, the
    // bytes as given, and no panel.
    sgSeen = cSeen();
    sgDone = false;
    testing::internal::CaptureStderr();
    std::thread([] { FastWarn("from a worker"); }).join();
    CloseHeadlessScreen();
    FastWarn("early \xff notice");
    std::string const err = testing::internal::GetCapturedStderr();
    // Compared whole rather than searched: each notice gets one line feed, and the byte 0xff,
    // which is not valid UTF-8, passes through unconverted.
    EXPECT_EQ(err, "from a worker\nearly \xff notice\n");
    EXPECT_EQ(sgSeen.panels, 0);
    SetWarnHooks(before);
}
