// The preview objects: the plain calls, the touch of a changed image, the direct
// renderer and the proxy with its descriptors, fills and gauge.
#include "playback/playbackhooks.h"
#include "display/displaydata.h"
#include "playback/pnone.h"
#include "playback/pprox.h"
#include "playback/proxyfile.h"
#include "platform/ospixelblock.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "tests/playback/playfixture.h"
#include "tests/project/noiseclip.h"
#include "tests/support/savebreakpoll.h"
#include "tests/support/threadwaits.h"

#include <gtest/gtest.h>

#include "project/layerdisplay.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A preview that records the ranges it is told changed.
class cRecordingPreview : public cPPreview {
public:
    using cPPreview::cPPreview;
    void Change(int first, int last) override { changes.emplace_back(first, last); }
    std::vector<std::pair<int, int>> changes;
};

using Ranges = std::vector<std::pair<int, int>>;

} // namespace

TEST(Preview, PlainCallsTolerateNull)
{
    EXPECT_EQ(ProxyType(nullptr), 0);
    ProxyChange(nullptr, 1, 2);
    ProxyChange(nullptr);
    ProxyRun(nullptr);
    ProxyStop(nullptr);
    ProxyDelete(nullptr);
    EXPECT_EQ(ProxyMakeImage(nullptr, 3), 0);
    ProxyTouchImage(nullptr, nullptr, 0);

    cPPreview base(nullptr);
    base.UnlockChange();
    EXPECT_EQ(base.ChangeLocked(), 0);
    ProxyLockChange(&base);
    ProxyLockChange(&base);
    ProxyUnlockChange(&base);
    EXPECT_EQ(base.ChangeLocked(), 1);
    int done = 0, total = 0;
    base.Stat(done, total);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(total, 1);
}

TEST(Preview, RatioZeroCountsAsOne)
{
    ProxySetRatio(0);
    EXPECT_EQ(ProxyGetRatio(), 1);
    ProxySetRatio(3);
    EXPECT_EQ(ProxyGetRatio(), 3);
    ProxySetRatio(1);
}

TEST(Preview, FastResampleDownPicksEvenlySpreadPixels)
{
    struct Case {
        int from, to;
        std::vector<unsigned long> picked;
    };
    for (Case const& c : {Case{10, 4, {0, 3, 5, 8}}, Case{8, 4, {0, 2, 4, 6}}, Case{5, 5, {0, 1, 2, 3, 4}}}) {
        std::vector<unsigned long> src(size_t(c.from) * 2);
        for (int i = 0; i < c.from * 2; ++i)
            src[size_t(i)] = (i / c.from) * 100 + i % c.from;
        std::vector<unsigned long> dst(size_t(c.to));
        FastResampleDown(src.data(), c.from, 2, dst.data(), c.to, 1);
        EXPECT_EQ(dst, c.picked) << c.from << " to " << c.to;
    }
}

class Touch : public PlayTest {};

TEST_F(Touch, ChangesEveryFrameThatShowsTheImage)
{
    // An animation held on both sides (behaviour 3) in a project ending at 30.
    Frames(11);
    ASSERT_TRUE(mLayer->SetRange(10, 20));
    AnimLayer(nullptr, 31, 100); // makes frame 30 the project's last
    mLayer->mBefore = mLayer->mAfter = 3;
    cRecordingPreview p(mProject);
    struct Case {
        int image;
        Ranges changes;
    };
    for (Case const& c : {Case{10, {{10, 10}, {0, 9}}}, Case{12, {{12, 12}}}, Case{20, {{20, 20}, {21, 30}}}}) {
        p.changes.clear();
        ProxyTouchImage(&p, mLayer, c.image);
        EXPECT_EQ(p.changes, c.changes) << c.image;
    }
    // Repeating a layer's images before its start: each frame that shows the image.
    mLayer->mBefore = 1;
    mLayer->mAfter = 0;
    p.changes.clear();
    ProxyTouchImage(&p, mLayer, 12);
    EXPECT_EQ(p.changes.front(), std::make_pair(12, 12));
    for (size_t i = 1; i < p.changes.size(); ++i) {
        int const f = p.changes[i].first;
        int image = -1;
        bool swap = false;
        EXPECT_LT(f, 10);
        EXPECT_TRUE(PUIsImageDisplayed(mProject, mLayer, f, &image, &swap) && image == 12) << f;
    }
    // A still layer held on both sides changes the whole project.
    cLayer* still = StillLayer(nullptr, 7);
    ASSERT_TRUE(still->SetRange(4, 6));
    still->mBefore = still->mAfter = 3;
    p.changes.clear();
    ProxyTouchImage(&p, still, 5);
    EXPECT_EQ(p.changes, (Ranges{{0, 30}}));
}

