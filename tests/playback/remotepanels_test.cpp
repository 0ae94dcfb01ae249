// The remote-control window and a display window's transport bar: the toggles
// follow the controller, presses act on it, typed marks, the rate popup.
#include "platform/platformhooks.h"
#include "project/multiproject.h"
#include "core/wstring.h"
#include "playback/playbackhooks.h"
#include "playback/remotemainui.h"
#include "playback/simpleremoteui.h"
#include "playback/timeline.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/toolkithooks.h"
#include "tests/playback/playfixture.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Counts calls of the remotePanelClosed hook. SetUp zeroes it for each test, and the last test
// zeroes it again halfway to watch a second closing on its own.
int sClosed = 0;

// Gives each test a project of ten frames, frames 0 to 9, with a controller and a headless screen.
// The panels are left for the test to open, since some tests need hooks or project settings in
// place first.
class Panels : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        OpenHeadlessScreen(true);
        sClosed = 0;
        cPlaybackHooks hooks;
        hooks.remotePanelClosed = [] { ++sClosed; };
        SetPlaybackHooks(hooks);
        Frames(10);
        Controller(false);
    }
    void TearDown() override
    {
        // The panels go first, while the controller they observe still exists and the playback
        // hooks are still set. Several tests never open the window, so Close also runs with none
        // open.
        cRemoteMainUI::Close();
        // Closing the requester takes the bar and its time bar with it, so the bar is never
        // deleted directly. A test that closes mArea itself must null it, or it would be closed
        // twice.
        if (mArea)
            AICloseReq(mArea);
        if (mRemote->Playing())
            mRemote->Stop();
        SetPlaybackHooks(cPlaybackHooks());
        SetToolkitHooks(cToolkitHooks());
        PlayTest::TearDown();
        CloseHeadlessScreen(true);
    }
    // The window is a single one held by cRemoteMainUI, not by the fixture. The result is null if
    // it did not open, so tests assert on it before sending presses.
    HReq* Window()
    {
        cRemoteMainUI::Open(mRemote);
        return cRemoteMainUI::Window() ? cRemoteMainUI::Window()->Req() : nullptr;
    }
    // The bar belongs to the requester it is built on. Call this once in a test: mArea remembers
    // one requester, and TearDown closes just that one.
    cSimpleRemoteUI* Bar()
    {
        mArea = AIOpenReq(600, 40, 10, 10, 0, "", nullptr);
        return mArea ? new cSimpleRemoteUI(mRemote, mArea) : nullptr;
    }
    // Stands for a button let go over gadget id; buttons is 1 for the left and 2 for the right.
    // Tests check the outcome straight after, so they rely on the message being handled before
    // AISendMessage returns.
    static void Press(HReq* req, int id, int buttons = 1)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.buttons = buttons;
        AISendMessage(req, kAIMsgGadgetUp, &m);
    }
    HReq* mArea = nullptr;
};

TEST_F(Panels, WindowRateTogglesFollowTheTruncatedRate)
{
    HReq* req = Window();
    ASSERT_NE(req, nullptr);
    // The fraction is dropped before matching: 12.5 becomes 12 and lights toggle 24. A rate of 50
    // matches no toggle, and its 0 lies outside the ids looped over, so all of them must be off.
    struct Case {
        double rate;
        int on; // toggle id, 0 for none
    } const cases[] = {{29.97, 28}, {12.5, 24}, {50, 0}, {3, 21}, {25, 27}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rate);
        mRemote->SetFPS(c.rate);
        // Checks the whole row, not just the expected toggle, so one left lit by the previous rate
        // is caught.
        for (int id = cRemoteMainUI::kRate3; id <= cRemoteMainUI::kRate30; ++id)
            EXPECT_EQ(AIGetCheckBox(req, id), id == c.on) << id;
    }
}

