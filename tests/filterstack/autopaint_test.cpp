// Auto paint: the parameters and their key ids, storing a recording (retimed
// to the layer panel's selection), copying the pen channels into a path, the
// replay's cut points, strokes and jitter, the render around the page's
// drawing context, and the position path on the canvas.
#include "stackfixture.h"
#include "tests/tools/pagefixture.h"

#include "blend/toolcontext.h"
#include "core/random.h"
#include "filterstack/filters/autopaint/autopaint.h"
#include "filterstack/filters/autopaint/autopaintrender.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/rendercontext.h"
#include "keyframes/autokey.h"
#include "keyframes/keyedit.h"
#include "keyframes/keyinterp.h"
#include "keyframes/keylist.h"
#include "keyframes/motionpaths.h"
#include "project/himage.h"
#include "project/projecthooks.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapemodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace nFilterStack;

namespace nAutoPaintTest {

// Every call that reaches the tool, in order.
struct cCall {
    char op; // D down, L line, O dot, U up, Y dry
    // For a line these are its start and end. A dot stores its direction in toX and, in toY, 1 or
    // 0 for whether that direction is present. The other calls leave toX and toY at 0.
    double x, y, toX, toY;
    // Copies the flag passed to line and dot: 1 on the call that opens a stroke, 0 on those
    // continuing it.
    int first;
};
// The tool callbacks are lambdas that capture nothing, so the log they write to has to be global.
std::vector<cCall> gCalls;

// A tool that logs its calls; its lines set the pixel at their end to opaque red.
struct cLogTool {
    NewTool tool{};
    cLogTool()
    {
        // The defaults must come first, or they would overwrite the logging callbacks set below.
        FillDefaultTool(&tool);
        tool.Down = [](ToolContext*, cPointDevice* d, int) { gCalls.push_back({'D', d->X, d->Y, 0, 0, 0}); };
        tool.Up = [](ToolContext*, cPointDevice* d, int) { gCalls.push_back({'U', d->X, d->Y, 0, 0, 0}); };
        tool.Dot = [](ToolContext*, cPointDevice* d, int first) {
            gCalls.push_back({'O', d->X, d->Y, d->Channels[cPointDevice::Direction].Value,
                              double(d->Channels[cPointDevice::Direction].Present), first});
        };
        tool.Line = [](ToolContext* ctx, cPointDevice* a, cPointDevice* b, int first) {
            gCalls.push_back({'L', a->X, a->Y, b->X, b->Y, first});
            int const x = int(std::lround(b->X)), y = int(std::lround(b->Y));
            // An end outside the image, or a context without an image, is logged but paints
            // nothing.
            if (ctx->Image && x >= 0 && y >= 0 && x < ctx->Image->width && y < ctx->Image->height)
                ctx->Image->pixels[y * ctx->Image->width + x] = nPixel::Make(255, 255, 0, 0);
        };
        tool.Dry = [](ToolContext*, int) { gCalls.push_back({'Y', 0, 0, 0, 0, 0}); };
        // The log outlives each test, so a new tool starts by emptying it.
        gCalls.clear();
    }
};

// Reduces the log to its letters, so a stroke of two lines reads DLLU.
std::string Ops()
{
    std::string s;
    for (cCall const& c : gCalls)
        s += c.op;
    return s;
}

// One recorded sample: a position key, and a pen key unless pen < 0.
struct cSample {
    double t, x, y;
    // 1 puts the pen down, 0 lifts it, and a negative value leaves the sample without a pen key,
    // so the state of the key before carries on.
    int pen;
};

KeyFrame* Recording(std::vector<cSample> const& samples)
{
    KeyFrame* path = kfAllocKeyFrame("");
    for (cSample const& s : samples) {
        // Moves the list to the sample's time; the keys added next are placed there, so this has
        // to come before them.
        kl_changepos(path->list, s.t, 0);
        kl_addkey(path->list, kPathPosition);
        kl_setval(path->list, kPathPosition, s.x, s.y, 0.0);
        if (s.pen >= 0) {
            kl_addkey(path->list, kPathPen);
            kl_setval(path->list, kPathPen, s.pen);
        }
    }
    return path;
}

// Returns the times of the keys under one id in list order, which lets a test compare a whole
// channel at once.
std::vector<double> Times(KeyList* keys, int id)
{
    std::vector<double> out;
    for (int i = 0; i < kl_getnumkeys(keys, id); ++i)
        out.push_back(kl_getkeypos(keys, id, i));
    return out;
}

int gSelFirst = 0, gSelLast = 0, gSelAnswer = 0;
// Both bounds are filled in even when the answer is 0, so it is the returned answer that tells
// whether there is a selection.
int Selection(int, int* first, int* last)
{
    *first = gSelFirst;
    *last = gSelLast;
    return gSelAnswer;
}

// A straight move along x: x = 10 t, y = 1.
cFSFAutoPaint::cAutoParams Linear(double t)
{
    // Since x is ten times the time, the x of a logged line shows directly at which time the
    // renderer cut: 33.125 means 3.3125.
    cFSFAutoPaint::cAutoParams p;
    p.penDown = true;
    p.x = p.drawX = 10 * t;
    p.y = p.drawY = 1;
    return p;
}

// Ignores the time, so a span of any length has no extent.
cFSFAutoPaint::cAutoParams Still(double)
{
    return Linear(0);
}

cFSFAutoPaint::cAutoParams Damaged(double t)
{
    cFSFAutoPaint::cAutoParams p = Linear(t);
    // Good at the start of a span and not a number from just past 0.1 on, so a subdivision meets
    // the bad positions partway.
    p.x = p.drawX = t > 0.1 ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    return p;
}

class AutoPaint : public PageTest {
protected:
    void SetUp() override
    {
        // The page fixture goes first, because the hooks and the tool below are installed on what
        // it prepares.
        PageTest::SetUp();
        cProjectHooks hooks;
        hooks.lpGetImageSelection = Selection;
        SetProjectHooks(hooks);
        // The answer is a global that an earlier test may have set. At 0 there is no selection,
        // and recordings keep their own times.
        gSelAnswer = 0;
        HImage.ToolCtx.Tool = &log.tool;
        filter = std::make_unique<cFSFAutoPaint>(nullptr);
    }
    void TearDown() override
    {
        // The filter goes while the page still exists, because destroying it during a recording
        // changes HImage.CurrentShape. The shape pointers are then cleared before the page fixture
        // takes itself down.
        filter.reset();
        HImage.CurrentShape = HImage.SetAsideShape = nullptr;
        PageTest::TearDown();
    }
    void Store(std::vector<cSample> const& samples)
    {
        // Passes the true number of samples. Tests that need a count differing from the path call
        // OkStrokeRecButton themselves.
        filter->OkStrokeRecButton(Recording(samples), int(samples.size()));
    }
    // Hands the renderer the filter's own callback and keys, as opposed to the tests that pass
    // Linear, Still or Damaged to study the subdivision alone.
    cRenderAutoPaint Renderer(cRenderContext const& context, cFSFAutoPaint::eRenderMode mode)
    {
        return cRenderAutoPaint(context, &HImage.ToolCtx, {filter.get(), &cFSFAutoPaint::GetParamsCB},
                                filter->Keys(), kPathPen, kPathPosition, mode, 7);
    }
    // The x of every line's start, and the last line's end.
    static std::vector<double> LineXs()
    {
        std::vector<double> xs;
        for (cCall const& c : gCalls)
            if (c.op == 'L')
                xs.push_back(c.x);
        // Searches from the back because other calls, such as the up and the dry, follow the last
        // line. A run of n lines gives n + 1 values, and no lines give an empty list.
        for (auto it = gCalls.rbegin(); it != gCalls.rend(); ++it)
            if (it->op == 'L') {
                xs.push_back(it->toX);
                break;
            }
        return xs;
    }

