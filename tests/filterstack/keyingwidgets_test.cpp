// The keyers' widgets: colour channel ranges on a ramp or a hue wheel, and the
// colour range picker that lends the canvas to pick colours.
#include "pointerwidgetfixture.h"

#include "filterstack/gui/colorpickergui.h"
#include "filterstack/gui/colorrangegui.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/meta/metacontext.h"
#include "filterstack/parametercolorrange.h"
#include "project/himage.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "tools/newfoncdraw.h"

#include <climits>
#include <cmath>

using namespace nWidgetTest;

namespace {

// Shows the widgets of colour ranges and of the range picker in a test requester, sends them
// gadget and canvas messages, and checks the values, field texts and pixels that result. The range
// tests go through RangeWidgets, which makes one parameter and reaches its gadgets by slot. The
// picker tests go through Picker, whose cKeyer filter ties three ranges to one picker. A pick
// there takes three steps in order: a gadget release starts it, the filter is handed an input
// image, and pointer events on the preview read pixels from it. Range bounds run softness in,
// tolerance in, tolerance out, softness out.
cColorChannelRange Range(double si, double ti, double to, double so, bool active = true)
{
    cColorChannelRange r;
    r.softnessIn = si;
    r.toleranceIn = ti;
    r.toleranceOut = to;
    r.softnessOut = so;
    r.active = active;
    return r;
}

constexpr Pixel Opaque(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

class RangeWidgets : public WidgetTest {
protected:
    cParameterColorChannelRange* Param(cColorChannelRange const& r, cParameter::eDisplay display)
    {
        return new cParameterColorChannelRange(filter.get(), cWString(L"Key"), r, false, display, cWString());
    }
    cParameterColorChannelRangeDefaultGUI* Ramp() const
    {
        // The cast is unchecked, so the widget on show must be the ramp widget or one derived from
        // it. The hue wheel qualifies, which lets the wheel test use Ramp() too.
        return static_cast<cParameterColorChannelRangeDefaultGUI*>(widget);
    }
    int Id(int slot) const { return Ramp()->Id(slot); }
    using Slot = cParameterColorChannelRangeDefaultGUI;
};

TEST_F(RangeWidgets, TheRampShowsTheBoundsAsNumbersAndMarks)
{
    auto* p = Param(Range(0.1, 0.35, 0.65, 0.9), cParameter::eDisplayRangeDefault);
    EXPECT_EQ(Show(p), 60);
    EXPECT_EQ(Ramp()->PictureWidth(), 237);
    EXPECT_EQ(Left(Id(Slot::kPicture)), 44);
    // The name right of the enable box, on a row of its own above the ramp.
    HMenu const* box = ChercheBoutonReq(req, Id(Slot::kEnable));
    HMenu const* ramp = ChercheBoutonReq(req, Id(Slot::kPicture));
    ASSERT_TRUE(box && ramp);
    EXPECT_TRUE(box->labelFlags & kLabelRightOut);
    EXPECT_STREQ(box->label, "Key");
    EXPECT_LT(box->bottom, ramp->top);
    // A field shows its bound times 255, cut down rather than rounded: 0.1 gives 25.5 and shows
    // 25, 0.65 gives 165.75 and shows 165.
    char const* const shown[4] = {"25", "89", "165", "229"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Text(Id(Slot::kField0 + k)), shown[k]);
    RGBABlock const* picture = Picture(Id(Slot::kPicture));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->height, 16);
    // Softness bounds yellow, tolerance bounds cyan, the top of the band white.
    EXPECT_EQ(At(picture, 23, 6), Opaque(255, 255, 0));
    // A mark stands at its bound times the picture width of 237, cut to a whole column: 0.9 gives
    // 213.3, so column 213, and 0.35 gives 82.95, so column 82.
    EXPECT_EQ(At(picture, 213, 6), Opaque(255, 255, 0));
    EXPECT_EQ(At(picture, 82, 6), Opaque(0, 255, 255));
    EXPECT_EQ(At(picture, 154, 6), Opaque(0, 255, 255));
    EXPECT_EQ(At(picture, 120, 0), Opaque(255, 255, 255));
    // The grey ramp below, dark at the left; the top row of the ramp image is clear.
    EXPECT_EQ(At(picture, 5, 10), Opaque(5, 5, 5));
    EXPECT_EQ(At(picture, 5, 0), Pixel(0));
    // Hide gives back the number of gadget ids used and the height, which has to agree with the 60
    // that Show returned.
    EXPECT_EQ(Hide(), std::make_pair(11 + 3, 60));
}

TEST_F(RangeWidgets, APressDragsTheNearestBoundAndOnlyTheReleaseWrites)
{
    struct cCase {
        double si, ti, to, so, x;
        int w, bound;
    };
    // The pointer position is x / w, compared with the bounds as fractions. 150 / 237 is 0.633,
    // nearest to 0.65. With both tolerances at 0.5, 120 / 237 is 0.506 and takes tolerance out,
    // while 117 / 237 is 0.494 and takes tolerance in.
    cCase const cases[] = {
        {0.1, 0.35, 0.65, 0.9, 150, 237, 2},
        {0.3, 0.5, 0.5, 0.7, 120, 237, 2}, // tolerances tie: the pointer's side decides
        {0.3, 0.5, 0.5, 0.7, 117, 237, 1},
        {0.2, 0.4, 0.6, 0.8, 30, 100, 1},  // halfway between softness in and tolerance in
        {0.2, 0.4, 0.6, 0.8, 70, 100, 2},  // other ties go to the earlier bound
        {0.2, 0.4, 0.6, 0.8, 230, 237, 3},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Slot::NearestBound(Range(c.si, c.ti, c.to, c.so), c.x, c.w), c.bound);
    }
    auto* p = Param(Range(0.1, 0.35, 0.65, 0.9), cParameter::eDisplayRangeRed);
    Show(p);
    // 150 / 237 is 0.633, so the press takes hold of tolerance out at 0.65, and the drag that
    // follows moves that bound.
    Send(kAIMsgGadgetDown, Id(Slot::kPicture), 150, 5);
    Send(kAIMsgGadgetTrack, Id(Slot::kPicture), 170, 5);
    EXPECT_DOUBLE_EQ(Ramp()->Work().toleranceOut, 170.0 / 237);
    // While dragging, the widget changes its own working copy, and the field follows it: 170 / 237
    // * 255 is 182.9, shown as 182. The parameter keeps 0.65 until the release.
    EXPECT_DOUBLE_EQ(p->Value().toleranceOut, 0.65);
    EXPECT_EQ(Text(Id(Slot::kField0 + 2)), "182");
    // The release carries a position of its own, and that is what gets written: 172, not the 170
    // of the last track message.
    Send(kAIMsgGadgetUp, Id(Slot::kPicture), 172, 5);
    EXPECT_DOUBLE_EQ(p->Value().toleranceOut, 172.0 / 237);
    // The red ramp.
    EXPECT_EQ(At(Picture(Id(Slot::kPicture)), 100, 12), Opaque(108, 0, 0));
}

