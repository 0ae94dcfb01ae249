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

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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

class InterfaceStop : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        cRunPollHooks hooks;
        hooks.wanted = GaugeRunPollWanted;
        hooks.poll = GaugeRunPoll;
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

        using tClock = std::chrono::steady_clock;
        tClock::time_point pressed{};
        std::thread user([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            pressed = tClock::now();
            if (click)
                PushWindowLeftClick(x, y);
            else
                PushWindowEscape();
        });
        cRenderContext ctx = Context(8, 8);
        cError* error = stack.Render(&src, &dst, ctx);
        tClock::time_point const ended = tClock::now();
        user.join();
        EXPECT_EQ(error, nullptr) << click;
        cError::Delete(error);
        EXPECT_TRUE(ctx.abort.load()) << click;
        EXPECT_EQ(stop, 1) << click;
        EXPECT_LT(ended - pressed, std::chrono::seconds(1)) << click;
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
// be taken, the test raises the render's abort itself after 20 s and fails.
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

        using tClock = std::chrono::steady_clock;
        tClock::time_point pressed{};
        std::mutex mutex;
        std::condition_variable rendered;
        bool done = false;
        std::thread user([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            pressed = tClock::now();
            if (quit)
                RaiseQuitSignal();
            else
                PushWindowEscape();
            std::unique_lock<std::mutex> lock(mutex);
            if (!rendered.wait_for(lock, std::chrono::seconds(20), [&] { return done; }))
                ctx.abort.store(true);
        });
        cError* error = stack.Render(&src, &dst, ctx);
        tClock::time_point const ended = tClock::now();
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        rendered.notify_all();
        user.join();
        EXPECT_EQ(error, nullptr) << quit;
        cError::Delete(error);
        EXPECT_TRUE(ctx.abort.load()) << quit;
        EXPECT_LT(ended - pressed, std::chrono::seconds(1)) << quit;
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
// catch-up from the range start takes hours of steps, which a press of
// Escape ends within a second (the key left in the queue), and a redraw at
// that frame does not start it again. Should the key not be seen, the test
// raises a quit after 5 s and fails.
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
    particles.SetKeyTime(900000);
    cRecordingHud hud;
    ToolContext tool;
    tool.Hud = &hud;
    context->DrawingContext(&tool);

    using tClock = std::chrono::steady_clock;
    tClock::time_point pressed{};
    std::mutex mutex;
    std::condition_variable drawn;
    bool done = false;
    bool quit = false;
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        pressed = tClock::now();
        PushWindowEscape();
        std::unique_lock<std::mutex> lock(mutex);
        if (!drawn.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) {
            quit = true;
            RaiseQuitSignal();
        }
    });
    particles.MetaDraw(context.get());
    tClock::time_point const ended = tClock::now();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    drawn.notify_all();
    user.join();
    EXPECT_FALSE(quit);
    EXPECT_LT(ended - pressed, std::chrono::seconds(1));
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