    cNoAutoKey noAutoKey;
    cLogTool log;
    std::unique_ptr<cFSFAutoPaint> filter;
};

TEST_F(AutoPaint, ParametersKeepTheStrokeChannelsAsKeyIds)
{
    ASSERT_EQ(filter->ParameterCount(), 6);
    EXPECT_FALSE(filter->AutomaticKeyIDs());
    struct {
        cParameter const* p;
        // Written as plain numbers and not through the kPath names, so a change to one of those
        // constants fails here.
        int id;
    } const cases[] = {
        {filter->position, -65557}, {filter->penDown, -65552},       {filter->pressure, -65547},
        {filter->tilt, -65548},     {filter->tiltDirection, -65549}, {filter->wheel, -65550},
        {filter->jitter, -65554},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.p->MainKeyID(), c.id) << c.id;
    EXPECT_EQ(filter->Parameter(1), filter->position);
    EXPECT_EQ(filter->Parameter(2), filter->penDown);
    EXPECT_EQ(filter->Parameter(5), filter->jitter);
    EXPECT_EQ(filter->channels->ParameterCount(), 8);
    cPathPoint2D const centre = filter->position->Value();
    // Without keys the position is the middle of the page, which the test of a stroke without pen
    // keys relies on.
    EXPECT_DOUBLE_EQ(centre.x, W * 0.5);
    EXPECT_DOUBLE_EQ(centre.y, H * 0.5);
}

TEST_F(AutoPaint, ARecordingIsRetimedToTheSelectedFrames)
{
    // Two frames of recording spread over 20 to 30 are stretched by 5, so the middle sample lands
    // on 20 + 1 * 5 = 25.
    struct {
        int answer, a, b;
        int samples;
        std::vector<double> expected;
    } const cases[] = {
        {1, 20, 30, 3, {20, 25, 30}}, // stretched and moved
        {1, 30, 20, 3, {20, 25, 30}}, // either order
        {1, 5, 5, 3, {0, 1, 2}},      // one frame: as recorded
        {0, 20, 30, 3, {0, 1, 2}},    // no selection
        {1, 20, 30, 1, {0}},          // one sample: never retimed
    };
    for (auto const& c : cases) {
        gSelAnswer = c.answer, gSelFirst = c.a, gSelLast = c.b;
        // The middle sample has no pen key. Cut down to one sample, the list keeps just the
        // pen-down at time 0.
        std::vector<cSample> samples = {{0, 1, 1, 1}, {1, 4, 2, -1}, {2, 8, 3, 0}};
        samples.resize(std::size_t(c.samples));
        Store(samples);
        EXPECT_EQ(Times(filter->Keys(), kPathPosition), c.expected) << c.a << ".." << c.b << " " << c.samples;
    }
    // Pen keys go along; only the pen-down key of the one-sample case remains.
    EXPECT_EQ(Times(filter->Keys(), kPathPen), (std::vector<double>{0}));
}

TEST_F(AutoPaint, KeysOfOneTimeAreMovedNotStretchedAndNoSamplesStoreNothing)
{
    gSelAnswer = 1, gSelFirst = 10, gSelLast = 20;
    // Two samples whose position keys fell on one time.
    KeyFrame* path = Recording({{3, 1, 1, 1}});
    // The count says two samples, but there is a single key time, so the span is 0 and gives no
    // stretch factor. The key is moved from 3 to the start of the selection, 10.
    filter->OkStrokeRecButton(path, 2);
    EXPECT_EQ(Times(filter->Keys(), kPathPosition), (std::vector<double>{10}));

    // A count of 0 leaves the stored path alone even though the recording holds keys; a null path
    // is accepted as well and changes nothing.
    filter->OkStrokeRecButton(Recording({{0, 5, 5, 1}, {1, 6, 6, 0}}), 0);
    EXPECT_EQ(Times(filter->Keys(), kPathPosition), (std::vector<double>{10})) << "nothing replaced";
    filter->OkStrokeRecButton(nullptr, 3);
    // A result after the recording was dropped stores nothing (and frees the path).
    filter->StrokeResult(Recording({{0, 5, 5, 1}, {1, 6, 6, 0}}), 2);
    EXPECT_EQ(Times(filter->Keys(), kPathPosition), (std::vector<double>{10}));
    EXPECT_FALSE(filter->Recording());
}

TEST_F(AutoPaint, ARecordingEndsByTheButtonAndIsDroppedWithTheFilter)
{
    // The user's mode, which the recording sets aside.
    NewFoncDraw* user = InitNewDraw();
    user->Context = &HImage.ToolCtx;
    HImage.CurrentShape = user;
    HImage.CurrentTool = &log.tool;
    // The same call starts a recording and ends it: the first one puts a mode of its own in place
    // of the user's, the second stops it. The stroke parameter follows that state.
    filter->StartStroke();
    ASSERT_TRUE(filter->Recording());
    EXPECT_TRUE(filter->stroke->Value());
    EXPECT_NE(HImage.CurrentShape, user);
    filter->StartStroke();
    EXPECT_FALSE(filter->Recording());
    EXPECT_FALSE(filter->stroke->Value());
    EXPECT_EQ(kl_getnumkeys(filter->Keys(), kPathPosition), 0) << "no samples, nothing stored";
    // The shape in place after one full recording is the reference for the next, which is ended by
    // destroying the filter instead.
    NewFoncDraw* const back = HImage.CurrentShape;

    filter->StartStroke();
    ASSERT_TRUE(filter->Recording());
    filter.reset();
    EXPECT_EQ(HImage.CurrentShape, back) << "the mode ended with the filter";
    // The pointer leads into this fixture's tool, which goes away with the test.
    HImage.CurrentTool = nullptr;
}

TEST_F(AutoPaint, ThePathTakesThePenChannelsOnlyFromThePosition)
{
    KeyList* keys = filter->Keys();
    // Pressure and noise get one key each at time 2, so a copied channel can be recognised by that
    // time.
    kl_changepos(keys, 2, 0);
    kl_addkey(keys, kPathPressure);
    kl_setval(keys, kPathPressure, 0.5);
    kl_addkey(keys, kPathNoise);
    kl_setval(keys, kPathNoise, 3.0);
    std::unique_ptr<KeyFrame> path(kfAllocKeyFrame("copy"));
    // Copying for jitter must bring no pen channels along; the same call for the position, on the
    // same path, brings both.
    filter->CopyToKeyframe(filter->jitter, path.get());
    EXPECT_EQ(kl_getnumkeys(path->list, kPathPressure), 0);
    filter->CopyToKeyframe(filter->position, path.get());
    EXPECT_EQ(Times(path->list, kPathPressure), (std::vector<double>{2}));
    EXPECT_EQ(Times(path->list, kPathNoise), (std::vector<double>{2}));
}

TEST_F(AutoPaint, SplineCutsTheSpanAtWholeFrames)
{
    auto context = nStackTest::Context(W, H);
    // Linear stands in for the filter's callback, so the cuts depend on the times given and not on
    // recorded keys.
    cRenderAutoPaint r(context, &HImage.ToolCtx, Linear, filter->Keys(), kPathPen, kPathPosition,
                       cFSFAutoPaint::kGrow, 1);
    struct {
        double t1, t2;
        // From 1.5 to 4.25 the span is cut at 2 and 3. Each part is then halved until no piece is
        // longer than half a frame: 1.5 to 2 stays whole, 2 to 3 makes two, and 3 to 4.25 makes
        // four of 0.3125, hence 33.125 and its followers. The reversed span uses the same cuts
        // backwards.
        std::vector<double> xs; // 10 x the times of the segment ends
    } const cases[] = {
        {1.5, 4.25, {15, 20, 25, 30, 33.125, 36.25, 39.375, 42.5}},
        {4.25, 1.5, {42.5, 39.375, 36.25, 33.125, 30, 25, 20, 15}},
        {3.5, 4.25, {35, 38.75, 42.5}}, // no whole frame strictly between 3 and 4
    };
    for (auto const& c : cases) {
        gCalls.clear();
        r.Spline(c.t1, c.t2, Linear(c.t1), Linear(c.t2), true);
        EXPECT_EQ(LineXs(), c.xs) << c.t1 << " to " << c.t2;
        ASSERT_FALSE(gCalls.empty());
        // The first line alone opens the stroke; a second 1 would start it again in the middle of
        // the span.
        EXPECT_EQ(gCalls[0].first, 1);
        for (std::size_t i = 1; i < gCalls.size(); ++i)
            EXPECT_EQ(gCalls[i].first, 0) << i;
    }
    // A still point: one line when first, none otherwise.
    cRenderAutoPaint s(context, &HImage.ToolCtx, Still, filter->Keys(), kPathPen, kPathPosition,
                       cFSFAutoPaint::kGrow, 1);
    gCalls.clear();
    // Both calls have equal ends and differ in the first flag alone, so the single logged line
    // belongs to the first of them.
    s.DrawSpline(0, 0.5, Linear(0), Linear(0), true);
    s.DrawSpline(0, 0.5, Linear(0), Linear(0), false);
    EXPECT_EQ(Ops(), "L");
}

TEST_F(AutoPaint, DamagedPositionsEndTheSubdivision)
{
    auto context = nStackTest::Context(W, H);
    cRenderAutoPaint r(context, &HImage.ToolCtx, Damaged, filter->Keys(), kPathPen, kPathPosition,
                       cFSFAutoPaint::kGrow, 1);
    r.Spline(0, 3, Damaged(0), Damaged(3), true);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // Here the positions are good and the end time is not a number. Comparisons with such a value
    // are false, so halving must not depend on one coming true to stop.
    r.DrawSpline(0, nan, Damaged(0), Damaged(0), true);
    for (cCall const& c : gCalls)
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.toX)) << c.op;
    // The bound covers both calls together and shows that the subdivision ended early.
    EXPECT_LE(gCalls.size(), 64u);
}

