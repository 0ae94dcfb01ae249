// The Directional and Centre blurs: their pixel walks on small rows, random
// frames against the walks written out plainly, field passes, the preview's
// every second column, and the canvas handles they install.
#include "blend/toolcontext.h"
#include "filterstack/filters/blur/centreblur.h"
#include "filterstack/filters/blur/directionalblur.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/meta/metaangle.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metaradius.h"
#include "filterstack/parameterpoint.h"
#include "metapointer.h"
#include "project/multiproject.h"
#include "recordinghud.h"
#include "stackfixture.h"

#include <cmath>
#include <memory>
#include <random>

using namespace nStackTest;

// Named, as the folder's tests build in one unit.
namespace nLineBlursTest {
namespace {

// Fills the destination before each render, so a pixel the filter skips is unlikely to pass for a
// result.
constexpr Pixel kUnwritten = 0xDEADBEEFu;

// Puts v, 0 to 255, into all four bytes, alpha included: Grey(120) is 0x78787878. The pixel is
// validly premultiplied, and each channel has to give the same mean.
Pixel Grey(unsigned v)
{
    return v * 0x01010101u;
}

std::vector<Pixel> Greys(std::vector<unsigned> const& v)
{
    std::vector<Pixel> p;
    for (unsigned x : v)
        p.push_back(Grey(x));
    return p;
}

// The seed fixes the picture, so a failure can be repeated. Colours never exceed their alpha, as
// premultiplied pixels require, and at least about a third of the pixels are opaque.
std::vector<Pixel> Random(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Pixel> v(static_cast<size_t>(n));
    for (Pixel& p : v) {
        unsigned const a = random() % 3 == 0 ? 255 : random() & 0xFF;
        p = nPixel::Make(a, random() % (a + 1), random() % (a + 1), random() % (a + 1));
    }
    return v;
}

// The height follows from the pixel count, which must be a multiple of w. The filter is set to
// frame 0 first, so keyed parameters start from their value there.
std::vector<Pixel> Render(cFilter& filter, std::vector<Pixel> const& pixels, int w, double aspect = 1.0,
                          bool preview = false, nField::eFieldOrder order = nField::kNoFieldOrder)
{
    int const h = int(pixels.size()) / w;
    RGBABlock src(w, h, false), dst(w, h, false);
    std::copy(pixels.begin(), pixels.end(), src.pixels);
    std::fill(dst.pixels, dst.pixels + pixels.size(), kUnwritten);
    cRenderContext context(w, h, 25.0, aspect, order, 0, 1, 0, preview ? 0.1 : 1.0, preview);
    filter.RenderTime(0);
    filter.Render(&src, &dst, context);
    return std::vector<Pixel>(dst.pixels, dst.pixels + pixels.size());
}

// Divides each channel separately and drops the fraction, as the expected values in the tests do.
// The count n must not be 0; both walks pass at least 1.
Pixel Mean(std::uint64_t const* sum, std::uint64_t n)
{
    Pixel p = 0;
    for (int k = 0; k < 4; ++k)
        p |= Pixel(sum[k] / n) << (8 * k);
    return p;
}

void Add(std::uint64_t* sum, Pixel p)
{
    for (int k = 0; k < 4; ++k)
        sum[k] += (p >> (8 * k)) & 0xFF;
}

// The directional walk as written: n + 1 offsets stepping from one end, each
// row and column clamped to the image.
std::vector<Pixel> DirectionalByWalk(std::vector<Pixel> const& in, int w, double length, double degrees,
                                     double aspect)
{
    int const h = int(in.size()) / w;
    // The length is cut to a whole number and to the image's width, in that order.
    double const l = std::min(std::trunc(length), double(w));
    double const a = degrees * 3.141592653589793 / 180.0;
    // Rows count downwards, so a positive angle, which turns upwards, needs a negative dy. The
    // aspect converts the vertical distance into rows.
    double const dx = l * std::cos(a), dy = -std::sin(a) * l / aspect;
    int const n = int(std::ceil(l));
    std::vector<Pixel> out(in.size());
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            std::uint64_t sum[4] = {};
            // The segment is centred on the pixel. At length 5 the offsets are -2.5, -1.5, -0.5,
            // 0.5, 1.5 and 2.5, which truncate towards zero to -2, -1, 0, 0, 1, 2, so the pixel
            // itself counts twice.
            double ox = -dx / 2, oy = -dy / 2;
            for (int k = 0; k <= n; ++k) {
                // Clamped while still a double: with a tiny aspect the offset is far beyond the
                // range of int, and converting it first would be undefined.
                double const sy = std::clamp(row + std::trunc(oy), 0.0, h - 1.0);
                double const sx = std::clamp(x + std::trunc(ox), 0.0, w - 1.0);
                Add(sum, in[std::size_t(sy) * std::size_t(w) + std::size_t(sx)]);
                // Length 0 takes a single sample and must not divide by n. The offsets grow by
                // repeated addition, so their rounding builds up; computing them as k * dx / n
                // could truncate to a different pixel.
                if (n > 0) {
                    ox += dx / n;
                    oy += dy / n;
                }
            }
            out[std::size_t(row * w + x)] = Mean(sum, std::uint64_t(n + 1));
        }
    return out;
}

// The zoom walk as written, in clamped coordinates throughout, for centres
// whose lines need no bringing back.
std::vector<Pixel> CentreByWalk(std::vector<Pixel> const& in, int w, double cx, double cy, double r, double amount,
                                double aspect)
{
    int const h = int(in.size()) / w;
    double const k = amount / 100;
    std::vector<Pixel> out(in.size());
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            double const dx = x - cx, dy = (row - cy) * aspect, d2 = dx * dx + dy * dy;
            // Pixels up to and including the rim are copied. This also catches the pixel at the
            // centre itself, where the distance is 0.
            if (d2 <= r * r) {
                out[std::size_t(row * w + x)] = in[std::size_t(row * w + x)];
                continue;
            }
            // Since r + e is d, the divisor is the distance with its part beyond the radius
            // stretched by k. With radius 0 and amount 100 it is 2d, so f is 0.5 and the line runs
            // halfway to the centre. Amount 0 gives f = 1 and a line of one pixel.
            double const d = std::sqrt(d2), e = d - r, f = d / (r + e + e * k);
            int const tx = int(std::trunc(cx + dx * f)), ty = int(std::trunc(f * dy / aspect + cy));
            int const ax = std::abs(tx - x), ay = std::abs(ty - row);
            bool const vertical = ax < ay;
            int const major = vertical ? ay : ax, minor = vertical ? ax : ay;
            // An integer line walk: one step along the longer axis each time, and one along the
            // shorter whenever the error reaches 0.
            int px = x, py = row, err = 2 * minor - major;
            std::uint64_t sum[4] = {};
            // Both ends count, which gives major + 1 samples. The position itself runs on outside
            // the image and is clamped just for reading, so edge pixels are repeated and weigh
            // more.
            for (int i = 0; i <= major; ++i) {
                Add(sum, in[std::size_t(std::clamp(py, 0, h - 1) * w + std::clamp(px, 0, w - 1))]);
                bool const both = err >= 0;
                err += both ? 2 * (minor - major) : 2 * minor;
                if (both || !vertical)
                    px += tx > px ? 1 : (tx < px ? -1 : 0);
                if (both || vertical)
                    py += ty > py ? 1 : (ty < py ? -1 : 0);
            }
            out[std::size_t(row * w + x)] = Mean(sum, std::uint64_t(major + 1));
        }
    return out;
}