TEST_F(Touch, DirectPreviewKeepsNothing)
{
    PNone none(mProject, 0);
    EXPECT_EQ(none.GetImage(3), nullptr);
    EXPECT_EQ(none.Render(0, 10), 1);
    EXPECT_EQ(none.Render(), 1);
    int done = 0, total = 0;
    none.Stat(done, total);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(total, 1);
    none.Run();
    EXPECT_TRUE(none.IsRunning());
    none.Stop();
    EXPECT_FALSE(none.Running());
    std::unique_ptr<cPPreview> other(AllocProxy(mProject, 5));
    EXPECT_EQ(other->Type(), 5);
    EXPECT_EQ(other->GetImage(0), nullptr);
}

namespace {

class Proxy : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        SetProxyMode(0);
    }
    void TearDown() override
    {
        SetPlaybackHooks(cPlaybackHooks());
        SetProxyMode(1);
        PlayTest::TearDown();
    }
    cPProx* Make(int type)
    {
        auto* p = new cPProx(mProject, type);
        mProject->mProxy = p;
        return p;
    }
    int Done(cPProx* p)
    {
        int done = 0, total = 0;
        p->Stat(done, total);
        return done;
    }
    // The stored frame's first pixel (mode 0 keeps pixels as they are).
    Pixel First(cPProx* p, int frame)
    {
        VideoBlock* v = p->GetImage(frame);
        return v ? *reinterpret_cast<Pixel*>(v->frame) : 0;
    }
};

} // namespace

TEST_F(Proxy, DescriptorsDecideWhatIsUpToDate)
{
    Frames(8);
    cLayer* over = AnimLayer(nullptr, 8, 50);
    over->mDensity = 128;
    cPProx* p = Make(2);
    EXPECT_EQ(Done(p), 0);
    EXPECT_EQ(p->Render(0, 7), 1);
    EXPECT_EQ(Done(p), 8);
    // Frames survive a change: a recount finds them up to date again.
    p->Change(0, 0);
    EXPECT_EQ(Done(p), 8);
    EXPECT_EQ(p->MakeImage(3), 0);
    // An opacity makes every frame that shows the layer stale.
    over->mDensity = 200;
    p->Change(0, 0);
    EXPECT_EQ(Done(p), 0);
    EXPECT_EQ(p->MakeImage(3), 1);
    EXPECT_EQ(Done(p), 1);
    // So does the background.
    p->Render(0, 7);
    mProject->mBackground1 ^= 0xffffff00u;
    p->Change(0, 0);
    EXPECT_EQ(Done(p), 0);
    // While changes are held back nothing is forgotten.
    p->Render(0, 7);
    p->LockChange();
    mProject->mBackground1 ^= 0xffffff00u;
    p->Change(0, 0);
    EXPECT_EQ(Done(p), 8);
    p->UnlockChange();
    EXPECT_EQ(p->GetImage(-1), nullptr);
    EXPECT_EQ(p->MakeImage(-1), 0);
}

TEST_F(Proxy, StoredFramesAreTheComposites)
{
    Frames(4);
    mProject->mBackgroundFlags = 0;
    cPProx* p = Make(2);
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(First(p, f), Colour(1 + f)) << f;
    // A frame composited elsewhere is stored as given.
    Block red = SolidBlock(W, H, Colour(99));
    p->PutImage(red.get(), 2);
    EXPECT_EQ(First(p, 2), Colour(99));
    // The copy for playback is made under the lock.
    std::unique_ptr<cOSPixelBlock> into(cOSPixelBlock::New(W, H, cOSPixelBlock::kRGBA));
    EXPECT_EQ(p->CopyImage(1, into.get()), 1);
    EXPECT_EQ(p->CopyImage(-1, into.get()), 0);
}