TEST_F(AutoPaint, PenKeysMakeStrokes)
{
    struct {
        char const* name;
        // In the first case the pen goes down at 0 and up at 3: three whole frames in halves make
        // six lines between one down and one up. In the second the pen is up from 1 to 2, giving
        // two strokes of two lines each.
        std::vector<cSample> samples;
        double T;
        char const* ops;
    } const cases[] = {
        // down, down, down, up: one interval, one stroke.
        {"one run", {{0, 0, 1, 1}, {1, 2, 1, 1}, {2, 4, 1, 1}, {3, 6, 1, 0}}, 3, "DLLLLLLU"},
        // A pen-up gap between two pen-down intervals.
        {"two strokes", {{0, 0, 1, 1}, {1, 2, 1, 0}, {2, 4, 1, 1}, {3, 6, 1, 0}}, 3, "DLLUDLLU"},
        // Before the first key nothing is drawn.
        {"too early", {{2, 0, 1, 1}, {3, 2, 1, 0}}, 1, ""},
    };
    auto context = nStackTest::Context(W, H);
    for (auto const& c : cases) {
        // Clears what the case before stored, so its keys cannot add strokes to this one.
        filter->ResetAllValues();
        Store(c.samples);
        gCalls.clear();
        Renderer(context, cFSFAutoPaint::kGrow).Render(c.T, 5);
        // The dry call comes at the end of each render, even when no stroke was drawn, as in the
        // case before the first key.
        EXPECT_EQ(Ops(), std::string(c.ops) + "Y") << c.name;
    }
    // The up of the first stroke carries the state at the next pen key.
    Store(cases[1].samples);
    gCalls.clear();
    Renderer(context, cFSFAutoPaint::kGrow).Render(3, 5);
    ASSERT_EQ(gCalls[3].op, 'U');
    // The pen was lifted at time 1, where x is 2, but the next pen key is at 2, where x is 4.
    EXPECT_DOUBLE_EQ(gCalls[3].x, 4);
}