// The key button is used only if the frame has no key after the value was set, so the frame ends
// up with one either way.
void Key(cFilter& filter, cParameterBoundedDouble* p, double frame, double v)
{
    filter.SetKeyTime(frame);
    p->Value(v);
    if (!p->IsKey())
        p->KeysStateKButton();
}

} // namespace

TEST(DirectionalBlur, AveragesEvenlySpacedSamplesAlongTheSegment)
{
    cFSFDirectionalBlur blur(nullptr);
    // Six pixels in one row. At length 5 the first pixel averages 0, 0, 0, 0, 120 and 0, giving
    // 20.
    std::vector<Pixel> const row = Greys({0, 120, 0, 0, 240, 60});
    struct {
        double length, angle;
        std::vector<unsigned> out;
    } const cases[] = {
        {5, 0, {20, 40, 60, 70, 100, 80}},
        {0, 0, {0, 120, 0, 0, 240, 60}},
        {1, 0, {0, 120, 0, 0, 240, 60}},
        {2, 0, {40, 40, 40, 80, 100, 120}},
        {2, 180, {40, 40, 40, 80, 100, 120}},
        // Longer than the row: limited to its width (6, seven samples).
        {500, 0, {17, 51, 60, 68, 77, 68}},
    };
    // Length 1 changes nothing because its offsets -0.5 and 0.5 both truncate to 0. An angle of
    // 180 takes the same samples as 0 in reverse, so the result is equal.
    for (auto const& c : cases) {
        blur.length->Value(c.length);
        blur.angle->Value(c.angle);
        EXPECT_EQ(Render(blur, row, 6), Greys(c.out)) << c.length << " at " << c.angle;
    }
    // Angle 90, length 4: rows +2 .. −2, clamped at the top and bottom.
    blur.length->Value(4);
    blur.angle->Value(90);
    // The first row averages rows 0, 0, 0, 1 and 2: (50 + 100) / 5 = 30. The last averages 250
    // three times, then 0 and 100: 850 / 5 = 170.
    std::vector<unsigned> const rows = {0, 50, 100, 0, 250}, blurred = {30, 30, 80, 130, 170};
    std::vector<unsigned> in, out;
    // The image is five wide because the length is limited by the width, even for a vertical blur;
    // a single column would cut the length to 1.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            in.push_back(rows[std::size_t(y)]);
            out.push_back(blurred[std::size_t(y)]);
        }
    EXPECT_EQ(Render(blur, Greys(in), 5), Greys(out));
}

