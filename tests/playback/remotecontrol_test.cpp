// The playback controller: rates, keys, positions, marks, sound and flips, and a
// whole play through the play requester.
#include "core/clock.h"
#include "core/mbstring.h"
#include "core/warn.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "playback/playbackhooks.h"
#include "playback/proxyfile.h"
#include "playback/remotecontrol.h"
#include "playback/timeline.h"
#include "project/himage.h"
#include "project/layerattr.h"
#include "project/playcommand.h"
#include "project/projecthooks.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqpos.h"
#include "tests/playback/playfixture.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/heard.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

int sPlayAll = 0;

void PlayAllHooks(int all)
{
    sPlayAll = all;
    cPlaybackHooks hooks;
    hooks.playAllFrames = [] { return sPlayAll; };
    SetPlaybackHooks(hooks);
}

AIKeyMsg Key(wchar_t const* text, int code, int qualifiers = 0)
{
    AIKeyMsg k{cWString(text), qualifiers, code};
    return k;
}

class Remote : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        PlayAllHooks(0);
        cRemoteControl::ForceScrubbPlay(false);
    }
    void TearDown() override
    {
        if (mRemote && mRemote->Playing())
            mRemote->Stop();
        SetPlaybackHooks(cPlaybackHooks());
        PlayTest::TearDown();
    }
    int Send(AIKeyMsg k) { return mRemote->PlayFonc(nullptr, kAIMsgKey, &k); }
};

} // namespace

TEST_F(Remote, RateStaysBetweenHalfAndTwoHundred)
{
    Frames(10);
    Controller(false);
    struct Case {
        double set, stored;
    };
    for (Case c : {Case{0.4, 0.5}, {250, 200}, {12, 12}, {std::nan(""), 0.5}}) {
        mRemote->SetFPS(c.set);
        EXPECT_EQ(mRemote->FPS(), c.stored) << c.set;
    }
    ASSERT_TRUE(mRemote->Start());
    struct KeyCase {
        double before;
        wchar_t const* text;
        int qualifiers;
        double after;
    };
    for (KeyCase k : {KeyCase{198, L"+", 2, 200}, {30, L"+", 0, 31}, {3, L"-", 2, 0.5}, {7, L"=", 0, 25}}) {
        mRemote->SetFPS(k.before);
        Send(Key(k.text, 0, k.qualifiers));
        EXPECT_EQ(mRemote->FPS(), k.after) << k.before << " " << cMBString(cWString(k.text)).Chars();
    }
    EXPECT_TRUE(mRemote->Playing());
}

TEST_F(Remote, KeysMoveWithinTheRangeWithoutWrapping)
{
    // A hundred frames: at 25 frames a second, playback with loop off reaches the
    // end only after four seconds, however slowly the checks between keys run.
    Frames(100);
    Controller(false);
    EXPECT_TRUE(mProject->SetCurrentFrame(4));
    mRemote->SetFPS(25);
    ASSERT_TRUE(mRemote->Start());
    struct Case {
        int code, qualifiers, from, to;
        bool paused;
    };
    // Page keys jump a second of frames, arrows one (ten with control), home and end
    // to the bounds; loop on or off, the targets are clamped.
    for (bool loop : {true, false}) {
        mRemote->Loop(loop);
        for (Case c : {Case{116, 0, 2, 0, false}, {115, 0, 6, 0, false},
                       {124, 0, 3, 4, true}, {124, 2, 3, 13, true},
                       {123, 2, 3, 0, true}, {119, 0, 3, 99, true}}) {
            SCOPED_TRACE(testing::Message() << "loop " << loop << " code " << c.code << " from " << c.from);
            mRemote->Resync(c.from);
            ASSERT_EQ(mRemote->CurrentFrame(), c.from);
            Send(Key(L"", c.code, c.qualifiers));
            EXPECT_EQ(mRemote->CurrentFrame(), c.to);
            EXPECT_EQ(mRemote->Paused(), c.paused);
            if (mRemote->Paused())
                Send(Key(L" ", 0));
        }
    }
    // Page down from near the end reaches the end frame: with loop on playing goes
    // on, with loop off it ends there.
    for (bool loop : {true, false}) {
        mRemote->Loop(loop);
        mRemote->Resync(97);
        Send(Key(L"", 121));
        EXPECT_EQ(mRemote->CurrentFrame(), 99);
        EXPECT_EQ(mRemote->Playing(), loop);
    }
    EXPECT_EQ(mProject->CurrentFrame(), 99);
    EXPECT_TRUE(mProject->SetCurrentFrame(4));
    mRemote->Loop(true);
    ASSERT_TRUE(mRemote->Start());
    // A space pauses, a second one resumes on the same frame.
    mRemote->Resync(5);
    Send(Key(L" ", 0));
    EXPECT_TRUE(mRemote->Paused());
    Send(Key(L" ", 0));
    EXPECT_FALSE(mRemote->Paused());
    EXPECT_EQ(mRemote->CurrentFrame(), 5);
    // Escape ends playback on the image that was current when it started.
    mRemote->Resync(8);
    Send(Key(L"\x1b", 0));
    EXPECT_FALSE(mRemote->Playing());
    EXPECT_EQ(mProject->CurrentFrame(), 4);
    // Any other text stops too; empty text does nothing.
    ASSERT_TRUE(mRemote->Start());
    Send(Key(L"", 0));
    EXPECT_TRUE(mRemote->Playing());
    Send(Key(L"x", 0));
    EXPECT_FALSE(mRemote->Playing());
}