TEST_F(AutoPaint, WithoutPenKeysTheSpanIsOneStrokeFromTheFrameCentre)
{
    auto context = nStackTest::Context(W, H);
    // The value is false but there is no pen key, and the span is still painted; the pen state
    // cuts strokes only where keys exist.
    filter->penDown->Value(false);
    Renderer(context, cFSFAutoPaint::kGrow).Render(2, 5);
    ASSERT_GE(gCalls.size(), 2u);
    EXPECT_EQ(gCalls.front().op, 'D');
    EXPECT_DOUBLE_EQ(gCalls.front().x, W * 0.5);
    EXPECT_DOUBLE_EQ(gCalls.front().y, H * 0.5);
    // The last entry is the dry call, so the up is the one before it.
    EXPECT_EQ(gCalls[gCalls.size() - 2].op, 'U');
}

TEST_F(AutoPaint, JitterDependsOnlyOnTheTime)
{
    Store({{0, 2, 2, 1}, {2, 12, 2, -1}, {4, 12, 6, 0}});
    auto context = nStackTest::Context(W, H);
    auto render = [&](double T) {
        gCalls.clear();
        Renderer(context, cFSFAutoPaint::kGrow).Render(T, 5);
        // Returns a copy, because the next render clears the log.
        return gCalls;
    };
    auto same = [](std::vector<cCall> const& a, std::vector<cCall> const& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].toX != b[i].toX || a[i].toY != b[i].toY)
                return false;
        return true;
    };
    std::vector<cCall> const still = render(3);
    // A generator seeded for frame 3, with 3 * 73523 + 2862 = 223431. Equal states show that the
    // render set its generator the same way and took no number from it while jitter was 0.
    RNG::MLCG reset(3 * 73523 + 2862, 1);
    reset.Reset();
    EXPECT_EQ(nFilterStack::sgMlcg.State1(), reset.State1()) << "no jitter draws nothing";
    std::vector<cCall> const again = render(3);
    EXPECT_TRUE(same(still, again));
    EXPECT_DOUBLE_EQ(still.front().x, 2);

    filter->jitter->Value(3.0);
    std::vector<cCall> const a = render(3);
    std::vector<cCall> const b = render(3);
    std::vector<cCall> const c = render(3.5);
    // Equal logs for the same time mean the generator is set anew in each render and does not
    // continue from the last one.
    EXPECT_TRUE(same(a, b));
    EXPECT_NE(nFilterStack::sgMlcg.State1(), reset.State1());
    EXPECT_FALSE(same(a, still));
    EXPECT_FALSE(same(a, c));
    for (cCall const& k : a) {
        // The stroke starts at x 2, and a jitter of 3 may move it by no more than 3.
        if (k.op == 'D') {
            EXPECT_NEAR(k.x, 2, 3.0);
        }
    }
}