TEST(DirectionalBlur, MatchesTheWalkAtAnyAngleAspectAndLength)
{
    cFSFDirectionalBlur blur(nullptr);
    std::vector<Pixel> const in = Random(31 * 9, 4);
    // The walk gets its own aspect, as it does not replace values of 0 or below the way the filter
    // does.
    struct {
        double length, angle, aspect, walkAspect;
    } const cases[] = {
        {7, 30, 1, 1}, {13, -125, 2, 2}, {20, 0, 1, 1}, {9, 77, 0.5, 0.5},
        // A pixel aspect of 0 or below counts as 1; a tiny one sends rows far off.
        {6, 45, 0, 1}, {6, 45, -3, 1}, {8, 60, 1e-12, 1e-12},
        // Over 257 samples: sums beyond 16 bits.
        {300, 10, 1, 1},
    };
    for (auto const& c : cases) {
        blur.length->Value(c.length);
        blur.angle->Value(c.angle);
        EXPECT_EQ(Render(blur, in, 31, c.aspect), DirectionalByWalk(in, 31, c.length, c.angle, c.walkAspect))
            << c.length << " at " << c.angle << " aspect " << c.aspect;
    }
    // Relies on the blur still holding length 300 and angle 10 from the last case. At width 400
    // that length is not cut, so 301 samples are summed: up to 301 * 255 = 76755, where 16 bits
    // end at 65535.
    std::vector<Pixel> const wide = Random(400 * 2, 8);
    EXPECT_EQ(Render(blur, wide, 400), DirectionalByWalk(wide, 400, 300, 10, 1));
    // Every sample count up to the widest row, along a row of pixels at their extremes.
    std::vector<Pixel> extremes = Random(300, 9);
    // Every third pixel is, in turn, all zeros or all ones in its bits; the rest stay random.
    for (std::size_t i = 0; i < extremes.size(); i += 3)
        extremes[i] = i % 2 ? 0xFFFFFFFFu : 0u;
    blur.angle->Value(0);
    for (int length = 1; length <= 299; ++length) {
        blur.length->Value(length);
        ASSERT_EQ(Render(blur, extremes, 300), DirectionalByWalk(extremes, 300, length, 0, 1)) << length;
    }
}