TEST_F(RangeWidgets, AnInactiveRangeIsVeiledAndIgnoresTheRamp)
{
    auto* p = Param(Range(0.3, 0.5, 0.5, 0.7, false), cParameter::eDisplayRangeDefault);
    Show(p);
    RGBABlock const* picture = Picture(Id(Slot::kPicture));
    // Half the ramp's 108 under a veil of grey 64 at half opacity; the clear top row gets the veil alone.
    EXPECT_EQ(nPixel::Red(At(picture, 100, 10)), 118u);
    EXPECT_EQ(nPixel::Red(At(picture, 100, 0)), 64u);
    // On an active range this press would take tolerance out, as 120 / 237 lies just right of the
    // tied tolerances. That is the bound checked after the release.
    Send(kAIMsgGadgetDown, Id(Slot::kPicture), 120, 5);
    Send(kAIMsgGadgetTrack, Id(Slot::kPicture), 200, 5);
    Send(kAIMsgGadgetUp, Id(Slot::kPicture), 200, 5);
    EXPECT_DOUBLE_EQ(p->Value().toleranceOut, 0.5);
    // The enable box still works.
    Send(kAIMsgGadgetUp, Id(Slot::kEnable));
    EXPECT_TRUE(p->Value().active);
    EXPECT_EQ(AIGetCheckBox(req, Id(Slot::kEnable)), 1);
}

