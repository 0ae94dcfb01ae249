// A long filter rendered on the interface thread under the work gauge stops
// soon after the user presses Escape or clicks the gauge's Stop button.
#include "stackfixture.h"

#include "blend/toolcontext.h"
#include "core/error.h"
#include "core/parallelprocess.h"
#include "core/runpollhooks.h"
#include "filterstack/filters/particles/particlearrays.h"
#include "filterstack/filters/particles/particlepaths.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/filters/particles/renderparticle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterpoint.h"
#include "keyframes/autokey.h"
#include "platform/quitflag.h"
#include "platform/services.h"
#include "platform/stopflags.h"
#include "recordinghud.h"
#include "requester/workgauge.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/cpuclock.h"
#include "tests/support/sanitizerslowdown.h"
#include "tests/support/threadwaits.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace nStackTest;

namespace {

// One parallel run of many items of 2 ms each, tens of seconds of work held
// by one filter; each item looks at the render's stop first.
class cLongFilter : public cAddFilter, public nOS::cParallelProcess {
public:
    static constexpr int kItems = 40000;
    explicit cLongFilter(cStack* stack) : cAddFilter(stack, 0, true) {}
    void Render(RGBABlock*, cRenderContext const& context) override
    {
        mContext = &context;
        Apply();
    }
    void Apply() override { RunMulti(0, kItems - 1); }
    void Run(int) override
    {
        if (mContext->abort.load())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++done;
    }
    using nOS::cParallelProcess::Run;
    std::atomic<int> done{0};

private:
    cRenderContext const* mContext = nullptr;
};

bool NeverAsked()
{
    return false;
}

// The gauge's poll of a long run, counted; at the poll numbered `press` the
// user's press arrives first. The stop is due within a second of the press:
// the poll after it takes it, and the run ends within ten more polls (they
// come every nRunPoll::kIntervalMs of the run, however slow the machine).
struct cPolls {
    int count = 0;
    int press = 0;
    int raised = -1;
    std::function<void()> user;
};
cPolls sgPolls;

void CountedGaugePoll()
{
    ++sgPolls.count;
    if (sgPolls.count == sgPolls.press && sgPolls.user)
        sgPolls.user();
    GaugeRunPoll();
    if (sgPolls.raised < 0 && (VLStopRaised() || QuitPending()))
        sgPolls.raised = sgPolls.count;
}

constexpr int kMostPollsAfterThePress = 10;

class InterfaceStop : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        sgPolls = cPolls();
        cRunPollHooks hooks;
        hooks.wanted = GaugeRunPollWanted;
        hooks.poll = CountedGaugePoll;
        SetRunPollHooks(hooks);
        // The watchdog's own look at the queue is left out: under a window
        // system a key or click reaches the queue only when the interface
        // thread takes the system's events.
        SetUserStopQuery(NeverAsked);
    }
    void TearDown() override
    {
        WorkOff();
        SetUserStopQuery(nullptr);
        SetRunPollHooks(cRunPollHooks());
        CloseHeadlessScreen();
        FlushHeadlessInput();
        stop = 0;
    }
};

} // namespace

TEST_F(InterfaceStop, EscapeOrTheStopButtonEndsALongFilterWithinASecond)
{
    RGBABlock src(8, 8, true);
    for (int i = 0; i < 64; ++i)
        src.pixels[i] = nPixel::Make(255, i, 2 * i, 90);
    for (bool click : {false, true}) {
        cStack stack(cWString(L"long"));
        auto* filter = new cLongFilter(&stack);
        stack.AddFilter(filter);
        RGBABlock dst(8, 8, true);
        WorkOn("Rendering");
        ASSERT_TRUE(IsWorkOn());
        HMenu const& button = TmpReq->sysMenus[1];
        int const x = TmpReq->left + (button.left + button.right) / 2;
        int const y = TmpReq->top + (button.top + button.bottom) / 2;

        sgPolls = cPolls();
        sgPolls.press = 3;
        sgPolls.user = [&] {
            if (click)
                PushWindowLeftClick(x, y);
            else
                PushWindowEscape();
        };
        cRenderContext ctx = Context(8, 8);
        cError* error = stack.Render(&src, &dst, ctx);
        EXPECT_EQ(error, nullptr) << click;
        cError::Delete(error);
        EXPECT_TRUE(ctx.abort.load()) << click;
        EXPECT_EQ(stop, 1) << click;
        EXPECT_EQ(sgPolls.raised, sgPolls.press) << click;
        EXPECT_LE(sgPolls.count, sgPolls.press + kMostPollsAfterThePress) << click;
        EXPECT_LT(filter->done.load(), cLongFilter::kItems) << click;
        // The stopped render leaves the source; the events stay for the gauge.
        EXPECT_EQ(dst.pixels[63], src.pixels[63]) << click;
        EXPECT_TRUE(WindowSystemHasEvents()) << click;
        EXPECT_EQ(TraceWork(1, 2), 1) << click;
        WorkOff();
        EXPECT_EQ(stop, 0) << click;
        EXPECT_FALSE(VLStopRaised()) << click;
        FlushHeadlessInput();
    }
}