TEST(DirectionalBlur, SecondFieldTakesTheLengthHalfAFrameLater)
{
    cNoAutoKey noAutoKey;
    cFSFDirectionalBlur blur(nullptr);
    // Keys of 0 at frame 0 and 4 at frame 1 give length 2 at half a frame, the time of the second
    // field.
    Key(blur, blur.length, 0, 0);
    Key(blur, blur.length, 1, 4);
    std::vector<Pixel> const in = Random(7 * 6, 12);
    // Upper field first: even rows unblurred at length 0, odd rows a three-pixel mean at length 2.
    std::vector<Pixel> const out = Render(blur, in, 7, 1.0, false, nField::kUpperFirst);
    // The whole frame can serve as input here, since at angle 0 a sample never leaves its own row
    // and so never reads the other field.
    std::vector<Pixel> const mean = DirectionalByWalk(in, 7, 2, 0, 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(out[std::size_t(y * 7 + x)], y % 2 ? mean[std::size_t(y * 7 + x)] : in[std::size_t(y * 7 + x)])
                << x << ", " << y;
}

TEST(DirectionalBlur, HandlesStandOnTheAnchorWhichTheRenderIgnores)
{
    cNoAutoKey noAutoKey;
    cStack stack(cWString(L"s"));
    cRegisteredFilter const* line = FilterTypeClass(24);
    ASSERT_NE(line, nullptr);
    // Built through the registry by its class, not directly. The stack is declared first, so it
    // outlives the filter that refers to it.
    std::unique_ptr<cFilter> made(cFilterRegistry::New(cAuid(line->classId, nullptr), cAuid(), &stack, nullptr));
    auto* blur = dynamic_cast<cFSFDirectionalBlur*>(made.get());
    ASSERT_NE(blur, nullptr);
    // Samples come from neighbouring pixels, so rendering over the source would read pixels
    // already blurred.
    EXPECT_FALSE(blur->IsInPlace());
    blur->length->Value(6);
    blur->angle->Value(20);
    std::unique_ptr<cMetaContext> meta(blur->InstallMeta());
    auto* context = dynamic_cast<cMetaHudContext*>(meta.get());
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->ObjectCount(), 2);
    auto* handle = dynamic_cast<cMetaHandle*>(context->Object(0));
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->GlobalDrag());
    EXPECT_NE(dynamic_cast<cMetaAngle*>(context->Object(1)), nullptr);

    std::vector<Pixel> const in = Random(9 * 5, 2);
    std::vector<Pixel> const before = Render(*blur, in, 9);
    cRecordingHud hud;
    ToolContext tool;
    tool.Hud = &hud;
    context->DrawingContext(&tool);
    // The state is shared by all contexts, so it is cleared before the gesture and again after it,
    // which keeps a drag from reaching into another test.
    cMetaHudContext::ResetState();
    cPathPoint2D const a = blur->anchor->Value();
    // A drag in three events: a first one on the anchor, a move by (30, -12), and a last one with
    // the buttons cleared to end it.
    cPointDevice d = MetaPointer(a.x, a.y);
    context->MetaMoveEvent(&d);
    d = MetaPointer(a.x + 30, a.y - 12);
    context->MetaMoveEvent(&d);
    d.Buttons = 0;
    context->MetaMoveEvent(&d);
    cMetaHudContext::ResetState();
    EXPECT_DOUBLE_EQ(blur->anchor->Value().x, a.x + 30);
    EXPECT_DOUBLE_EQ(blur->anchor->Value().y, a.y - 12);
    EXPECT_FALSE(blur->anchor->IsKey());
    // The anchor has moved, yet the picture must be identical pixel for pixel.
    EXPECT_EQ(Render(*blur, in, 9), before);
    EXPECT_DOUBLE_EQ(blur->length->Value(), 6);
    // Length and angle return to their defaults of 5 and 0, while the anchor stays where it was
    // dragged.
    blur->ResetAllValues();
    EXPECT_DOUBLE_EQ(blur->length->Value(), 5);
    EXPECT_DOUBLE_EQ(blur->angle->Value(), 0);
    EXPECT_DOUBLE_EQ(blur->anchor->Value().x, a.x + 30);
}