TEST_F(RangeWidgets, SlidersNudgeWithinTheNeighboursAndTypedNumbersOfAnySizeShowHeld)
{
    auto* p = Param(Range(0.3, 0.5, 0.6, 0.7), cParameter::eDisplayRangeDefault);
    Show(p);
    Send(kAIMsgGadgetDown, Id(Slot::kSlider0 + 1));
    // The nudge of 30 would carry tolerance in past tolerance out, so it stops at that neighbour,
    // 0.6. As on the ramp, the parameter keeps its old 0.5 until the slider is released.
    Send(kAIMsgMiniSlider, Id(Slot::kSlider0 + 1), 0, 0, 30);
    EXPECT_DOUBLE_EQ(Ramp()->Work().toleranceIn, 0.6);
    EXPECT_DOUBLE_EQ(p->Value().toleranceIn, 0.5);
    Send(kAIMsgGadgetUp, Id(Slot::kSlider0 + 1));
    EXPECT_DOUBLE_EQ(p->Value().toleranceIn, 0.6);

    // Typed numbers are not held to the neighbours or to 0..255, but they are held to the range of
    // an int, so that the field can still show them.
    Type(Id(Slot::kField0 + 3), L"99999999999999999999999999");
    EXPECT_EQ(Text(Id(Slot::kField0 + 3)), std::to_string(INT_MAX));
    Type(Id(Slot::kField0), L"-99999999999999999999999999");
    EXPECT_EQ(Text(Id(Slot::kField0)), std::to_string(INT_MIN));
    // Text without a number counts as 0. The field held INT_MIN before, so the 0 cannot be a
    // leftover.
    Type(Id(Slot::kField0), L"abc");
    EXPECT_EQ(Text(Id(Slot::kField0)), "0");
}

TEST_F(RangeWidgets, HueFieldsCountDegreesAndWrap)
{
    auto* p = Param(Range(0.25, 0.5, 0.5, 0.75), cParameter::eDisplayRangeH);
    Show(p);
    // Hue fields scale by 359 instead of 255: 0.5 gives 179.5, shown as 179.
    EXPECT_EQ(Text(Id(Slot::kField0 + 1)), "179");
    Type(Id(Slot::kField0 + 3), L"359");
    // 359 is stored as a full turn, 1.0, yet shown as 0, because the display wraps while the
    // stored value does not.
    EXPECT_DOUBLE_EQ(p->Value().softnessOut, 1.0);
    EXPECT_EQ(Text(Id(Slot::kField0 + 3)), "0");
    // A negative hue wraps in the display as well: -0.25 is the same angle as 0.75, and 0.75 * 359
    // is 269.25, shown as 269.
    p->Value(Range(-0.25, 0.5, 0.5, 0.75));
    EXPECT_EQ(Text(Id(Slot::kField0)), "269");
}

TEST_F(RangeWidgets, TheFactoryChoosesByDisplayStyle)
{
    struct cCase {
        cParameter::eDisplay display;
        int height, ids;
    };
    cCase const cases[] = {
        {cParameter::eDisplayDefault, 60, 14},
        {cParameter::eDisplayRangeDefault, 60, 14},
        {cParameter::eDisplayRangeS, 60, 14},
        {cParameter::eDisplayRangeNone, 0, 0},
        {cParameter::eDisplayRangeHWheel, 102, 7 + 3},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(int(c.display));
        first += 100;
        EXPECT_EQ(Show(Param(Range(0.3, 0.5, 0.5, 0.7), c.display)), c.height);
        EXPECT_EQ(Hide(), std::make_pair(c.ids, c.height));
    }
    // The last case leaves a wheel widget behind. It passes both casts, so the wheel is a kind of
    // ramp widget and shares its slots.
    auto* same = dynamic_cast<cParameterColorChannelRangeDefaultGUI*>(widget);
    EXPECT_NE(dynamic_cast<cParameterColorChannelRangeHWheelGUI*>(same), nullptr);
}

TEST_F(RangeWidgets, TheWheelTurnsFromRedOnTheRight)
{
    EXPECT_EQ(cParameterColorChannelRangeHWheelGUI::CircleSteps(36), 26);
    auto* p = Param(Range(0.3, 0.5, 0.5, 0.7), cParameter::eDisplayRangeHWheel);
    Show(p);
    RGBABlock* block = AllocBlock(81, 81);
    auto* wheel = static_cast<cParameterColorChannelRangeHWheelGUI*>(widget);
    wheel->FaitCone(block, 40, 40, 36);
    EXPECT_EQ(At(block, 40, 40), Opaque(255, 255, 255));
    // Both points lie 20 pixels from the centre, well within the radius of 36. Left is half a turn
    // from red, so it must be cyan: little red, much green and blue.
    Pixel const right = At(block, 60, 40), left = At(block, 20, 40);
    EXPECT_GT(nPixel::Red(right), 200u);
    EXPECT_LT(nPixel::Green(right), 60u);
    EXPECT_LT(nPixel::Red(left), 60u);
    EXPECT_GT(nPixel::Green(left), 200u);
    EXPECT_GT(nPixel::Blue(left), 200u);
    EXPECT_EQ(At(block, 0, 0), Pixel(0)); // outside the wheel
    rgbablock_free(block);
    EXPECT_EQ(Text(Ramp()->Id(Slot::kField0 + 1)), "179");
}

