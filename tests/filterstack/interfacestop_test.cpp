// A long filter rendered on the interface thread under the work gauge stops
// soon after the user presses Escape or clicks the gauge's Stop button.
#include "stackfixture.h"

#include "core/error.h"
#include "core/runpollhooks.h"
#include "filterstack/filters/blur/radialblur.h"
#include "filterstack/parameterpoint.h"
#include "platform/services.h"
#include "platform/stopflags.h"
#include "requester/workgauge.h"
#include "tests/requester/headlessscreen.h"

#include <chrono>
#include <thread>

using namespace nStackTest;

namespace {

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
    // A spin blur about a far centre over a full HD frame: tens of seconds of
    // work, held by one filter.
    int const w = 1920, h = 1080;
    RGBABlock src(w, h, true);
    for (int i = 0; i < w * h; ++i)
        src.pixels[i] = nPixel::Make(255, i & 255, (i >> 8) & 255, 90);
    for (bool click : {false, true}) {
        cStack stack(cWString(L"long"));
        auto* blur = new cFSFRadialBlur(&stack);
        blur->amount->Value(200);
        blur->centre->Value(cPathPoint2D{1e6, 1e6, 0});
        stack.AddFilter(blur);
        RGBABlock dst(w, h, true);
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
        cRenderContext ctx = Context(w, h);
        cError* error = stack.Render(&src, &dst, ctx);
        tClock::time_point const ended = tClock::now();
        user.join();
        EXPECT_EQ(error, nullptr) << click;
        cError::Delete(error);
        EXPECT_TRUE(ctx.abort.load()) << click;
        EXPECT_EQ(stop, 1) << click;
        EXPECT_LT(ended - pressed, std::chrono::seconds(1)) << click;
        // The stopped render leaves the source; the events stay for the gauge.
        EXPECT_EQ(dst.pixels[w * h - 1], src.pixels[w * h - 1]) << click;
        EXPECT_TRUE(WindowSystemHasEvents()) << click;
        EXPECT_EQ(TraceWork(1, 2), 1) << click;
        WorkOff();
        EXPECT_EQ(stop, 0) << click;
        EXPECT_FALSE(VLStopRaised()) << click;
        FlushHeadlessInput();
    }
}
