// The simple text renderer's box and the time-code generator's texts and
// stamps.
#include "stackfixture.h"

#include "filterstack/filters/effects/simpletext.h"
#include "filterstack/filters/effects/timecodegenerator.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/meta/metapath.h"
#include "filterstack/meta/metasizeheight.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterfont.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametertimecode.h"
#include "requester/toolkithooks.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace nFilterStack;

namespace nTimeCodeTest {

// DejaVu Sans: 2048 units to the em, ascent 1901, descent 483.
constexpr double kAscentAndDescent = (1901.0 + 483.0) / 2048.0;

// Only the name is set, so the other fields keep what cFontInfo's constructor gives them. The
// heights expected in SimpleText rest on this font's metrics in kAscentAndDescent.
cFontInfo DejaVu()
{
    cFontInfo f;
    f.name = cWString(L"DejaVu Sans");
    return f;
}

// Channels go in as alpha, red, green, blue. The grey fills the block beforehand, so a pixel that
// is still grey was not drawn on.
Pixel const kRed = nPixel::Make(255, 255, 0, 0);
Pixel const kGrey = nPixel::Make(255, 9, 9, 9);

// Copies the pixels out as one run of width times height, so two images compare with a single
// EXPECT_EQ.
std::vector<Pixel> Pixels(RGBABlock const& b)
{
    return std::vector<Pixel>(b.pixels, b.pixels + b.width * b.height);
}

TEST(SimpleText, TheBoxIsTheTextAndAMargin)
{
    RGBABlock block(100, 80, false);
    for (int i = 0; i < 100 * 80; ++i)
        block.pixels[i] = kGrey;
    {
        // With no text the width is the margin alone, 5 on each side, while the height still holds
        // a full line: 50 * 2384 / 2048 + 10 = 68.203125.
        cRenderSimpleText measured(&block, cWString(), DejaVu(), 50, cPoint2D(50, 70), kRed, kRed, 1.0, false, false);
        ASSERT_TRUE(measured.HadFont()) << "fonts-dejavu-core is not installed";
        EXPECT_DOUBLE_EQ(measured.Width(), 10.0);
        EXPECT_NEAR(measured.Height(), 50 * kAscentAndDescent + 10, 1e-9);
        EXPECT_EQ(Pixels(block), std::vector<Pixel>(100 * 80, kGrey)) << "draw off changes nothing";
    }
    // The aspect divides only the glyph height, 50 to 25; the margin of 10 stays whole, giving
    // about 39.1.
    cRenderSimpleText squeezed(&block, cWString(), DejaVu(), 50, cPoint2D(50, 70), kRed, kRed, 2.0, false, false);
    EXPECT_NEAR(squeezed.Height(), 25 * kAscentAndDescent + 10, 1e-9) << "aspect 2 halves the glyph heights";

    cRenderSimpleText box(&block, cWString(), DejaVu(), 50, cPoint2D(50, 70), kRed, kRed, 1.0, false, true);
    // The position is the middle of the box's bottom edge: x runs from 45 to 55, and y from 70 -
    // 68.203125 = 1.796875 down to 70.
    double const top = 70 - box.Height();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            // Row 1 is only partly covered by the box, so it counts as neither inside nor outside;
            // nor do row 70 and columns 44 and 55. Rounding at the edges is thus left open.
            bool const inside = x >= 45 && x < 55 && y >= std::ceil(top) && y < 70;
            bool const outside = x < 44 || x > 55 || y < std::floor(top) || y > 70;
            if (inside) {
                ASSERT_EQ(block.pixels[y * 100 + x], kRed) << x << "," << y;
            }
            if (outside) {
                ASSERT_EQ(block.pixels[y * 100 + x], kGrey) << x << "," << y;
            }
        }

    // In fixed spacing the colon takes as wide a cell as a digit. The margin of 10 occurs once per
    // text, so it comes off before the widths are compared.
    cRenderSimpleText fixed(&block, cWString(L"12:34"), DejaVu(), 50, cPoint2D(50, 70), kRed, 0, 1.0, true, false);
    cRenderSimpleText digit(&block, cWString(L"0"), DejaVu(), 50, cPoint2D(50, 70), kRed, 0, 1.0, true, false);
    EXPECT_NEAR(fixed.Width() - 10, 5 * (digit.Width() - 10), 1e-9) << "five cells";
}

// Draws the expected image directly with the text renderer. Size, colours and flags have to equal
// the generator's defaults, and the point has to equal the position the test sets, because whole
// frames are compared exactly.
RGBABlock Stamp(cWString const& text)
{
    RGBABlock b(160, 120, true);
    cRenderSimpleText(&b, text, cFSFTimeCodeGenerator(nullptr).font->Value(), 50, cPoint2D(80, 90),
                      nPixel::Make(255, 255, 255, 255), nPixel::Make(255, 0, 0, 0), 1.0, true, true);
    return b;
}