TEST(CentreBlur, ZoomsTowardsTheCentreBeyondTheRadius)
{
    cFSFCenterBlur blur(nullptr);
    std::vector<Pixel> const row = Greys({0, 200, 40, 0, 100, 0, 250});
    struct {
        double cx, cy, radius, amount;
        std::vector<unsigned> out;
    } const cases[] = {
        {-3, 0, 0, 100, {0, 66, 80, 60, 68, 68, 98}},
        // Amount 0, or every pixel within the radius (the rim included): the source.
        {-3, 0, 0, 0, {0, 200, 40, 0, 100, 0, 250}},
        {3, 0, 3, 100, {0, 200, 40, 0, 100, 0, 250}},
        // A centre far outside: lines end at the frame grown by 4 × (7 + 1) = 32, edge pixels repeated.
        {-1e15, 0, 0, 100, {0, 5, 6, 6, 9, 8, 15}},
        {-1e300, 0, 0, 100, {0, 5, 6, 6, 9, 8, 15}},
    };
    // In the first case pixel 1 is 4 from the centre, so its line ends at -3 + 4 * 0.5 = -1 and
    // averages 200, 0 and 0 to 66. With the centre far out, it walks from 1 to -32: 34 samples
    // with a single 200 give 5.
    for (auto const& c : cases) {
        blur.centre->Value(cPathPoint2D{c.cx, c.cy, 0});
        blur.radius->Value(c.radius);
        blur.amount->Value(c.amount);
        EXPECT_EQ(Render(blur, row, 7), Greys(c.out)) << c.cx << " radius " << c.radius << " amount " << c.amount;
    }
}

TEST(CentreBlur, MatchesTheWalkAndHalvesTheWorkOnPreviews)
{
    cFSFCenterBlur blur(nullptr);
    int const w = 23, h = 15;
    std::vector<Pixel> const in = Random(w * h, 6);
    // As in the directional test, the walk's aspect stands in for the filter's where that is 0.
    struct {
        double cx, cy, radius, amount, aspect, walkAspect;
    } const cases[] = {
        {11, 7, 3, 100, 1, 1},   {-40, 20, 0, 250, 1, 1}, {5.5, 140, 10, 60, 2, 2},
        {30, -9, 4, 1000, 0.5, 0.5}, {8, 3, 2, 100, 0, 1},
    };
    for (auto const& c : cases) {
        blur.centre->Value(cPathPoint2D{c.cx, c.cy, 0});
        blur.radius->Value(c.radius);
        blur.amount->Value(c.amount);
        std::vector<Pixel> const full = CentreByWalk(in, w, c.cx, c.cy, c.radius, c.amount, c.walkAspect);
        EXPECT_EQ(Render(blur, in, w, c.aspect), full) << c.cx << ", " << c.cy;
        // The preview computes the odd columns, each written twice, and the last of an odd width.
        std::vector<Pixel> const preview = Render(blur, in, w, c.aspect, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Columns 0 and 1 both show column 1, columns 2 and 3 show column 3. The last
                // column, 22, has no right neighbour, as 22 | 1 would be 23 and outside the image,
                // so it is computed itself.
                int const from = x == w - 1 ? x : (x | 1);
                EXPECT_EQ(preview[std::size_t(y * w + x)], full[std::size_t(y * w + from)]) << x << ", " << y;
            }
    }
}

