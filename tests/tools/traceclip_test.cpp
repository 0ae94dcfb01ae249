// Strokes cut to the page: the dots that cannot reach the page are left out,
// yet the page gets what the whole stroke lays; a pending quit ends a trace.
#include "penfixture.h"
#include "../project/packfixture.h"

#include "platform/quitflag.h"
#include "tools/brushes/factories.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/penconnection.h"
#include "tools/trace.h"

#include "tests/support/sanitizerslowdown.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kFar = 16777216; // the farthest place a trace takes

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The dots the tool's Pass was handed; the tool's own Pass behind it.
long gPassed = 0;
void (*gPass)(ToolContext*, const TraceRun*, int, int, int) = nullptr;

void CountingPass(ToolContext* ctx, const TraceRun* run, int first, int last, int start)
{
    gPassed += last - first + 1;
    gPass(ctx, run, first, last, start);
}

double NoBound(ToolContext*, cPointDevice*, cPointDevice*)
{
    return std::numeric_limits<double>::infinity();
}

struct Brush {
    char const* name;
    NewTool* (*make)();
    // Settings after the tool is current: spacing, connections, the brush.
    std::function<void(class TraceClip&)> tune;
};

class TraceClip : public PenTest {
public:
    using PenTest::ctx;
    using PenTest::Sample;
    using PenTest::tool;

    void SetUp() override
    {
        // Animated brushes keep their images in the image cache.
        OpenTestCache(std::int64_t(1) << 28);
    }
    void TearDown() override
    {
        PenTest::TearDown();
        FreeCacheFile();
        SetFastSaveDir(nullptr);
    }