// A particle system rendered at frame 900,000 (ten hours at 25 fps): hours
// of re-simulation from the start, which Escape under the gauge or a pending
// quit (SIGTERM) ends within a second, the source left. Should the stop not
// be taken, the test raises the render's abort itself after 20 s (longer
// under the sanitizers) and fails.
TEST_F(InterfaceStop, EscapeOrAPendingQuitEndsALongParticleReSimulationWithinASecond)
{
    using namespace nFilterStack::nParticlePaths;
    constexpr int kFrame = 900000;
    RGBABlock src(8, 8, true);
    for (int i = 0; i < 64; ++i)
        src.pixels[i] = nPixel::Make(255, i, 2 * i, 90);
    for (bool quit : {false, true}) {
        cStack stack(cWString(L"particles"));
        auto* particles = new cFSFParticles(&stack);
        stack.AddFilter(particles);
        nFSFEmittersLOCAL::cEM_Array& emitters = *particles->Emitters();
        emitters.NewParameter(0);
        emitters.EmitterCenter(0)->Value(cPathPoint3D{4, 4, 0, 0});
        emitters.ParticleTypes(0)->NewParameter(0);
        At<cParameterBoundedDoubleVariation>(emitters.ParticleTypes(0)->Group(0), {2})->Value({1000, 0});
        RGBABlock dst(8, 8, true);
        cRenderContext ctx(8, 8, 25.0, 1.0, nField::kNoFieldOrder, 0, kFrame, kFrame, 1.0, false);
        WorkOn("Rendering");
        ASSERT_TRUE(IsWorkOn());

        sgPolls = cPolls();
        sgPolls.press = 3;
        sgPolls.user = [quit] {
            if (quit)
                RaiseQuitSignal();
            else
                PushWindowEscape();
        };
        std::mutex mutex;
        std::condition_variable rendered;
        bool done = false;
        bool guarded = false;
        std::thread guard([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!rendered.wait_for(lock, std::chrono::seconds(20 * kSanitizerSlowdown), [&] { return done; })) {
                guarded = true;
                ctx.abort.store(true);
            }
        });
        cError* error = stack.Render(&src, &dst, ctx);
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        rendered.notify_all();
        guard.join();
        EXPECT_FALSE(guarded) << quit;
        EXPECT_EQ(error, nullptr) << quit;
        cError::Delete(error);
        EXPECT_TRUE(ctx.abort.load()) << quit;
        EXPECT_EQ(sgPolls.raised, sgPolls.press) << quit;
        EXPECT_LE(sgPolls.count, sgPolls.press + kMostPollsAfterThePress) << quit;
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(dst.pixels[i], src.pixels[i]) << quit << " " << i;
        TakeQuitSignalFlag();
        NeedConfirmQuit(false);
        QuitWithoutAsking(false);
        WorkOff();
        FlushHeadlessInput();
    }
}

// The particle overlay on the canvas has no gauge: at frame 900,000 its
// catch-up from the range start takes hours of steps. Its steps look for the
// stop key at the first step and then about every 50 ms: a key that waits
// ends the catch-up before its first step (the key left in the queue), one
// pressed during the catch-up ends it too, and a redraw at that frame does
// not start it again. Should the key not be seen, the test raises a quit
// after 5 s (longer under the sanitizers) and fails.
TEST_F(InterfaceStop, EscapeEndsTheParticleOverlaysLongCatchUpWithinASecond)
{
    using namespace nFilterStack::nParticlePaths;
    cNoAutoKey noAutoKeys;
    cFSFParticles particles(nullptr);
    std::unique_ptr<cMetaHudContext> context(dynamic_cast<cMetaHudContext*>(particles.InstallMeta()));
    ASSERT_NE(context, nullptr);
    context->MetaStart();
    nFSFEmittersLOCAL::cEM_Array& emitters = *particles.Emitters();
    emitters.NewParameter(nFSFEmittersLOCAL::kPoint);
    emitters.ParticleTypes(0)->NewParameter(0);
    cRecordingHud hud;
    ToolContext tool;
    tool.Hud = &hud;
    context->DrawingContext(&tool);

    particles.SetKeyTime(900000);
    PushWindowEscape();
    std::uint64_t const start = cRenderParticle::StepsTakenOnThisThread();
    particles.MetaDraw(context.get());
    EXPECT_EQ(cRenderParticle::StepsTakenOnThisThread(), start);
    EXPECT_TRUE(hud.lines.empty());
    EXPECT_TRUE(WindowSystemHasEvents());
    FlushHeadlessInput();

    particles.SetKeyTime(900001);
    std::mutex mutex;
    std::condition_variable drawn;
    bool done = false;
    bool quit = false;
    auto const cpu = cCpuClock::now();
    std::thread user([&] {
        // Once the drawing is under way (some of its work done).
        nThreadWaits::WaitFor(
            [&] {
                std::lock_guard<std::mutex> lock(mutex);
                return done || cCpuClock::now() - cpu > std::chrono::milliseconds(50);
            },
            std::chrono::seconds(60));
        PushWindowEscape();
        std::unique_lock<std::mutex> lock(mutex);
        if (!drawn.wait_for(lock, std::chrono::seconds(5 * kSanitizerSlowdown), [&] { return done; })) {
            quit = true;
            RaiseQuitSignal();
        }
    });
    particles.MetaDraw(context.get());
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    drawn.notify_all();
    user.join();
    EXPECT_FALSE(quit);
    EXPECT_TRUE(hud.lines.empty());
    EXPECT_TRUE(WindowSystemHasEvents());
    // The stopped overlay is not tried again at that frame.
    std::uint64_t const before = cRenderParticle::StepsTakenOnThisThread();
    particles.MetaDraw(context.get());
    EXPECT_EQ(cRenderParticle::StepsTakenOnThisThread(), before);
    EXPECT_TRUE(hud.lines.empty());
    TakeQuitSignalFlag();
    context->DrawingContext(nullptr);
    context->MetaStop();
    FlushHeadlessInput();
}