// With the effect stack's preview on, playback shows each frame itself as its
// clock gives it. A pause holds the frame however long it lasts; a step while
// paused shows the frame stepped to and holds that one; playback goes on from
// there.
TEST_F(Remote, ScrubPlayPausedHoldsItsFrame)
{
    Frames(10);
    Controller(false);
    cRemoteControl::ForceScrubbPlay(true);
    mRemote->SetFPS(25);
    ASSERT_TRUE(mRemote->Start());
    mRemote->Resync(3);
    mRemote->Ticks();
    ASSERT_EQ(mRemote->CurrentFrame(), 3);
    mRemote->Pause();
    // Five frames' time.
    nOS::SleepSeconds(0.2);
    mRemote->Ticks();
    EXPECT_EQ(mRemote->CurrentFrame(), 3);
    Send(Key(L"", 124));
    mRemote->Ticks();
    EXPECT_EQ(mRemote->CurrentFrame(), 4);
    nOS::SleepSeconds(0.2);
    mRemote->Ticks();
    EXPECT_EQ(mRemote->CurrentFrame(), 4);
    EXPECT_TRUE(mRemote->Paused());
    Send(Key(L" ", 0));
    EXPECT_FALSE(mRemote->Paused());
    nOS::SleepSeconds(0.1);
    mRemote->Ticks();
    EXPECT_GT(mRemote->CurrentFrame(), 4);
    mRemote->Stop();
    cRemoteControl::ForceScrubbPlay(false);
}

TEST_F(Remote, PositionsCountFieldsInFieldMode)
{
    Frames(10);
    ASSERT_TRUE(mLayer->SetRange(5, 9));
    mProject->mDisplayMode = 0;
    Controller(false);
    EXPECT_TRUE(mProject->SetCurrentFrame(3));
    mProject->mCurrentField = 2;
    EXPECT_EQ(mRemote->CurrentPosition(), 7);
    EXPECT_EQ(mRemote->FirstPosition(), 10);
    EXPECT_EQ(mRemote->LastPosition(), 19);
    mProject->mCurrentField = 0;
    EXPECT_EQ(mRemote->FirstPosition(), 5);
    EXPECT_EQ(mRemote->LastPosition(), 9);
    // Position 15 in field mode is frame 7, field 2.
    EXPECT_TRUE(mProject->SetCurrentFrame(6));
    mProject->mCurrentField = 1;
    mRemote->ScrubbDown();
    mRemote->ScrubbRelease(15);
    EXPECT_EQ(mProject->CurrentFrame(), 7);
    EXPECT_EQ(mProject->mCurrentField, 2);
    EXPECT_EQ(mUI->log.back(), "release 15");
    // A range of one frame does not play.
    ASSERT_TRUE(mLayer->SetRange(mLayer->Start(), 5));
    EXPECT_FALSE(mRemote->Start());
    EXPECT_FALSE(mRemote->Playing());
}