TEST_F(Panels, WindowAndBarTogglesActOnTheController)
{
    HReq* window = Window();
    ASSERT_NE(window, nullptr);
    cSimpleRemoteUI* bar = Bar();
    ASSERT_NE(bar, nullptr);
    using W = cRemoteMainUI;
    using B = cSimpleRemoteUI;
    // The state is read through a member pointer from the controller itself, so the panels are
    // compared with it and not merely with each other.
    struct Case {
        char const* name;
        bool onBar; // pressed on the bar, else on the window
        int windowId, barId;
        bool (cRemoteControl::*state)() const;
    } const cases[] = {
        {"window audio", false, W::kAudio, B::kAudio, &cRemoteControl::AudioOn},
        {"window loop", false, W::kLoop, B::kLoop, &cRemoteControl::LoopOn},
        {"window mark in", false, W::kMarkInOn, B::kMarkInOn, &cRemoteControl::MarkInOn},
        {"window mark out", false, W::kMarkOutOn, B::kMarkOutOn, &cRemoteControl::MarkOutOn},
        {"bar audio", true, W::kAudio, B::kAudio, &cRemoteControl::AudioOn},
        {"bar loop", true, W::kLoop, B::kLoop, &cRemoteControl::LoopOn},
        {"bar mark in", true, W::kMarkInOn, B::kMarkInOn, &cRemoteControl::MarkInOn},
        {"bar mark out", true, W::kMarkOutOn, B::kMarkOutOn, &cRemoteControl::MarkOutOn},
    };
    // Each of the four states is pressed twice, first on the window and later on the bar, so it is
    // switched both ways. Reading the state before each press avoids assuming how it starts.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        bool const before = (mRemote->*c.state)();
        if (c.onBar)
            Press(mArea, c.barId);
        else
            Press(window, c.windowId);
        EXPECT_EQ((mRemote->*c.state)(), !before);
        // Both panels show the new state, whichever was pressed.
        EXPECT_EQ(AIGetCheckBox(window, c.windowId), !before);
        EXPECT_EQ(AIGetCheckBox(mArea, c.barId), !before);
    }
}

TEST_F(Panels, LoopButtonsShowTheBuiltInLoopIcon)
{
    HReq* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(Bar(), nullptr);
    for (RGBABlock const* icon : {AIGetButtonImage(window, cRemoteMainUI::kLoop, 0),
                                  AIGetButtonImage(mArea, cSimpleRemoteUI::kLoop, 0)}) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->width, 11);
        EXPECT_EQ(icon->height, 13);
    }
}

// Kept outside the test because the hook below captures nothing and can only read a variable with
// static storage.
char const* sgOpenPref = "0";

TEST_F(Panels, StoredOpenWindowReopensOnTheCurrentController)
{
    cPlatformHooks hooks;
    hooks.loadPrefString = [](cWString const&, cWString const& key, char* buffer, cWString const&, int size) {
        if (!(key == L"Open"))
            return 0; // the others keep their values
        std::snprintf(buffer, std::size_t(size), "%s", sgOpenPref);
        return 1;
    };
    SetPlatformHooks(hooks);
    // "0" comes first, so the window is known to be closed before "1" has to open it. LoadPrefs
    // does the opening here, not the fixture's Window.
    for (char const* value : {"0", "1"}) {
        sgOpenPref = value;
        cRemoteControl::LoadPrefs();
        EXPECT_EQ(cRemoteMainUI::IsOpen(), value[0] == '1') << value;
    }
    ASSERT_NE(cRemoteMainUI::Window(), nullptr);
    EXPECT_EQ(cRemoteMainUI::Window()->Remote(), mProject->mRemote);
    // TearDown resets the playback and toolkit hooks but not the platform ones, so the test does
    // it.
    SetPlatformHooks(cPlatformHooks());
}

TEST_F(Panels, TypedMarksCountFromTheStartFrameNumber)
{
    HReq* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(mProject->SetFirstFrame(1));
    // Mark in cannot pass mark out, so mark out is moved well clear before mark in is typed.
    mRemote->MarkOut(20);
    // With numbering from 1, a typed 10 means frame 9, and the field turns 9 back into 10. Typing
    // a mark also switches it on.
    AISetTextButton(window, cRemoteMainUI::kMarkIn, cWString(L"10"));
    Press(window, cRemoteMainUI::kMarkIn);
    EXPECT_TRUE(mRemote->MarkInOn());
    EXPECT_EQ(mRemote->MarkInFrame(), 9);
    EXPECT_EQ(AIGetTextButton(window, cRemoteMainUI::kMarkIn), cWString(L"10"));
    // The bar's field reads the same way, and mark out never goes below mark in.
    ASSERT_NE(Bar(), nullptr);
    // A typed 5 means frame 4, which is before mark in at 9. Mark out is therefore held at 9, and
    // the window shows 10 although the entry was made on the bar.
    AISetTextButton(mArea, cSimpleRemoteUI::kMarkOut, cWString(L"5"));
    Press(mArea, cSimpleRemoteUI::kMarkOut);
    EXPECT_TRUE(mRemote->MarkOutOn());
    EXPECT_EQ(mRemote->MarkOutFrame(), 9);
    EXPECT_EQ(AIGetTextButton(window, cRemoteMainUI::kMarkOut), cWString(L"10"));
}