// ---- the picker

class cKeyer : public cOwnerFilter {
public:
    cKeyer()
    {
        for (int k = 0; k < 3; ++k) {
            // With this display style a range has no gadgets of its own, so the picker's are the
            // ones under test.
            range[k] = new cParameterColorChannelRange(this, cWString(L"Channel"), Range(0.2, 0.4, 0.6, 0.8), false,
                                                       cParameter::eDisplayRangeNone, cWString());
            AddParameter(range[k]);
        }
        picker = new cParameterColorRangePicker(this, cParameter::eDisplayDefault, cWString());
        // The order matters: the first range takes the picked colour's first channel, and so on.
        // In the starting colour space these are red, green and blue.
        picker->SetChannels(range[0], range[1], range[2]);
        AddParameter(picker);
    }
    cParameterColorChannelRange* range[3];
    cParameterColorRangePicker* picker;
};

// A plain shape mode underneath, as the program always has one.
NewFoncDraw gKeyingBase;

int gWrites = 0;
void CountWrite()
{
    // Counts in a global because the callback is a plain function without arguments. A test has to
    // set gWrites to 0 before it counts.
    ++gWrites;
}

class Picker : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The keyer replaces the filter made by the base SetUp, so the pointer to it is taken
        // afterwards, and the picker is shown once both are in place.
        filter = std::make_unique<cKeyer>();
        keyer = static_cast<cKeyer*>(filter.get());
        gKeyingBase = NewFoncDraw();
        HImage.CurrentShape = &gKeyingBase;
        InitStackGUI();
        panel = GetCurrentStackGUI();
        Show(keyer->picker, false);
        for (int i = 0; i < 16; ++i)
            image.pixels[i] = Opaque(0, 128, 255);
        // Pixel (x, y) is at index x + 4 * y, so 5 is (1, 1), half clear, and 6 is (2, 1), nearly
        // clear. Colour channels are stored multiplied by alpha.
        image.pixels[5] = nPixel::Make(128, 64, 0, 0);
        image.pixels[6] = nPixel::Make(10, 0, 0, 0);
    }
    void TearDown() override
    {
        // Some tests end with a pick still running, so the host goes first, while the panel and
        // the shape mode underneath still exist.
        host.reset();
        DeleteCurrentStackGUI();
        HImage.CurrentShape = nullptr;
        HImage.SetAsideShape = nullptr;
        WidgetTest::TearDown();
    }
    cParameterColorRangePickerDefaultGUI* Widget() const
    {
        return static_cast<cParameterColorRangePickerDefaultGUI*>(widget);
    }
    int Id(int slot) const { return Widget()->Id(slot); }
    // A pick started from a gadget; the filter's input is the test image.
    void Start(int slot)
    {
        Send(kAIMsgGadgetUp, Id(slot));
        // Must follow the gadget message: the filter holds an input for the picker during a pick,
        // and gives null for it once the pick has ended.
        keyer->BufferBeforeRender(&image);
    }
    // A pointer event on the canvas, through the preview's shape mode.
    void Canvas(int x, int y, bool down)
    {
        cPointDevice d;
        d.X = d.RawX = x;
        d.Y = d.RawY = y;
        d.Buttons = down ? 1u : 0u;
        sgMetaPreview.Event(&sgMetaPreview, &d);
    }
    using Slot = cParameterColorRangePickerDefaultGUI;
    cKeyer* keyer = nullptr;
    cStackGUI* panel = nullptr;
    RGBABlock image{4, 4, true};
};

