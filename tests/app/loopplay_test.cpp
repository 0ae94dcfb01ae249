// A looped project plays on by itself, whatever panel is open: in a program
// started as a person starts it, a project of 24 frames played with loop on,
// with and without a sound, beside each panel the Window menu opens (taken
// from the menu as it is built), goes through its frames twice with no input.
// The play requester's modal loop sleeps until its next frame is due, so a
// restart of the loop that is due at no time stops it on its last frame.
#include "startupfixture.h"

#include "app/mainmenu.h"
#include "display/maxizoom.h"
#include "filterstack/gui/stackgui.h"
#include "layerpanel/lpsound.h"
#include "platform/eventloop.h"
#include "platform/keymap.h"
#include "playback/remotecontrol.h"
#include "playback/remoteui.h"
#include "project/layer.h"
#include "project/newlayer.h"
#include "requester/aievents.h"
#include "requester/popup.h"
#include "requester/poptool.h"

#include "core/functor.h"
#include "tests/platform/wavfile.h"
#include "tests/support/sanitizerslowdown.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The file's own names stay out of the way of other files compiled in its batch.
namespace nLoopPlay {
namespace {

constexpr int kFrames = 24;
// Frames a second (the most playback takes): two turns take a quarter of a second.
constexpr double kRate = 200;
// Long enough for two turns on a loaded machine; a loop that stops never makes them.
constexpr auto kBound = std::chrono::seconds(3 * kSanitizerSlowdown);

struct MenuLine {
    std::string text;
    int id;
    int flags;
    std::string action;
};

std::vector<MenuLine> WindowLines()
{
    PopTool pop;
    FillMenu(kTitleWindow, pop);
    std::vector<MenuLine> lines;
    for (Pop const* p = pop.GetList(); p && p->text; ++p)
        if (p->id != kPopSeparatorId)
            lines.push_back({p->text, p->id, p->flags, p->action ? p->action : ""});
    return lines;
}

bool Ticked(int id)
{
    for (MenuLine const& l : WindowLines())
        if (l.id == id)
            return (l.flags & kPopChecked) != 0;
    return false;
}

// The frames playback shows, as its observers are told of them; once they have
// gone through the range twice, or once the bound is over, an Escape stops
// playback as a person does (the only input of the play).
class cTurns : public cRemoteUI {
public:
    explicit cTurns(cRemoteControl* remote) : cRemoteUI(remote) {}
    void ScrubbMove(int position) override
    {
        if (!recording)
            return;
        if (!shown.empty() && position < shown.back())
            ++wraps;
        shown.push_back(position);
        // Two turns whole: the range started again twice.
        if (wraps >= 2)
            End("done");
    }
    void Begin()
    {
        shown.clear();
        wraps = 0;
        ended.clear();
        recording = true;
    }
    void End(char const* why)
    {
        if (!recording)
            return;
        recording = false;
        ended = why;
        HeadlessKey(kVK_Escape, true, 0, "\x1b");
        HeadlessKey(kVK_Escape, false, 0, nullptr);
    }
    std::vector<int> shown;
    int wraps = 0;
    std::string ended;
    bool recording = false;
};

cTurns* sgTurns = nullptr;
std::atomic<bool> sgOver{false};

// Runs at each pass of the play requester's loop: past the bound it stops.
void SeeBound()
{
    if (sgTurns && sgOver.load())
        sgTurns->End("bound");
}

// The frames in the order shown, for a message.
std::string Shown(std::vector<int> const& frames)
{
    std::string s;
    for (int f : frames)
        s += std::to_string(f) + " ";
    return s;
}

class LoopPlay : public ProgramStartTest {
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        if (HasFatalFailure())
            return;
        // A small project of 24 frames in its display window.
        mProject = MultiProject_NewEx(64, 48, "loop", 24.0, 1.0, 0, 1);
        ASSERT_NE(mProject, nullptr);
        cLayer* layer = PUNewLayerEx(mProject, mProject->mCurrentLayer, 2);
        ASSERT_NE(layer, nullptr);
        for (int i = 1; i < kFrames; ++i)
            layer->AddImage(layer->Stop());
        mProject->mCurrentLayer = layer;
        mProject->mDisplayMode = 1;
        ASSERT_TRUE(OpenMultiMaxiZoom());
        RunQueued();
        ASSERT_NE(mProject->mRemote, nullptr);
        mTurns = std::make_unique<cTurns>(mProject->mRemote);
        sgTurns = mTurns.get();
        // A second of sound.
        std::vector<int> tone(8000);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = i % 40 < 20 ? 96 : 160;
        ASSERT_TRUE(WriteWav(mTemp / "tone.wav", 1, 8000, 8, tone));
        AIRegisterPostEvent(cFunctor0(&SeeBound));
    }
    void TearDown() override
    {
        AIUnregisterPostEvent(cFunctor0(&SeeBound));
        sgTurns = nullptr;
        mTurns.reset();
        ProgramStartTest::TearDown();
    }
    // Plays from the first frame with loop on, without input until the second
    // turn ended or the bound is over.
    void Play()
    {
        cRemoteControl* remote = mProject->mRemote;
        remote->Loop(true);
        remote->SetFPS(kRate);
        mTurns->Begin();
        sgOver = false;
        // A modal loop that sleeps past the bound without a tick is woken to see it.
        std::mutex lock;
        std::condition_variable over;
        bool done = false;
        std::thread watch([&] {
            std::unique_lock<std::mutex> hold(lock);
            if (over.wait_for(hold, kBound, [&] { return done; }))
                return;
            sgOver = true;
            while (!over.wait_for(hold, std::chrono::milliseconds(100), [&] { return done; }))
                PostTick();
        });
        remote->Play();
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        over.notify_all();
        watch.join();
        mTurns->End("stopped otherwise");
        FlushHeadlessInput();
        RunQueued();
    }
    // Two turns with the panels open as they are, without a sound and with one.
    void ExpectTwoTurns(std::string const& with)
    {
        for (bool sound : {false, true}) {
            SCOPED_TRACE(with + (sound ? ", with a sound" : ", without a sound"));
            if (sound) {
                ASSERT_EQ(LPFastLoadSound(mProject, (mTemp / "tone.wav").c_str(), 0.0), 1);
            }
            Play();
            if (sound)
                LPFastFreeSound();
            EXPECT_EQ(mTurns->ended, "done") << "the frames shown: " << Shown(mTurns->shown);
            // Each turn goes up through the range: the frames shown go down
            // only where it starts again.
            int downs = 0;
            for (std::size_t i = 1; i < mTurns->shown.size(); ++i)
                downs += mTurns->shown[i] < mTurns->shown[i - 1];
            EXPECT_EQ(downs, 2) << Shown(mTurns->shown);
        }
    }
    // Each panel line of the Window menu not open at the start, alone, the
    // Effect Stack first; before them the panels of the start.
    void PlayBesideEachPanel()
    {
        ExpectTwoTurns("the panels of the start");
        std::vector<MenuLine> lines;
        for (MenuLine const& l : WindowLines())
            if (l.id < kMenuProjectFirst && !(l.flags & (kPopChecked | kPopDisabled)))
                lines.insert(l.action == "OpenEffectPanel" ? lines.begin() : lines.end(), l);
        ASSERT_FALSE(lines.empty());
        ASSERT_EQ(lines.front().action, "OpenEffectPanel");
        int played = 0;
        for (MenuLine const& l : lines) {
            RunMenuLine(kTitleWindow, l.id);
            RunQueued();
            // A line whose panel does not stay open (a question answered at once) plays nothing.
            if (!Ticked(l.id))
                continue;
            // The Effect Stack opens with its preview on: playback then shows each
            // frame through the stack itself.
            if (l.action == "OpenEffectPanel") {
                nFilterStack::cStackGUI const* stack = nFilterStack::GetCurrentStackGUI();
                ASSERT_TRUE(stack && stack->Requester() && stack->Preview());
            }
            ++played;
            ExpectTwoTurns(l.text);
            RunMenuLine(kTitleWindow, l.id);
            RunQueued();
        }
        RecordProperty("panelsPlayedBeside", played);
        EXPECT_GT(played, 10);
    }
    cMultiProject* mProject = nullptr;
    std::unique_ptr<cTurns> mTurns;
};

} // namespace
} // namespace nLoopPlay

using nLoopPlay::LoopPlay;

TEST_F(LoopPlay, ALoopedProjectPlaysOnBesideEachPanelOfTheWindowMenuWithAndWithoutASound)
{
    PlayBesideEachPanel();
}