// Marks not placed show the ends of the playable range, in the fields too:
// frames added to the project move the shown mark out with them.
TEST_F(Panels, AMarkNotPlacedFollowsFramesAddedToTheProject)
{
    ASSERT_TRUE(mProject->SetFirstFrame(1));
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(AIGetTextButton(mArea, cSimpleRemoteUI::kMarkOut), cWString(L"10"));
    AnimLayer(mLayer, 20, 1); // footage longer than the project
    // The panels learn of the longer project through this call. The last frame is now 19, shown as
    // 20 because numbering starts at 1.
    mRemote->ImageChange();   // as the layer panel tells it after any change
    EXPECT_EQ(AIGetTextButton(mArea, cSimpleRemoteUI::kMarkOut), cWString(L"20"));
    EXPECT_EQ(AIGetTextButton(mArea, cSimpleRemoteUI::kMarkIn), cWString(L"1"));
}

TEST_F(Panels, PositionAndMarksShowAsTimeCodesInThatMode)
{
    cToolkitHooks hooks;
    hooks.timeCodeMode = [] { return 1; };
    hooks.makeTimeCode = [](int frame, double rate) {
        return cWString(("tc" + std::to_string(frame) + "@" + std::to_string(int(rate))).c_str(), cWString::eUTF8);
    };
    // Doubling makes the route visible: a typed 3 gives frame 6 only if the text went through this
    // hook, as plain number reading would give 3.
    hooks.parseTimeCode = [](cWString const& text, double) { return text.ToInt() * 2; };
    SetToolkitHooks(hooks);
    HReq* window = Window();
    ASSERT_NE(window, nullptr);
    mRemote->SetFPS(12);
    EXPECT_TRUE(mProject->SetCurrentFrame(4));
    mRemote->ImageChange();
    EXPECT_EQ(AIGetTextButton(window, cRemoteMainUI::kPosition), cWString(L"tc4@12"));
    mRemote->MarkOut(20);
    AISetTextButton(window, cRemoteMainUI::kMarkIn, cWString(L"3"));
    Press(window, cRemoteMainUI::kMarkIn);
    EXPECT_EQ(mRemote->MarkInFrame(), 6);
    EXPECT_EQ(AIGetTextButton(window, cRemoteMainUI::kMarkIn), cWString(L"tc6@12"));
}

TEST_F(Panels, RightClickOnARateAsksInsteadOfSetting)
{
    HReq* window = Window();
    ASSERT_NE(window, nullptr);
    mRemote->SetFPS(12);
    // The toggles are checked as well as the rate, since a cancelled request must leave 24 lit for
    // the rate of 12 and 27 out.
    Press(window, 27, 2); // headless, the rate requester is cancelled
    EXPECT_EQ(mRemote->FPS(), 12);
    EXPECT_EQ(AIGetCheckBox(window, 27), 0);
    EXPECT_EQ(AIGetCheckBox(window, 24), 1);
    Press(window, 27);
    EXPECT_EQ(mRemote->FPS(), 25);
    EXPECT_EQ(AIGetCheckBox(window, 27), 1);
}

TEST_F(Panels, PlayButtonPausesAndResumes)
{
    HReq* window = Window();
    ASSERT_NE(window, nullptr);
    // Playback is begun directly, so both presses of the play button meet a running controller,
    // where they pause and then resume it.
    ASSERT_TRUE(mRemote->Start());
    EXPECT_EQ(AIGetCheckBox(window, cRemoteMainUI::kPlay), 1);
    Press(window, cRemoteMainUI::kPlay);
    EXPECT_TRUE(mRemote->Paused());
    Press(window, cRemoteMainUI::kPlay);
    EXPECT_FALSE(mRemote->Paused());
    EXPECT_TRUE(mRemote->Playing());
    Press(window, cRemoteMainUI::kStop);
    EXPECT_FALSE(mRemote->Playing());
    EXPECT_EQ(AIGetCheckBox(window, cRemoteMainUI::kPlay), 0);
}