TEST_F(Picker, TheSwatchSetsEveryChannelTightlyAroundThePickedColour)
{
    EXPECT_EQ(Hide(), std::make_pair(9, 40));
    ShowAgain();
    Start(Slot::kSwatch);
    ASSERT_NE(Widget()->Context(), nullptr);
    EXPECT_TRUE(panel->Preview());
    EXPECT_EQ(panel->InstalledMeta(), Widget()->Context());
    EXPECT_EQ(Widget()->Context()->Cursor(), 4);
    EXPECT_EQ(host->redraws, 1);
    Canvas(0, 1, true);
    // The green 128 / 255 is 0.50196. Both tolerances land on it, and the softness bounds lie 0.02
    // to either side.
    cColorChannelRange const r = keyer->range[1]->Value();
    EXPECT_NEAR(r.softnessIn, 0.48196, 1e-5);
    EXPECT_NEAR(r.toleranceIn, 0.50196, 1e-5);
    EXPECT_NEAR(r.toleranceOut, 0.50196, 1e-5);
    EXPECT_NEAR(r.softnessOut, 0.52196, 1e-5);
    EXPECT_TRUE(r.active);
    // Red is 0, and its softness in goes below zero instead of being held there.
    EXPECT_NEAR(keyer->range[0]->Value().softnessIn, -0.02, 1e-12);
    EXPECT_EQ(Widget()->LastColor(), Opaque(0, 128, 255));
    // The release ends the pick from inside the context's own event.
    Canvas(0, 1, false);
    EXPECT_EQ(Widget()->Context(), nullptr);
    EXPECT_FALSE(panel->AltMetaInstalled());
    EXPECT_EQ(keyer->BufferBeforeRender(), nullptr);
    EXPECT_EQ(AIGetCheckBox(req, Id(Slot::kSwatch)), 0);
    // A change of the parameter turns the swatch black again.
    Widget()->ParameterChanged(cParameter::eValueChanged);
    EXPECT_EQ(Widget()->LastColor(), Opaque(0, 0, 0));
    // Only the swatch was reset; the picked range stays.
    EXPECT_NEAR(keyer->range[1]->Value().toleranceIn, 0.50196, 1e-5);
}

TEST_F(Picker, PickedPixelsAreMadeStraightAndNearlyClearOnesPickNothing)
{
    struct cCase {
        Pixel in;
        bool picked;
        Pixel out;
    };
    // A channel becomes channel * 255 / alpha, cut down and held at 255: 64 * 255 / 128 is 127.5,
    // so 127. Alpha 16 is the least that counts; below it the pixel is left as it was.
    cCase const cases[] = {
        {nPixel::Make(128, 64, 0, 0), true, Opaque(127, 0, 0)},
        {nPixel::Make(128, 200, 128, 0), true, Opaque(255, 255, 0)}, // channels over alpha held
        {nPixel::Make(16, 16, 0, 0), true, Opaque(255, 0, 0)},
        {nPixel::Make(15, 15, 0, 0), false, nPixel::Make(15, 15, 0, 0)},
    };
    for (cCase const& c : cases) {
        Pixel p = c.in;
        EXPECT_EQ(cParameterColorRangePickerDefaultGUI::Prepare(p), c.picked);
        EXPECT_EQ(p, c.out);
    }
    Start(Slot::kSwatch);
    Canvas(2, 1, true); // alpha 10: nothing
    EXPECT_DOUBLE_EQ(keyer->range[0]->Value().toleranceIn, 0.4);
    Canvas(1, 1, true);
    Canvas(9, 9, false); // outside the image: no pixel, the pick goes on
    EXPECT_NE(Widget()->Context(), nullptr);
}