TEST_F(Proxy, OnDemandFillsOpenAGaugeAboveFiveMissingFrames)
{
    Frames(11);
    struct Case {
        int stored, gaugeTotal;
    };
    // Of frames 0 to 10, `stored` are made beforehand.
    for (Case c : {Case{6, -1}, Case{5, 5}}) {
        cPProx* p = Make(2);
        for (int f = 0; f < c.stored; ++f)
            p->MakeImage(f);
        EXPECT_EQ(p->Render(0, 10), 1);
        EXPECT_EQ(p->LastGaugeSize(), c.gaugeTotal) << c.stored;
        EXPECT_EQ(Done(p), 11);
        ProxyDelete(p);
        mProject->mProxy = nullptr;
    }
    // A background proxy makes nothing on demand.
    cPProx* p = Make(1);
    EXPECT_EQ(p->Render(0, 10), 1);
    EXPECT_EQ(p->Render(), 1);
    EXPECT_EQ(Done(p), 0);
}

TEST_F(Proxy, BackgroundFillSkipsTheCurrentImageAndGetImageFinishesItsJob)
{
    Frames(4);
    AnimLayer(nullptr, 4, 40)->mDensity = 100;
    EXPECT_TRUE(mProject->SetCurrentFrame(0));
    cPProx* p = Make(1);
    // Without a screen the thread idles, so the steps are run here.
    EXPECT_FALSE(p->RunRenderer()); // not running: no job
    p->Run();
    EXPECT_TRUE(p->RunRenderer()); // a job for frame 1: frame 0 is the current image
    EXPECT_TRUE(p->RunRenderer()); // cleared
    EXPECT_TRUE(p->RunRenderer()); // first layer
    EXPECT_EQ(p->Stat(1), 0);
    ASSERT_NE(p->GetImage(1), nullptr); // finishes the job
    EXPECT_EQ(p->Stat(1), 1);
    EXPECT_EQ(Done(p), 1);
    while (p->RunRenderer()) {
    }
    EXPECT_EQ(Done(p), 3);
    // What the steps stored is the frame's composite; the skipped current image is
    // made when asked for.
    for (int f = 0; f < 4; ++f) {
        Block composite(AllocBlock(W, H));
        DUMakeDisplayImageToBlock(composite.get(), mProject, f, 1);
        VideoBlock* v = p->GetImage(f);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(std::memcmp(v->frame, composite->pixels, size_t(W) * H * 4), 0) << f;
    }
    p->Stop();
}

// The background fill makes nothing while a quit is pending (the program is
// leaving: a frame begun would hold up its end), and goes on once it is not.
TEST_F(Proxy, TheBackgroundFillWaitsWhileAQuitIsPending)
{
    Frames(4);
    AnimLayer(nullptr, 4, 40);
    EXPECT_TRUE(mProject->SetCurrentFrame(0));
    // The thread fills only with a spare page, as in the running program.
    Block spare(AllocBlock(W, H));
    RGBABlock* const before = HImage.spare;
    HImage.spare = spare.get();
    cPProx* p = Make(1);
    RaiseQuitSignal();
    std::set<int> const threads = nThreadWaits::Threads();
    p->Run();
    // The fill's thread, gone round its loop a few times, each time finding the quit.
    std::set<int> started;
    for (int id : nThreadWaits::Threads())
        if (!threads.count(id))
            started.insert(id);
    int const fill = started.size() == 1 ? *started.begin() : -1;
    EXPECT_TRUE(nThreadWaits::WaitForRounds(fill, nThreadWaits::Waits(fill), 3, std::chrono::seconds(20)))
        << started.size() << " threads started";
    EXPECT_EQ(Done(p), 0);
    TakeQuitSignalFlag();
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Done(p) < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Done(p), 3) << "the fill did not go on after the quit was withdrawn";
    ProxyDelete(p);
    mProject->mProxy = nullptr;
    HImage.spare = before;
}

TEST_F(Proxy, FrameNumbersOnlyOnFramesOfAtLeast32Pixels)
{
    static int drawn;
    cPlaybackHooks hooks;
    hooks.showFrameNumbers = [] { return 1; };
    hooks.drawFrameNumber = [](int, RGBABlock*) { ++drawn; };
    SetPlaybackHooks(hooks);
    struct Case {
        int w, h, drawn;
    };
    for (Case c : {Case{31, 40, 0}, Case{40, 31, 0}, Case{32, 32, 1}}) {
        drawn = 0;
        auto* project = new cMultiProject(c.w, c.h, "numbers", 25.0, 1.0, 0, 0);
        {
            cPProx p(project, 2);
            EXPECT_EQ(p.MakeImage(0), 1);
        }
        delete project;
        EXPECT_EQ(drawn, c.drawn) << c.w << " x " << c.h;
    }
}