TEST_F(Remote, MarksStayOrdered)
{
    Frames(10);
    Controller(false);
    mRemote->MarkOut(4);
    mRemote->MarkIn(8);
    EXPECT_EQ(mRemote->MarkInFrame(), 4);
    mRemote->MarkOut(1);
    EXPECT_EQ(mRemote->MarkOutFrame(), 4);
    mRemote->MarkIn(3);
    EXPECT_TRUE(mProject->SetCurrentFrame(2));
    mRemote->GrabMarkOut(); // before mark in: mark in follows it down
    EXPECT_EQ(mRemote->MarkOutFrame(), 2);
    EXPECT_EQ(mRemote->MarkInFrame(), 2);
    EXPECT_TRUE(mProject->SetCurrentFrame(6));
    mRemote->GrabMarkIn();
    EXPECT_EQ(mRemote->MarkInFrame(), 6);
    EXPECT_EQ(mRemote->MarkOutFrame(), 6);
    // Marks bound playback when on.
    mRemote->MarkOut(8);
    mRemote->MarkIn(3);
    mRemote->ToggleMarkIn(true);
    mRemote->ToggleMarkOut(true);
    ASSERT_TRUE(mRemote->Start());
    EXPECT_EQ(mRemote->CurrentFrame(), 3);
    mRemote->Resync(9);
    EXPECT_EQ(mRemote->CurrentFrame(), 3); // beyond mark out with loop on: mark in
}

// Marks not placed yet show, and switch on at, the ends of the playable range.
TEST_F(Remote, MarksNotPlacedFollowThePlayableRange)
{
    Frames(4);
    Controller(false);
    EXPECT_EQ(mRemote->MarkInFrame(), 0);
    EXPECT_EQ(mRemote->MarkOutFrame(), 3);
    mRemote->MarkIn(2); // bounded by the shown mark out, not by 0
    EXPECT_EQ(mRemote->MarkInFrame(), 2);
    mRemote->ToggleMarkOut(true);
    EXPECT_EQ(mRemote->MarkOutFrame(), 3);
    mRemote->ToggleMarkIn(true);
    ASSERT_TRUE(mRemote->Start());
    EXPECT_EQ(mRemote->CurrentFrame(), 2);
    mRemote->Stop();
}

// The layer panel's image selection bounds playback when it spans two images
// or more; one selected image (a click on the time line) leaves the whole range.
TEST_F(Remote, OneSelectedImageIsNoRange)
{
    static int sFirst, sLast;
    cProjectHooks const saved = GetProjectHooks();
    cProjectHooks hooks = saved;
    hooks.lpGetImageSelection = [](int mode, int* first, int* last) {
        if (mode != 2)
            return 0;
        *first = sFirst;
        *last = sLast;
        return 1;
    };
    SetProjectHooks(hooks);
    Frames(4);
    Controller(false);
    sFirst = sLast = 2;
    EXPECT_EQ(mRemote->MarkInFrame(), 0);
    EXPECT_EQ(mRemote->MarkOutFrame(), 3);
    ASSERT_TRUE(mRemote->Start()); // it plays
    mRemote->Stop();
    sFirst = 1;
    EXPECT_EQ(mRemote->MarkInFrame(), 1);
    EXPECT_EQ(mRemote->MarkOutFrame(), 2);
    SetProjectHooks(saved);
}