TEST_F(AutoPaint, ADabTakesTheDirectionOfTheMove)
{
    // Both samples lie on one point, so the dab gets a direction although the position does not
    // change.
    Store({{0, 2, 2, 1}, {4, 2, 2, 0}});
    auto context = nStackTest::Context(W, H);
    Renderer(context, cFSFAutoPaint::kDab).Render(1, 5);
    EXPECT_EQ(Ops(), "DOUY");
    EXPECT_EQ(gCalls[1].toY, 1.0) << "the direction is present";
    gCalls.clear();
    Renderer(context, cFSFAutoPaint::kDab).Render(4, 5);
    EXPECT_EQ(Ops(), "Y") << "the pen is up";
}

TEST_F(AutoPaint, RenderPaintsTheFrameAndLeavesThePageAsItWas)
{
    // Noise, different in page and undo, makes a single pixel left behind by the render show up in
    // the comparison.
    Block noise = NoiseBlock(W, H, 3);
    std::memcpy(HImage.page->pixels, noise->pixels, sizeof(Pixel) * W * H);
    Block noise2 = NoiseBlock(W, H, 4);
    std::memcpy(HImage.undo->pixels, noise2->pixels, sizeof(Pixel) * W * H);
    // Two distinct values, so that a render which resets or swaps them is noticed.
    HImage.ToolCtx.LineProtect = 2;
    HImage.ToolCtx.LineProtectOther = 1;
    Store({{0, 1, 1, 1}, {2, 9, 1, -1}, {3, 9, 5, 0}});
    Block frame = SolidBlock(W, H, nPixel::Make(255, 0, 0, 255));
    auto context = nStackTest::Context(W, H, 3);
    filter->Render(frame.get(), context);
    EXPECT_TRUE(SamePixels(HImage.page, noise.get()));
    EXPECT_TRUE(SamePixels(HImage.undo, noise2.get()));
    EXPECT_EQ(HImage.ToolCtx.LineProtect, 2);
    EXPECT_EQ(HImage.ToolCtx.LineProtectOther, 1);
    // The last sample is (9, 5), and the logging tool paints the end of a line red.
    EXPECT_EQ(frame->pixels[5 * W + 9], nPixel::Make(255, 255, 0, 0)) << "the stroke's end";
    EXPECT_EQ(frame->pixels[7 * W + 0], nPixel::Make(255, 0, 0, 255)) << "the rest of the frame";

    // Without a painted image the frame is left alone.
    RGBABlock* image = HImage.ToolCtx.Image;
    HImage.ToolCtx.Image = nullptr;
    Block blank = SolidBlock(W, H, nPixel::Make(255, 1, 2, 3));
    filter->Render(blank.get(), context);
    EXPECT_EQ(blank->pixels[5 * W + 9], nPixel::Make(255, 1, 2, 3));
    // The image is put back before the page fixture is torn down.
    HImage.ToolCtx.Image = image;
}