TEST_F(Picker, TheTogglesWidenOrNarrowTheRanges)
{
    // Channel values of the picked colour: 0, 128/255, 1.
    Start(Slot::kAddTolerance);
    EXPECT_EQ(AIGetCheckBox(req, Id(Slot::kAddTolerance)), 1);
    Canvas(0, 0, true);
    // Blue is 1, above the old tolerance out of 0.6 and softness out of 0.8. Widening moves the
    // tolerance to 1 and pushes the softness along, so the bounds stay in order. Red, at 0, does
    // the same on the lower side.
    EXPECT_DOUBLE_EQ(keyer->range[2]->Value().toleranceOut, 1.0);
    EXPECT_DOUBLE_EQ(keyer->range[2]->Value().softnessOut, 1.0);
    EXPECT_DOUBLE_EQ(keyer->range[0]->Value().toleranceIn, 0.0);
    EXPECT_DOUBLE_EQ(keyer->range[0]->Value().softnessIn, 0.0);
    Canvas(0, 0, false);
    EXPECT_EQ(AIGetCheckBox(req, Id(Slot::kAddTolerance)), 0);
    EXPECT_EQ(Widget()->Context(), nullptr);

    // Removing: only a value strictly inside moves the nearer bound, and at
    // equal distances tolerance out; another channel is not written.
    double const c = 128.0 / 255, d = 1.0 / 64;
    keyer->range[0]->Value(Range(0.2, 0.45, 0.55, 0.8));
    keyer->range[1]->Value(Range(0.2, 0.45, 0.55, 0.8));
    // Cleared after the ranges are set up, so that writes made by the pick are what gets counted.
    gWrites = 0;
    keyer->range[0]->SetValueChangedCB(cFunctor0(&CountWrite));
    Start(Slot::kRemoveTolerance);
    Canvas(0, 0, true);
    Canvas(0, 0, false);
    EXPECT_EQ(gWrites, 0);
    // 0.50196 is 0.048 from tolerance out and 0.052 from tolerance in, so tolerance out moves.
    EXPECT_DOUBLE_EQ(keyer->range[1]->Value().toleranceOut, c);
    EXPECT_DOUBLE_EQ(keyer->range[1]->Value().toleranceIn, 0.45);
    // As d is a power of two, c - d and c + d are exact in floating point and the two distances
    // are truly equal. A step such as 0.05 could round and break the tie.
    keyer->range[1]->Value(Range(0.2, c - d, c + d, 0.8));
    Start(Slot::kRemoveTolerance);
    Canvas(0, 0, true);
    Canvas(0, 0, false);
    EXPECT_DOUBLE_EQ(keyer->range[1]->Value().toleranceOut, c);
    EXPECT_DOUBLE_EQ(keyer->range[1]->Value().toleranceIn, c - d);
    keyer->range[0]->SetValueChangedCB(cFunctor0());

    // Adding softness lowers softness in to a smaller value.
    image.pixels[0] = Opaque(13, 128, 255);
    keyer->range[0]->Value(Range(0.2, 0.4, 0.6, 0.8));
    Start(Slot::kAddSoftness);
    Canvas(0, 0, true);
    EXPECT_DOUBLE_EQ(keyer->range[0]->Value().softnessIn, 13.0 / 255);
    EXPECT_DOUBLE_EQ(keyer->range[0]->Value().toleranceIn, 0.4);
    // Another toggle ends this pick and starts its own.
    Send(kAIMsgGadgetUp, Id(Slot::kRemoveSoftness));
    EXPECT_EQ(AIGetCheckBox(req, Id(Slot::kAddSoftness)), 0);
    EXPECT_EQ(AIGetCheckBox(req, Id(Slot::kRemoveSoftness)), 1);
    EXPECT_EQ(panel->InstalledMeta(), Widget()->Context());
}

TEST_F(Picker, ThePanelEndingThePickLeavesNoContextBehind)
{
    for (int slot : {int(Slot::kSwatch), int(Slot::kAddTolerance)}) {
        SCOPED_TRACE(slot);
        Start(slot);
        // Here the panel ends the pick, not the widget, so the widget has to clear its toggle and
        // the filter's input in response. The second round also shows that a new pick can start
        // afterwards.
        panel->Preview(false); // the lent context is given back and stopped
        EXPECT_EQ(AIGetCheckBox(req, Id(slot)), 0);
        EXPECT_EQ(keyer->BufferBeforeRender(), nullptr);
        EXPECT_FALSE(panel->AltMetaInstalled());
        EXPECT_EQ(panel->InstalledMeta(), nullptr);
    }
    // Hiding the widget ends a pick too.
    Start(Slot::kRemoveSoftness);
    Hide();
    EXPECT_EQ(Widget()->Context(), nullptr);
    EXPECT_FALSE(panel->AltMetaInstalled());
}

TEST_F(Picker, OtherColourSpacesPickTheirOwnChannels)
{
    struct cCase {
        int space;
        Pixel pixel;
        double c0, c1, c2;
    };
    cCase const cases[] = {
        {2, Opaque(255, 0, 0), 0.0, 1.0, 0.5},
        {2, Opaque(0, 0, 255), 2.0 / 3, 1.0, 0.5},
        {1, Opaque(255, 255, 255), 235.0 / 255, 128.0 / 255, 128.0 / 255},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.space);
        keyer->picker->ColorSpace(c.space);
        // Starting at -1 makes a channel that is not written fail, even where 0 is expected, as
        // for the hue of red.
        double c0 = -1, c1 = -1, c2 = -1;
        Widget()->ColorPickerComputeChannels(c.pixel, c0, c1, c2);
        EXPECT_NEAR(c0, c.c0, 0.01);
        EXPECT_NEAR(c1, c.c1, 0.01);
        EXPECT_NEAR(c2, c.c2, 0.01);
    }
}

} // namespace