TEST_F(Remote, ScrubbingTellsObserversNothingElseAndPlaysNoSoundWithoutScrubMode)
{
    Frames(10);
    Controller(true);
    mProject->mSoundPlayMode = 0;
    mRemote->ScrubbDown();
    mUI->log.clear();
    mRemote->ImageChange();
    mRemote->AllChanged();
    EXPECT_TRUE(mUI->log.empty());
    mRemote->ScrubbMove(3);
    mRemote->ScrubbRelease(3);
    EXPECT_TRUE(mSound->Plays().empty());
    EXPECT_EQ(mProject->CurrentFrame(), 3);
    mUI->log.clear();
    mRemote->AllChanged();
    EXPECT_EQ(mUI->log, (std::vector<std::string>{"fps", "position", "loop", "audio", "mark", "field"}));
    // With a scrub mode, a move plays a snippet from the frame's time.
    mProject->mSoundPlayMode = 1;
    mRemote->ScrubbDown();
    mSound->calls.clear();
    mRemote->ScrubbMove(5);
    EXPECT_EQ(mSound->Plays(), (std::vector<std::string>{"play 0.2 0.4"}));
    mRemote->ScrubbRelease(5);
}

TEST_F(Remote, WithoutASoundDeviceTheSoundButtonGoesOutAndTheUserIsToldOnce)
{
    cHeard heard;
    Frames(10);
    Controller(true);
    mSound->opens = false;
    for (int round = 0; round < 2; ++round) {
        mRemote->PlayAudio(true);
        mUI->log.clear();
        ASSERT_TRUE(mRemote->Start());
        EXPECT_FALSE(mRemote->AudioOn()) << round;
        EXPECT_EQ(std::count(mUI->log.begin(), mUI->log.end(), "audio"), 1) << round; // the button shown out
        mRemote->Stop();
    }
    EXPECT_EQ(heard.Said().size(), 1u);
    // With a device the button stays lit.
    mSound->opens = true;
    mRemote->PlayAudio(true);
    ASSERT_TRUE(mRemote->Start());
    EXPECT_TRUE(mRemote->AudioOn());
    mRemote->Stop();
    EXPECT_EQ(heard.Said().size(), 1u);
}

TEST_F(Remote, HalfRateSoundRestartsEachSecond)
{
    Frames(10);
    ASSERT_TRUE(mProject->mFrameRate.Set(24));
    Controller(true);
    mRemote->SetFPS(12);
    mRemote->AudioPlay(24);
    mRemote->AudioPlay(25);
    EXPECT_EQ(mSound->Plays(), (std::vector<std::string>{"fx 1 2 2"}));
    nOS::SleepSeconds(1.05);
    mRemote->AudioPlay(36);
    EXPECT_EQ(mSound->Plays(), (std::vector<std::string>{"fx 1 2 2", "fx 1.5 2.5 2"}));
    // At the project's rate the sound plays on to the end frame.
    mSound->calls.clear();
    mRemote->ResetFPS();
    mRemote->AudioResync(24, false);
    EXPECT_EQ(mSound->Plays(), (std::vector<std::string>{"play 1 0.375"}));
}

TEST_F(Remote, ResyncGivesUpOnAFrameThatNeverComes)
{
    // A preview that offers frames but never delivers one.
    class cMute : public cPPreview {
    public:
        using cPPreview::cPPreview;
        VideoBlock* GetImage(int) override { return &block; }
        int CopyImage(int, cOSPixelBlock*) override { return 0; }
        VideoBlock block{16, 8, 0, 4, 64, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, 1.0};
    };
    Frames(10);
    Controller(false);
    mProject->mProxy = new cMute(mProject);
    cRemoteControl::sResyncBound = 0.1;
    ASSERT_TRUE(mRemote->Start());
    auto const t0 = std::chrono::steady_clock::now();
    mRemote->Resync(6);
    // It gives up after its bound of a tenth of a second; this one tells an end from none.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10 * kSanitizerSlowdown));
    EXPECT_EQ(mRemote->CurrentFrame(), 6);
    EXPECT_EQ(mUI->moves.back(), 6);
    mRemote->Stop();
    cRemoteControl::sResyncBound = 1.0;
}

class HeadlessPlay : public Remote {
protected:
    void SetUp() override
    {
        Remote::SetUp();
        OpenHeadlessScreen(true);
        PlayAllHooks(1);
    }
    void TearDown() override
    {
        Remote::TearDown();
        CloseHeadlessScreen(true);
    }
    // Names in the temporary folder that a frame store could leave.
    int StoreFiles()
    {
        int n = 0;
        if (DIR* d = opendir(mFolder.Path().c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name).find("proxy") != std::string::npos)
                    ++n;
            closedir(d);
        }
        return n;
    }
};