TEST_F(AutoPaint, FieldsArePaintedHalfAFrameApart)
{
    // The stroke stands at x 2 until frame 3, then moves to x 12 by frame 3.5.
    Store({{0, 2, 3, 1}, {3, 2, 3, -1}, {3.5, 12, 3, -1}, {6, 12, 3, 0}});
    // A dab draws one dot at the time of its field, so the two fields cannot overlap through
    // lines.
    filter->replay->Value(int(cFSFAutoPaint::kDab));
    Block frame = SolidBlock(W, H, nPixel::Make(255, 0, 0, 255));
    cRenderContext context(W, H, 25.0, 1.0, nField::kUpperFirst, 0, 10, 3, 1.0, false);
    // The dab tool marks its dot's row pair through a line of its own.
    log.tool.Dot = [](ToolContext* ctx, cPointDevice* d, int) {
        // Paints the whole column at the dot, so the rows that reach the frame tell which field
        // they came from. There is no bounds check: the x values used, 2 and 12, have to lie
        // inside the image.
        int const x = int(std::lround(d->X));
        for (int y = 0; y < ctx->Image->height; ++y)
            ctx->Image->pixels[y * ctx->Image->width + x] = nPixel::Make(255, 0, 255, 0);
    };
    filter->Render(frame.get(), context);
    Pixel const green = nPixel::Make(255, 0, 255, 0), blue = nPixel::Make(255, 0, 0, 255);
    EXPECT_EQ(frame->pixels[0 * W + 2], green) << "even rows: the frame's time";
    EXPECT_EQ(frame->pixels[1 * W + 2], blue);
    EXPECT_EQ(frame->pixels[1 * W + 12], green) << "odd rows: half a frame later";
    EXPECT_EQ(frame->pixels[0 * W + 12], blue);
    // The second field was rendered last, at 3.5, and Render does not set the time back.
    EXPECT_DOUBLE_EQ(filter->position->Value().x, 12) << "the parameters stay half a frame later";
}