// Returns the text and tick of each popup line that can be chosen. Separators are dropped, so an
// index here is not a position in the popup. The list ends at an entry without text, and the texts
// are copied because pop dies with the function.
std::vector<std::pair<std::string, int>> Lines(cSimpleRemoteUI* bar, int& initial)
{
    PopTool pop;
    bar->SpeedLines(pop, initial);
    std::vector<std::pair<std::string, int>> out;
    for (Pop* p = pop.GetList(); p && p->text; ++p)
        if (p->id != kPopSeparatorId)
            out.emplace_back(p->text, p->flags & kPopChecked);
    return out;
}

TEST_F(Panels, SpeedPopupTicksTheRateInUse)
{
    cSimpleRemoteUI* bar = Bar();
    ASSERT_NE(bar, nullptr);
    int initial = -1;
    ASSERT_TRUE(mProject->mFrameRate.Set(25));
    // 18 is neither the project's rate nor a listed one, so only the second line carries the
    // number and the tick.
    mRemote->SetFPS(18);
    auto lines = Lines(bar, initial);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0].second, 0);
    EXPECT_NE(lines[1].first.find("(18.00)"), std::string::npos) << lines[1].first;
    EXPECT_EQ(lines[1].second, kPopChecked);
    for (std::size_t i = 2; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].second, 0) << lines[i].first;

    ASSERT_TRUE(mProject->mFrameRate.Set(24));
    // Now the rate is both the project's and a listed one, so two lines are ticked and the second
    // line loses its number.
    mRemote->SetFPS(24);
    lines = Lines(bar, initial);
    EXPECT_NE(lines[0].first.find("(24.00)"), std::string::npos);
    EXPECT_EQ(lines[0].second, kPopChecked);
    EXPECT_EQ(lines[1].second, 0);
    EXPECT_EQ(lines[1].first.find('('), std::string::npos);
    EXPECT_EQ(lines[2 + 6].first, "24.00");
    EXPECT_EQ(lines[2 + 6].second, kPopChecked);
    // The same entry is 8 in lines but 10 here, so initial must not be used as an index into
    // lines.
    EXPECT_EQ(initial, 4 + 6);

    // Answers from 10 up pick a listed rate, -1 changes nothing, and 1 goes back to the project's
    // 24.
    bar->SpeedAnswer(10 + 8);
    EXPECT_DOUBLE_EQ(mRemote->FPS(), 29.97);
    bar->SpeedAnswer(-1);
    EXPECT_DOUBLE_EQ(mRemote->FPS(), 29.97);
    bar->SpeedAnswer(1);
    EXPECT_EQ(mRemote->FPS(), 24);
}

TEST_F(Panels, PanelsGoWithTheirRequestersAndFollowTheCurrentProject)
{
    // Counts are compared with this starting value, because the fixture may have observers of its
    // own.
    int const observers = mRemote->UICount();
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(mRemote->UICount(), observers + 2); // the bar and its time bar
    AICloseReq(mArea);
    mArea = nullptr;
    EXPECT_EQ(mRemote->UICount(), observers);
    EXPECT_GT(sClosed, 0);

    ASSERT_NE(Window(), nullptr);
    cRemoteMainUI* window = cRemoteMainUI::Window();
    ASSERT_NE(window->TimeLine(), nullptr);
    cRemoteControl* other = new cRemoteControl(mProject);
    // The window and its time bar must both move to the new controller, which is why the old one's
    // count falls back to where it began.
    cRemoteMainUI::Set(other);
    EXPECT_EQ(window->Remote(), other);
    EXPECT_EQ(window->TimeLine()->Remote(), other);
    EXPECT_EQ(mRemote->UICount(), observers);
    // Closing the window's requester deletes it and its time bar.
    sClosed = 0;
    // The window pointer is dead after this call, so the checks below use only static calls and
    // the controller.
    AICloseReq(window->Req());
    EXPECT_FALSE(cRemoteMainUI::IsOpen());
    EXPECT_EQ(other->UICount(), 0);
    EXPECT_GT(sClosed, 0);
    // The test made this controller itself, so it also disposes of it, once no panel observes it.
    other->AutoDelete();
}

} // namespace