TEST_F(HeadlessPlay, TenFramesWithoutLoopEndOnTheLast)
{
    for (int type : {0, 2}) {
        SCOPED_TRACE(type);
        Frames(10);
        Controller(true);
        RecordDisplay();
        mProject->mProxy = AllocProxy(mProject, type);
        mRemote->Loop(false);
        mRemote->SetFPS(200);
        mRemote->Play();
        std::vector<int> expected(12, 1);
        expected.front() = 0;
        expected.back() = 3;
        EXPECT_EQ(sCommands, expected);
        EXPECT_EQ(mProject->CurrentFrame(), 9);
        EXPECT_FALSE(mRemote->Playing());
        EXPECT_EQ(StoreFiles(), 0);
        PlayTest::TearDown();
        PlayTest::SetUp();
    }
}

// The requester that holds the input while the project plays shows nothing:
// it lies wholly off the screen, not kept reachable over the main window's
// menu bar.
TEST_F(HeadlessPlay, ThePlayRequesterLiesOffTheScreen)
{
    static std::vector<std::pair<int, int>> corners; // (right, bottom) of the capturing requester
    corners.clear();
    Frames(3);
    Controller(true);
    RecordDisplay();
    mDisplay->mCommand = [](MultiDisplay*, void*, int command) {
        if (command == kDisplayCmdPlay && HImage.lockReq)
            corners.emplace_back(HImage.lockReq->right, HImage.lockReq->bottom);
    };
    mRemote->Loop(false);
    mRemote->SetFPS(200);
    mRemote->Play();
    ASSERT_FALSE(corners.empty());
    for (auto [right, bottom] : corners) {
        EXPECT_LT(right, 0);
        EXPECT_LT(bottom, 0);
    }
}

// The same play through a project display window: it pauses its own video for
// the play, shows each frame and resumes at the end; a press on it is its own.
TEST_F(HeadlessPlay, DisplayWindowTakesThePlayCommands)
{
    static void (*sReal)(MultiDisplay*, void*, int) = nullptr;
    static std::vector<int> sPauses;
    sPauses.clear();
    Frames(10);
    Controller(true);
    ZoomResetFirstPass();
    ASSERT_TRUE(OpenMultiMaxiZoom());
    auto* zoom = static_cast<MaxiZoom*>(mProject->mDisplays);
    ASSERT_NE(zoom, nullptr);
    sReal = zoom->mCommand;
    zoom->mCommand = [](MultiDisplay* d, void* data, int command) {
        sReal(d, data, command);
        if (command == kDisplayCmdPlay) {
            sCommands.push_back(static_cast<cPlayDisplayCmd*>(data)->sub);
            sPauses.push_back(static_cast<MaxiZoom*>(d)->videoPause);
        }
    };
    mRemote->Loop(false);
    mRemote->SetFPS(200);
    mRemote->Play();
    std::vector<int> expected(12, 1);
    expected.front() = 0;
    expected.back() = 3;
    EXPECT_EQ(sCommands, expected);
    std::vector<int> pauses(12, 1);
    pauses.back() = 0;
    EXPECT_EQ(sPauses, pauses);
    EXPECT_EQ(mProject->CurrentFrame(), 9);
    EXPECT_EQ(StoreFiles(), 0);

    // An option-press on the window's picture is the window's: playback goes on.
    ASSERT_TRUE(mRemote->Start());
    int x = 0, y = 0;
    AIGetReqPos(zoom->req, &x, &y);
    AIGadgetMsg press{};
    press.x = x + zoom->areaX + zoom->areaW / 2;
    press.y = y + zoom->areaY + zoom->areaH / 2;
    press.qualifiers = 4;
    EXPECT_EQ(mRemote->PlayFonc(nullptr, kAIMsgAskOutsidePress, &press), kAIMsgTaken);
    EXPECT_TRUE(mRemote->Playing());
    mRemote->Stop();
    while (mProject->mDisplays)
        MultiProject_RemoveDisplay(mProject->mDisplays, 0x2);
}