    // A still brush of w x h, handle (hx, hy), a pattern so that stamps differ.
    void Still(int w, int h, int hx, int hy)
    {
        RGBABlock* block = AllocBlock(w, h);
        ASSERT_NE(block, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                block->rows[y][x] = nPixel::Make(200, unsigned(40 * x) & 255, unsigned(50 * y) & 255, 90);
        cb_ImageAnim* b = cb_NewAnim(w, h, 1.0, 0);
        ASSERT_NE(b, nullptr);
        b->SetImage(block);
        ASSERT_EQ(CustomBrush16SetAnim(&ctx, b, 1), 1);
        Custombrush16Tool* t = AsCustombrush(tool);
        t->CenterX = hx;
        t->CenterY = hy;
    }
    // An animation of n images of w x h.
    void Animated(int w, int h, int n)
    {
        cb_ImageAnim* b = cb_NewAnim(w, h, 1.0, 1);
        ASSERT_NE(b, nullptr);
        b->Image = AllocBlock(w, h);
        for (int i = 0; i < n; ++i) {
            b->Image->Fill(nPixel::Make(255, unsigned(80 * i) & 255, 30, unsigned(200 - 60 * i) & 255));
            ASSERT_GT(cb_PutImage(b), 0);
        }
        ASSERT_EQ(CustomBrush16SetAnim(&ctx, b, 1), 1);
    }
    Custombrush16Tool* Custom() { return AsCustombrush(tool); }
    Airbrush16Tool* Air() { return AsAirbrush(tool); }

protected:
    struct Result {
        std::vector<Pixel> page;
        std::vector<std::uint16_t> mask;
    };
    // A page of a pattern (so that smearing brushes pick up something).
    void Ground()
    {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                page.rows[y][x] = undo.rows[y][x] = nPixel::Make(255, unsigned(x * 2), unsigned(y * 3), 128);
        std::memset(mask.samples, 0, sizeof(std::uint16_t) * W * H);
    }
    // The strokes with a fresh brush, cut to the page or not.
    Result Draw(Brush const& brush, std::function<void(TraceClip&)> const& strokes, bool cut)
    {
        // The same draws at random from the making of the brush on (a grain's seed).
        std::srand(7);
        Use(brush.make());
        HImage.CurrentTool = tool;
        brush.tune(*this);
        if (!cut)
            tool->Reach = NoBound;
        gPass = tool->Pass;
        tool->Pass = CountingPass;
        Ground();
        strokes(*this);
        if (tool->Dry)
            tool->Dry(&ctx, 0);
        HImage.CurrentTool = nullptr;
        return {std::vector<Pixel>(page.pixels, page.pixels + W * H),
                std::vector<std::uint16_t>(mask.samples, mask.samples + W * H)};
    }

public:
    void Line(double x0, double y0, double x1, double y1, double p0 = -1, double p1 = -1)
    {
        cPointDevice a = Sample(x0, y0, p0), b = Sample(x1, y1, p1);
        tool->Down(&ctx, &a, 0);
        tool->Line(&ctx, &a, &b, 1);
        // The stroke goes on: what follows starts where the far part left it.
        cPointDevice c = Sample(x1 * 0.1 + 40, y1 * 0.1 + 30, p1), d = Sample(-x0, y1 * 0.5 - 20, p0);
        tool->Line(&ctx, &b, &c, 0);
        tool->Line(&ctx, &c, &d, 0);
        tool->Up(&ctx, &d, 0);
    }
};

TEST_F(TraceClip, AStrokeCutToThePageLaysWhatTheWholeStrokeLays)
{
    auto custom = [](int step, double size, std::function<void(TraceClip&)> more = nullptr) {
        return [=](TraceClip& f) {
            f.Still(7, 5, 2, 4);
            Custombrush16Tool* t = f.Custom();
            t->StepOn = 1;
            t->Step = step;
            t->Size = size;
            if (more)
                more(f);
        };
    };
    std::vector<Brush> const brushes = {
        {"custom brush, a stamp each 5 dots", GetCustombrush16Tool, custom(5, 100)},
        {"custom brush, 5.25 dots to a stamp, jitter", GetCustombrush16Tool,
         custom(3, 175, [](TraceClip& f) { f.Custom()->Jitter = 40; })},
        {"custom brush, spacing off", GetCustombrush16Tool,
         custom(5, 100, [](TraceClip& f) { f.Custom()->StepOn = 0; })},
        {"custom brush, size by pressure", GetCustombrush16Tool,
         custom(4, 100, [](TraceClip& f) { f.Custom()->C_SIZE = kTConnectPressure; })},
        {"custom brush, random angle", GetCustombrush16Tool,
         custom(6, 100, [](TraceClip& f) { f.Custom()->C_ANGLE = kTConnectRandom; })},
        {"animated custom brush, looping", GetCustombrush16Tool,
         [](TraceClip& f) {
             f.Animated(6, 6, 3);
             Custombrush16Tool* t = f.Custom();
             t->Anim = 3;
             t->StepOn = 1;
             t->Step = 4;
         }},
        {"animated custom brush, ping-pong", GetCustombrush16Tool,
         [](TraceClip& f) {
             f.Animated(5, 4, 4);
             f.Custom()->Anim = 4;
             f.Custom()->Step = 3;
         }},
        {"airbrush", GetAirbrush16Tool, [](TraceClip& f) { f.Air()->Radius = 6; }},
        {"airbrush, size by pressure", GetAirbrush16Tool,
         [](TraceClip& f) {
             f.Air()->Radius = 5;
             f.Air()->ConSize = kTConnectPressure;
         }},
        {"pencil", GetPencilbrush16Tool, [](TraceClip&) {}},
        {"wet brush", GetWetbrush16Tool, [](TraceClip&) {}},
        {"oil brush", GetOilbrush16Tool, [](TraceClip& f) { f.Air()->StepOn = 1; }},
        {"warp brush", GetWarpbrush16Tool, [](TraceClip&) {}},
    };
    struct Strokes {
        char const* name;
        std::function<void(TraceClip&)> draw;
    };
    std::vector<Strokes> const strokes = {
        {"line across the page", [](TraceClip& f) { f.Line(-1500, 30.3, 1600, 47.7, 0.2, 0.9); }},
        {"line out and back", [](TraceClip& f) { f.Line(50.5, 40.5, 2300, -1700, 0.8, 0.3); }},
        {"line in from afar", [](TraceClip& f) { f.Line(-2000.25, -900.5, 60, 50, 1, 0.5); }},
        {"spline", [](TraceClip& f) {
             cPointDevice a = f.Sample(-800, -300, 0.3), c = f.Sample(50, 200, 0.6), b = f.Sample(900, 20, 0.9);
             f.tool->Down(&f.ctx, &a, 0);
             f.tool->Spline(&f.ctx, &a, &c, &b, 1);
             f.tool->Up(&f.ctx, &b, 0);
         }},
        {"a polyline at random", [](TraceClip& f) {
             std::mt19937 rng(2);
             std::uniform_real_distribution<double> far(-3000, 3000), near(-20, 120), pressure(0, 1);
             cPointDevice a = f.Sample(far(rng), near(rng), pressure(rng));
             f.tool->Down(&f.ctx, &a, 0);
             for (int i = 0; i < 6; ++i) {
                 cPointDevice b = i & 1 ? f.Sample(near(rng), near(rng), pressure(rng))
                                        : f.Sample(far(rng), far(rng) * 0.3, pressure(rng));
                 f.tool->Line(&f.ctx, &a, &b, i == 0);
                 a = b;
             }
             f.tool->Up(&f.ctx, &a, 0);
         }},
        {"ellipses", [](TraceClip& f) {
             cPointDevice s = f.Sample(0, 0, 0.7);
             f.tool->Down(&f.ctx, &s, 0);
             f.tool->Ellipse(&f.ctx, -500, 40, 560, 300, 0.3, &s, 0);
             f.tool->Ellipse(&f.ctx, 50, 40, 1300, 60, -0.2, &s, 0);
             f.tool->Up(&f.ctx, &s, 0);
         }},
    };
    for (Brush const& brush : brushes)
        for (Strokes const& stroke : strokes) {
            const std::string what = std::string(brush.name) + ", " + stroke.name;
            gPassed = 0;
            const Result whole = Draw(brush, stroke.draw, false);
            EXPECT_EQ(gPassed, 0) << what;
            const Result cut = Draw(brush, stroke.draw, true);
            EXPECT_GT(gPassed, 1000) << what; // most of each stroke lies beyond the page
            Ground();
            EXPECT_NE(whole.page, std::vector<Pixel>(page.pixels, page.pixels + W * H)) << what << ": nothing laid";
            EXPECT_TRUE(cut.page == whole.page) << what;
            EXPECT_TRUE(cut.mask == whole.mask) << what;
        }
}

TEST_F(TraceClip, AFarLineLeavesOutAllButTheDotsThatReachThePage)
{
    Use(GetCustombrush16Tool());
    HImage.CurrentTool = tool;
    Still(64, 64, 32, 32);
    const auto from = std::chrono::steady_clock::now();
    gPass = tool->Pass;
    tool->Pass = CountingPass;
    gPassed = 0;
    cPointDevice a = Sample(-kFar, 10), b = Sample(kFar, 10);
    tool->Down(&ctx, &a, 0);
    tool->Line(&ctx, &a, &b, 1);
    tool->Up(&ctx, &b, 0);
    EXPECT_LT(Seconds(from), 0.5 * kSanitizerSlowdown);
    // All but the page and the brush's reach either side.
    EXPECT_GT(gPassed, 2 * kFar - W - 200);
    EXPECT_NE(page.rows[10][50], 0u);
    HImage.CurrentTool = nullptr;
}

// Each trace, with a dot that takes a while and may paint anywhere (nothing is
// left out), stops within a second of a pending quit.
TEST(TraceQuit, APendingQuitEndsALongTrace)
{
    NewTool slow{};
    FillDefaultTool(&slow);
    slow.Dot = [](ToolContext*, cPointDevice*, int) {
        volatile int spin = 0;
        for (int i = 0; i < 2000; ++i)
            spin = spin + i;
    };
    ToolContext ctx;
    ctx.Tool = &slow;
    ctx.Width = 100;
    ctx.Height = 80;
    struct Case {
        char const* name;
        std::function<void()> trace;
    } const cases[] = {
        {"line",
         [&] {
             cPointDevice a, b;
             a.X = -kFar, b.X = kFar;
             TraceLine16(&ctx, &a, &b, 1);
         }},
        {"spline",
         [&] {
             cPointDevice a, c, b;
             a.X = -kFar, c.Y = kFar, b.X = kFar;
             TraceSpline16(&ctx, &a, &c, &b, 1);
         }},
        {"ellipse",
         [&] {
             cPointDevice dev;
             TraceEllipse16(&ctx, 0, 0, kFar / 2, kFar / 2, 0, &dev, 0);
         }},
    };
    for (Case const& c : cases) {
        std::thread quit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            RaiseQuitSignal();
        });
        const auto from = std::chrono::steady_clock::now();
        c.trace();
        const double spent = Seconds(from);
        quit.join();
        EXPECT_TRUE(TakeQuitSignalFlag()) << c.name;
        EXPECT_LT(spent, 1.2) << c.name;
        EXPECT_GT(spent, 0.15) << c.name; // it was long: the quit stopped it
    }
}

// A mask brush whose every dot reads a connection drawn at random walks the
// dots it leaves out one by one; a pending quit stops that too.
TEST_F(TraceClip, APendingQuitEndsTheWalkOfLeftOutDots)
{
    Use(GetAirbrush16Tool());
    Air()->ConSize = kTConnectRandom;
    std::thread quit([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        RaiseQuitSignal();
    });
    const auto from = std::chrono::steady_clock::now();
    cPointDevice a = Sample(-kFar, 10), b = Sample(kFar, 10);
    tool->Line(&ctx, &a, &b, 1);
    const double spent = Seconds(from);
    quit.join();
    EXPECT_TRUE(TakeQuitSignalFlag());
    EXPECT_LT(spent, 1.1);
    EXPECT_GT(spent, 0.05);
}

} // namespace