TEST(CentreBlur, DraggingTheCentreKeysItAsThePanelDoes)
{
    cMultiProject project(200, 100, "centre", 25.0, 1.0, 0, 0);
    // The centre's default comes from the current project, so it must be set before the filters
    // are made. The inner block destroys them before the project is withdrawn.
    MultiProject_SetCurrentDirect(&project);
    {
        cNoAutoKey noAutoKey;
        cStack stack(cWString(L"s"));
        cRegisteredFilter const* line = FilterTypeClass(22);
        ASSERT_NE(line, nullptr);
        std::unique_ptr<cFilter> made(cFilterRegistry::New(cAuid(line->classId, nullptr), cAuid(), &stack, nullptr));
        auto* blur = dynamic_cast<cFSFCenterBlur*>(made.get());
        ASSERT_NE(blur, nullptr);
        // A second filter that gets the same edit through ValueGUI, to compare its keys with those
        // the drag leaves.
        cFSFCenterBlur panel(&stack);
        EXPECT_DOUBLE_EQ(blur->centre->Value().x, 100);
        EXPECT_DOUBLE_EQ(blur->centre->Value().y, 50);

        std::unique_ptr<cMetaContext> meta(blur->InstallMeta());
        auto* context = dynamic_cast<cMetaHudContext*>(meta.get());
        ASSERT_NE(context, nullptr);
        ASSERT_EQ(context->ObjectCount(), 2);
        auto* path = dynamic_cast<cMetaPath*>(context->Object(0));
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->GlobalDrag());
        EXPECT_NE(dynamic_cast<cMetaRadius*>(context->Object(1)), nullptr);

        // An animated centre: a key at frame 0, the drag at frame 10.
        for (cFSFCenterBlur* f : {blur, &panel}) {
            // Both filters get a key at frame 0 and then move to frame 10, so the edit has to add
            // a second key and not just change the first.
            f->SetKeyTime(0);
            f->centre->KeysStateKButton();
            f->SetKeyTime(10);
        }
        cRecordingHud hud;
        ToolContext tool;
        tool.Hud = &hud;
        context->DrawingContext(&tool);
        cMetaHudContext::ResetState();
        cPointDevice d = MetaPointer(100, 50);
        context->MetaMoveEvent(&d);
        d = MetaPointer(130, 35);
        context->MetaMoveEvent(&d);
        d.Buttons = 0;
        context->MetaMoveEvent(&d);
        cMetaHudContext::ResetState();
        panel.centre->ValueGUI(cPathPoint2D{130, 35, 0});

        EXPECT_DOUBLE_EQ(blur->centre->Value().x, 130);
        EXPECT_DOUBLE_EQ(blur->centre->Value().y, 35);
        EXPECT_TRUE(blur->centre->IsKey());
        EXPECT_TRUE(panel.centre->IsKey());
        EXPECT_EQ(blur->centre->KeyCount(), 2);
        EXPECT_EQ(panel.centre->KeyCount(), 2);
        // Back at frame 0 the centre must still be 100: the drag wrote to frame 10 alone.
        blur->RenderTime(0);
        EXPECT_DOUBLE_EQ(blur->centre->Value().x, 100);

        // Reset puts the centre back in the middle and leaves the others.
        blur->RenderTime(10);
        ASSERT_DOUBLE_EQ(blur->centre->Value().x, 130);
        blur->radius->Value(20);
        // Resetting the radius by itself is expected to leave it at 20, in contrast to the centre.
        blur->ResetParameter(blur->radius);
        blur->ResetParameter(blur->centre);
        EXPECT_DOUBLE_EQ(blur->radius->Value(), 20);
        EXPECT_DOUBLE_EQ(blur->centre->Value().x, 100);
    }
    MultiProject_SetCurrentDirect(nullptr);
}

TEST(CentreBlur, FieldPassesBlurEachFieldAtItsOwnTime)
{
    cNoAutoKey noAutoKey;
    cFSFCenterBlur blur(nullptr);
    blur.centre->Value(cPathPoint2D{-5, 2, 0});
    blur.radius->Value(0);
    // Halfway between the keys 0 and 200 the amount is 100, which is what the second field gets.
    Key(blur, blur.amount, 0, 0);
    Key(blur, blur.amount, 1, 200);
    int const w = 9, h = 6;
    std::vector<Pixel> const in = Random(w * h, 21);
    // Lower field first: odd rows at amount 0 (their own pixels), even rows at amount 100
    // from the even field rebuilt whole.
    std::vector<Pixel> const out = Render(blur, in, w, 1.0, false, nField::kLowerFirst);
    RGBABlock src(w, h, false), field(w, h, false);
    std::copy(in.begin(), in.end(), src.pixels);
    // A zoom line crosses rows, so unlike the horizontal blur it would pick up the other field.
    // The even rows are therefore first spread over a whole frame, and the walk runs on that.
    nField::Copy(&src, nField::kEvenField, &field, nField::kFrame);
    std::vector<Pixel> const even =
        CentreByWalk(std::vector<Pixel>(field.pixels, field.pixels + w * h), w, -5, 2, 0, 100, 1);
    // Odd rows have amount 0 and return their own pixels; even rows are taken from the walk over
    // the rebuilt field.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(out[std::size_t(y * w + x)], y % 2 ? in[std::size_t(y * w + x)] : even[std::size_t(y * w + x)])
                << x << ", " << y;
}

} // namespace nLineBlursTest