namespace {

// Seconds of processor time (user and system, as /proc tells them) of the
// calling thread (RUSAGE_THREAD) or of the whole process (RUSAGE_SELF).
double CpuSeconds(int who)
{
    rusage u{};
    ::getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

// A 640 x 480 project of three layers at 24 frames a second shows every one of
// its 48 frames, none before its time, while the processor stays mostly free:
// the interface thread sleeps until the next frame is due (it looks neither for
// the frame nor for input in between), the render thread until a buffer is free.
TEST_F(HeadlessPlay, ThreeLayersOfVideoSizePlayOnTimeLeavingTheProcessorMostlyFree)
{
    constexpr int kW = 640, kH = 480, kFrames = 48;
    constexpr double kRate = 24;
    DropProject();
    mProject = new cMultiProject(kW, kH, "play", kRate, 1.0, 0, 0);
    MultiProject_SetCurrentDirect(mProject);
    mPage.reset(AllocBlock(kW, kH));
    mUndo.reset(AllocBlock(kW, kH));
    HImage.page = mPage.get();
    HImage.undo = mUndo.get();
    cLayer* below = nullptr;
    for (int l = 0; l < 3; ++l) {
        cLayer* layer = PUNewLayerEx(mProject, below, 2);
        ASSERT_NE(layer, nullptr);
        for (int i = 1; i < kFrames; ++i)
            layer->AddImage(layer->Stop());
        for (int i = 0; i < kFrames; ++i)
            ASSERT_TRUE(layer->mAnim->PutImage(SolidBlock(kW, kH, Colour(l * 64 + i)).get(), i, 0));
        // The upper layers let the lower ones through: each frame is a blend of three.
        if (below)
            PUSetLayerDensity(layer, 0.5);
        below = layer;
    }
    mProject->mCurrentLayer = below;
    mProject->mDisplayMode = 1;
    Controller(false);
    mRemote->Loop(false);
    // A display that notes when each frame was shown.
    static std::vector<double> sShown;
    sShown.clear();
    mDisplay = new MultiDisplay;
    mDisplay->mProject = mProject;
    mDisplay->mFlags = kDisplayCmdPlay;
    mDisplay->mCommand = [](MultiDisplay*, void* data, int command) {
        if (command == kDisplayCmdPlay && static_cast<cPlayDisplayCmd*>(data)->sub == kPlayShow)
            sShown.push_back(nOS::CurrentTime());
    };
    MultiProject_AddDisplay(mDisplay);

    double const wall0 = nOS::CurrentTime();
    double const thread0 = CpuSeconds(RUSAGE_THREAD), process0 = CpuSeconds(RUSAGE_SELF);
    mRemote->Play();
    double const wall = nOS::CurrentTime() - wall0;
    double const thread = CpuSeconds(RUSAGE_THREAD) - thread0, process = CpuSeconds(RUSAGE_SELF) - process0;
    RecordProperty("interfaceThreadShare", std::to_string(thread / wall));
    RecordProperty("processShare", std::to_string(process / wall));

    ASSERT_EQ(sShown.size(), std::size_t(kFrames));
    double latest = 0;
    for (int i = 1; i < kFrames; ++i) {
        double const late = sShown[std::size_t(i)] - sShown[0] - i / kRate;
        EXPECT_GE(late, -0.002) << "frame " << i << " came early";
        latest = std::max(latest, late);
    }
    RecordProperty("latestFrameMilliseconds", std::to_string(latest * 1000));
    EXPECT_FALSE(mRemote->Playing());
    // Looking for the next frame without a pause kept a core busy; composing
    // three layers of this size takes a few milliseconds of a frame's 42.
    EXPECT_LT(thread / wall, 0.3) << "the interface thread ran " << thread << " s of " << wall << " s";
    EXPECT_LT(process / wall, 0.8) << "the process ran " << process << " s of " << wall << " s";
}

TEST_F(HeadlessPlay, FlipShowsHalfTheDurationEachSideAndReturns)
{
    Frames(40);
    Controller(true);
    PlayAllHooks(1);
    cRemoteControl::FlipDuration(1.0);
    EXPECT_TRUE(mProject->SetCurrentFrame(20));
    mRemote->FlipAnimation();
    ASSERT_FALSE(mUI->moves.empty());
    EXPECT_EQ(mUI->moves.front(), 7);
    EXPECT_EQ(mUI->moves.back(), 33);
    EXPECT_EQ(mUI->moves.size(), 27u);
    EXPECT_EQ(mProject->CurrentFrame(), 20);
    auto const plays = mSound->Plays();
    EXPECT_NE(std::find(plays.begin(), plays.end(), "play 0.28 1.32"), plays.end());
    // Near the start the flip is cut at the first frame.
    mUI->moves.clear();
    EXPECT_TRUE(mProject->SetCurrentFrame(2));
    mRemote->FlipAnimation();
    EXPECT_EQ(mUI->moves.front(), 0);
    EXPECT_EQ(mUI->moves.back(), 15);
    EXPECT_EQ(mProject->CurrentFrame(), 2);
}


TEST(TimeLine, StepsAndSpans)
{
    struct Case {
        double scale;
        int spacing, label, tick;
    };
    for (Case c : {Case{4, 80, 20, 1}, Case{4, 90, 50, 1}, Case{0.5, 80, 200, 10}, Case{1e-9, 80, 80, 3},
                   Case{0, 80, 2147483647, 2147483647}}) {
        int label = 0, tick = 0;
        TimeLineSteps(c.scale, c.spacing, label, tick);
        EXPECT_EQ(label, c.label) << c.scale;
        EXPECT_EQ(tick, c.tick) << c.scale;
    }
    int x0 = 0, x1 = 0;
    TimeLineSpan(10, 0, 4.0, x0, x1);
    EXPECT_EQ(x0, 40);
    EXPECT_EQ(x1, 44);
}

TEST_F(HeadlessPlay, TimeLineScrubsAndDragsMarks)
{
    Frames(100);
    Controller(false);
    EXPECT_TRUE(mProject->SetCurrentFrame(10));
    HReq* req = AIOpenReq(401, 21, 0, 0, kOpenNoTitle | kOpenNoClose | kOpenNoDepth, nullptr, nullptr);
    ASSERT_NE(req, nullptr);
    auto* bar = new cTimeLineButton(mRemote, req, cTimeLineButton::kWindow);
    ASSERT_NE(bar->Block(), nullptr);
    ASSERT_EQ(bar->Block()->width, 400);
    EXPECT_DOUBLE_EQ(bar->Scale(), 4.0);
    EXPECT_EQ(bar->CursorLeft(), 38);
    EXPECT_EQ(bar->CursorRight(), 46);

    // Equal marks share one handle: mark in on the left half, mark out on the right.
    mRemote->MarkOut(5);
    mRemote->MarkIn(5);
    EXPECT_EQ(bar->MarkInLeft(), 18);
    EXPECT_EQ(bar->MarkInRight(), 22);
    EXPECT_EQ(bar->MarkOutLeft(), 22);
    EXPECT_EQ(bar->MarkOutRight(), 26);
    // Overlapping handles: the press takes mark out.
    mRemote->MarkOut(6);
    bar->Press(24, 15);
    bar->Move(40);
    bar->Release(41, 1);
    EXPECT_EQ(mRemote->MarkOutFrame(), 10);
    EXPECT_EQ(mRemote->MarkInFrame(), 5);
    // A press below the scrub strip and off the handles does nothing.
    bar->Press(200, 15);
    bar->Move(300);
    bar->Release(300, 1);
    EXPECT_EQ(mRemote->MarkOutFrame(), 10);
    EXPECT_EQ(mProject->CurrentFrame(), 10);
    // A scrub released with the right button returns to where it began.
    bar->Press(80, 5);
    EXPECT_EQ(mProject->CurrentFrame(), 20);
    bar->Move(120);
    bar->Release(120, 2);
    EXPECT_EQ(mProject->CurrentFrame(), 10);
    bar->Press(80, 5);
    bar->Release(160, 1);
    EXPECT_EQ(mProject->CurrentFrame(), 40);
    delete bar;
    AICloseReq(req);
}