TEST(TimeCodeGenerator, CounterStampsItsFrames)
{
    cFSFTimeCodeGenerator tc(nullptr);
    tc.source->Value(cFSFTimeCodeGenerator::kCounter);
    tc.counterStart->Value(100);
    tc.position->Value(cPathPoint2D{80, 90, 0});
    std::vector<std::wstring> const up = {L"100", L"101", L"102"}, down = {L"100", L"99", L"98"};
    for (bool countsDown : {false, true}) {
        tc.countsDown->Value(countsDown);
        for (int i = 0; i < 3; ++i) {
            // The counter adds the distance from the first frame, 10, to the current one, 10 + i:
            // for i = 2 it shows 102 counting up and 98 counting down.
            cRenderContext context(160, 120, 25.0, 1.0, nField::kNoFieldOrder, 10, 20, 10 + i, 1.0, false);
            std::wstring const expected = countsDown ? down[size_t(i)] : up[size_t(i)];
            EXPECT_EQ(std::wstring(tc.Text(context).Chars()), expected);
            RGBABlock frame(160, 120, true);
            tc.Render(&frame, context);
            EXPECT_EQ(Pixels(frame), Pixels(Stamp(cWString(expected.c_str())))) << expected;
        }
    }
    // Without this, the comparisons above would also pass if both sides drew only the background
    // box.
    EXPECT_NE(Pixels(Stamp(cWString(L"100"))), Pixels(Stamp(cWString(L"101")))) << "the glyphs are drawn";

    // The time-code display asks the toolkit for the time code (the shell's
    // own form is checked with the shell).
    cToolkitHooks hooks;
    // Writes both arguments into the text, so the check below shows which frame and which rate
    // reached the hook.
    hooks.makeTimeCode = [](int frame, double rate) {
        return cWString((L"tc " + std::to_wstring(frame) + L" at " + std::to_wstring(int(rate))).c_str());
    };
    SetToolkitHooks(hooks);
    tc.countsDown->Value(false);
    tc.counterStart->Value(0);
    tc.counterRate->Value(30);
    tc.counterDisplay->Value(cFSFTimeCodeGenerator::kTimeCode);
    // Frame 40 lies 30 after the first frame, 10. The rate shown is the counter's own 30, not the
    // context's 25.
    cRenderContext later(160, 120, 25.0, 1.0, nField::kNoFieldOrder, 10, 60, 40, 1.0, false);
    EXPECT_EQ(std::wstring(tc.Text(later).Chars()), L"tc 30 at 30");
    // The hooks are global, so the defaults go back in before other tests run.
    SetToolkitHooks(cToolkitHooks());

    // Near the bounds of int the counter stops there.
    tc.counterDisplay->Value(cFSFTimeCodeGenerator::kAsFrameNumber);
    tc.counterStart->Value(INT_MAX - 1);
    // Frame 50 lies 55 after -5, so INT_MAX - 1 + 55 would overflow, as would INT_MIN + 1 - 55
    // when counting down.
    cRenderContext far(160, 120, 25.0, 1.0, nField::kNoFieldOrder, -5, 60, 50, 1.0, false);
    EXPECT_EQ(std::wstring(tc.Text(far).Chars()), std::to_wstring(INT_MAX));
    tc.counterStart->Value(INT_MIN + 1);
    tc.countsDown->Value(true);
    EXPECT_EQ(std::wstring(tc.Text(far).Chars()), std::to_wstring(INT_MIN));
}

TEST(TimeCodeGenerator, DefaultsResetsAndHandles)
{
    cFSFTimeCodeGenerator tc(nullptr);
    EXPECT_EQ(std::wstring(tc.font->Value().name.Chars()), L"Arial Black");
    EXPECT_DOUBLE_EQ(tc.position->Value().y, 432.0);
    EXPECT_DOUBLE_EQ(tc.counterRate->Value(), 25.0);
    // Compares pointers: each time parameter refers to the very rate parameter of its own source,
    // so counter and keyed time don't share one.
    EXPECT_EQ(tc.counterStart->FrameRateParameter(), tc.counterRate);
    EXPECT_EQ(tc.keyedTime->FrameRateParameter(), tc.keyedRate);
    // Resetting the position alone gives 288, whereas ResetAllValues below brings back the 432 of
    // a new generator.
    tc.ResetParameter(tc.position);
    EXPECT_DOUBLE_EQ(tc.position->Value().y, 288.0);
    tc.size->Value(12);
    tc.ResetAllValues();
    EXPECT_DOUBLE_EQ(tc.position->Value().y, 432.0);
    EXPECT_DOUBLE_EQ(tc.size->Value(), 50.0);

    // Keyed: the value of the parameter at the frame.
    tc.source->Value(cFSFTimeCodeGenerator::kKeyed);
    tc.keyedTime->Value(1234);
    cRenderContext context(16, 12, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    EXPECT_EQ(std::wstring(tc.Text(context).Chars()), L"1234");
    tc.source->Value(cFSFTimeCodeGenerator::kProjectFrame);
    EXPECT_EQ(std::wstring(tc.Text(context).Chars()), L"0");

    // The caller owns the context that InstallMeta returns. Declared after tc, it is destroyed
    // before it.
    std::unique_ptr<cMetaContext> meta(tc.InstallMeta());
    auto* hud = dynamic_cast<cMetaHudContext*>(meta.get());
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->ObjectCount(), 2);
    // The order of the handles is fixed: the path for the position first, then the size handle.
    auto* path = dynamic_cast<cMetaPath*>(hud->Object(0));
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->GlobalDrag());
    EXPECT_NE(dynamic_cast<cMetaSizeHeight*>(hud->Object(1)), nullptr);
}

} // namespace nTimeCodeTest