namespace {

class ProxyCut : public Proxy {
protected:
    void TearDown() override
    {
        Proxy::TearDown();
        cPackAnimParent::DeleteList();
    }
    // The frame's pixels as stored (mode 0 keeps them as they are); none for null.
    static std::vector<Pixel> Pixels(VideoBlock const* v)
    {
        if (!v)
            return {};
        auto const* px = reinterpret_cast<Pixel const*>(v->frame);
        return std::vector<Pixel>(px, px + W * H);
    }
    static constexpr int kFrames = 3;
    static constexpr int kFrame = 1; // the frame the paths make first
};

} // namespace

// A layer whose read a quit cuts short (a clip frame drawn across the break, its
// footage's read stopped by it): the proxy keeps nothing of the frame, whether it
// makes it on demand, on an idle step, in the background steps or finishing a
// job, and once the quit is withdrawn it stores the frame whole, as an
// undisturbed proxy does.
TEST_F(ProxyCut, AFrameWhoseReadAQuitCutShortIsNotKept)
{
    Frames(kFrames);
    mProject->mCurrentLayer = NoiseClipLayer(mProject, nullptr, kFrames); // over the coloured frames
    EXPECT_TRUE(mProject->SetCurrentFrame(0)); // the background fill skips it
    using tStep = void (*)(cPProx&);
    struct Path {
        char const* what;
        int type;
        tStep before, cut, after; // cut runs under the quit
    };
    tStep const nothing = [](cPProx&) {};
    Path const paths[] = {
        {"on demand", 2, nothing,
         [](cPProx& p) {
             EXPECT_NE(p.MakeImage(kFrame), 1);
             EXPECT_EQ(p.GetImage(kFrame), nullptr);
         },
         nothing},
        {"idle steps", 2, [](cPProx& p) { p.MakeImage(0); },
         [](cPProx& p) {
             EXPECT_EQ(p.Render(), 0);
             EXPECT_EQ(p.Render(), 0);
         },
         [](cPProx& p) {
             for (int i = 0; i <= kFrames && p.Render() == 0; ++i) {
             }
         }},
        {"background steps", 1, [](cPProx& p) { p.Run(); },
         [](cPProx& p) {
             // As many steps as frame 1 takes at most: its job, clear, two layers, background, store.
             for (int i = 0; i < 6; ++i)
                 p.RunRenderer();
         },
         [](cPProx& p) {
             while (p.RunRenderer()) {
             }
             EXPECT_EQ(p.Stat(kFrame), 1);
         }},
        {"finishing a job", 1,
         [](cPProx& p) {
             p.Run();
             ASSERT_TRUE(p.RunRenderer()); // the job of frame 1
             ASSERT_TRUE(p.RunRenderer()); // cleared
         },
         [](cPProx& p) { EXPECT_EQ(p.GetImage(kFrame), nullptr); }, nothing},
    };
    for (int mode : {1, 0}) {
        mProject->mDisplayMode = mode;
        std::vector<Pixel> want[kFrames];
        long whole = 0;
        {
            cPProx calm(mProject, 2);
            for (int f = 0; f < kFrames; ++f) {
                cScopedSaveBreak never(0);
                want[f] = Pixels(calm.GetImage(f));
                ASSERT_EQ(want[f].size(), size_t(W * H));
                if (f == kFrame)
                    whole = never.Polls();
            }
        }
        ASSERT_GT(whole, 4);
        for (Path const& path : paths)
            for (long at : {1L, whole / 2 + 1}) {
                auto const where = std::string(path.what) + ", mode " + std::to_string(mode) + ", stopped at " +
                                   std::to_string(at);
                cPProx p(mProject, path.type);
                path.before(p);
                int const done = Done(&p);
                {
                    cScopedSaveBreak quit(at);
                    path.cut(p);
                    EXPECT_GE(quit.Polls(), at) << where;
                    EXPECT_EQ(p.Stat(kFrame), 0) << where;
                    EXPECT_EQ(Done(&p), done) << where;
                }
                path.after(p);
                for (int f = 0; f < kFrames; ++f)
                    EXPECT_EQ(Pixels(p.GetImage(f)), want[f]) << where << ", frame " << f;
                EXPECT_EQ(Done(&p), kFrames) << where;
            }
    }
}