TEST_F(AutoPaint, ThePathHandleDragsTheStrokesKeys)
{
    Store({{0, 2, 2, 1}, {1, 6, 4, 0}});
    // The caller owns the installed context; the objects taken from it below are borrowed.
    std::unique_ptr<cMetaContext> meta(filter->InstallMeta());
    auto* hud = dynamic_cast<cMetaHudContext*>(meta.get());
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->ObjectCount(), 1);
    auto* path = dynamic_cast<cMetaPath*>(hud->Object(0));
    // The asserts end the test before a failed cast is used as a pointer.
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->GlobalDrag());
    EXPECT_EQ(path->KeyID(), kPathPosition);
    // The path is selected before it is dragged. The drag adds (3, -1) to both keys: (2, 2)
    // becomes (5, 1) and (6, 4) becomes (9, 3).
    path->Select();
    path->GlobalDrag(cPoint2D(3, -1));
    cPathPoint2D const first = filter->position->ValueTime(0), last = filter->position->ValueTime(1);
    EXPECT_DOUBLE_EQ(first.x, 5);
    EXPECT_DOUBLE_EQ(first.y, 1);
    EXPECT_DOUBLE_EQ(last.x, 9);
    EXPECT_DOUBLE_EQ(last.y, 3);
}

} // namespace nAutoPaintTest
