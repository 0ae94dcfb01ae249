// The widgets of colours, values with variation, fonts, gradients, texts,
// strokes, time codes, tone ranges, curves, separators, preview toggles and
// convolution matrices, each shown alone with the panel's tab stops.
#include "colour/curves/profileeditor.h"
#include "colour/gradient/gradienteditor.h"
#include "core/profile.h"
#include "filterstack/gui/colorgui.h"
#include "filterstack/gui/convolvegui.h"
#include "filterstack/gui/curvepicture.h"
#include "filterstack/gui/fontgui.h"
#include "filterstack/gui/gradientgui.h"
#include "filterstack/gui/previewpanelgui.h"
#include "filterstack/gui/profilegui.h"
#include "filterstack/gui/smhrangegui.h"
#include "filterstack/gui/strokegui.h"
#include "filterstack/gui/textgui.h"
#include "filterstack/gui/timecodegui.h"
#include "filterstack/gui/variationgui.h"
#include "filterstack/parameterconvolve.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parameterwstring.h"
#include "core/printf.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/toolkithooks.h"
#include "tests/requester/queuedinput.h"
#include "tools/custombrush/fontlist.h"
#include "widgetfixture.h"

#include <cmath>
#include <typeinfo>

using namespace nWidgetTest;

namespace {

constexpr cParameter::eDisplay kDefault = cParameter::eDisplayDefault;

Pixel Opaque(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// A straight level curve.
void Level(cProfile& curve, double y)
{
    // Moves the first and last points and no others, so the result is level only for a curve
    // without points at other heights in between.
    curve.Point(0, cPoint2D(0.0, y));
    curve.Point(curve.Count() - 1, cPoint2D(1.0, y));
}

// The rows painted black from the top of each column; -1 when the columns differ.
int BlackRows(RGBABlock const* image)
{
    // -1 doubles as "no column measured yet" and as the failure result, while 0 is a valid answer
    // for an all-white picture.
    int rows = -1;
    for (int x = 0; x < image->width; ++x) {
        int k = 0;
        while (k < image->height && image->pixels[k * image->width + x] == Opaque(0, 0, 0))
            ++k;
        // Below the black run the column must be pure white, so a blended edge or a second black
        // patch fails instead of being miscounted.
        for (int y = k; y < image->height; ++y)
            if (image->pixels[y * image->width + x] != Opaque(255, 255, 255))
                return -1;
        if (rows != -1 && rows != k)
            return -1;
        rows = k;
    }
    return rows;
}

// The -1 defaults keep a rectangle that was never filled in from passing for a button at the
// origin.
struct cRect {
    int x = -1, y = -1, w = -1, h = -1;
};

// Counts the filter's notices and the strokes it is asked to start.
class cPaintFilter : public cHostFilter {
public:
    void ParameterChangedCB(cParameter*) override { ++notices; }
    void StartStroke() override
    {
        // Stands in for a recording: setting the parameter's value is what lets the stroke
        // widget's button light up. Without a stroke parameter the request is merely counted.
        ++strokes;
        if (stroke)
            stroke->Value(true);
    }
    // Borrowed and set by the test; this class never deletes it.
    cParameterStroke* stroke = nullptr;
    int notices = 0;
    int strokes = 0;
};

class ValueWidgets : public Widgets {
protected:
    cRect Place(int id, HReq* in = nullptr) const
    {
        // Identifiers are looked up in the fixture's request unless another is passed, as the
        // matrix test does for its editor, which is a request of its own.
        cRect r;
        AIGetButtonPos(in ? in : req, id, &r.x, &r.y, &r.w, &r.h, 0);
        return r;
    }
    int Lit(int id) const { return AIGetCheckBox(req, id); }
    // Sends a picture gadget message with the pointer at (x, y) inside it.
    void Pointer(int msg, int id, double x, double y)
    {
        // The message starts zeroed, so fields not set here hold no leftovers, and it goes
        // straight to the widget on show.
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        widget->AIMsg(req, msg, &m);
    }
    template <class W>
    W* Shown() const
    {
        // Gives null when the widget on show is of another class, so W must match the parameter's
        // type and display mode.
        return dynamic_cast<W*>(widget);
    }
    // The widgets go, then the filter is replaced by one that counts.
    cPaintFilter* Paint()
    {
        // The order matters: replacing the host destroys the old widgets while the filter they
        // were built on still exists, and the filter goes afterwards. Widget pointers taken before
        // this call are dead. The filter member owns the new object; the returned pointer is
        // borrowed.
        host = std::make_unique<cHost>();
        auto* paint = new cPaintFilter();
        filter.reset(paint);
        return paint;
    }
};

TEST_F(ValueWidgets, EachKindTakesItsWidgetHeightAndIdentifiers)
{
    cConvolveMatrix matrix(3);
    cProfile curve(0);
    struct cCase {
        cParameter* p;
        std::type_info const& widget;
        int height;
        int ids; // taken by Hide, key buttons included
    };
    // The display mode picks the widget, not the parameter class alone: the same variation
    // parameter takes 8 identifiers by default and 9 with eDisplayVariationProfile.
    cCase const cases[] = {
        {new cParameterBoundedDoubleVariation(filter.get(), cWString(L"V"), {1, 0}, 0, 5, false, 0, kDefault,
                                              cWString(), cWString()),
         typeid(cParameterDoubleVariationDefaultGUI), 20, 8},
        {new cParameterBoundedDoubleVariation(filter.get(), cWString(L"P"), {1, 0}, 0, 5, false, 0,
                                              cParameter::eDisplayVariationProfile, cWString(), cWString()),
         typeid(cParameterDoubleVariationProfileGUI), 20, 9},
        {new cParameterColor(filter.get(), cWString(L"C"), Opaque(1, 2, 3), false, 0, kDefault, cWString()),
         typeid(cParameterColorDefaultGUI), 20, 7},
        {new cParameterColorAlpha(filter.get(), cWString(L"A"), Opaque(1, 2, 3), true, 0, kDefault, cWString()),
         typeid(cParameterColorAlphaDefaultGUI), 40, 7},
        {new cParameterProfile(filter.get(), cWString(L"Curve"), curve, true, 0, kDefault, cWString()),
         typeid(cParameterProfileDefaultGUI), 78, 3},
        {new cParameterGradient(filter.get(), cWString(L"G"), cGradient(0), true, 0, kDefault, cWString()),
         typeid(cParameterGradientDefaultGUI), 20, 3},
        {new cParameterSeparator(filter.get(), kDefault), typeid(cParameterSeparatorDefaultGUI), 5, 2},
        {new cParameterStroke(filter.get(), kDefault), typeid(cParameterStrokeDefaultGUI), 40, 3},
        {new cParameterFont(filter.get(), cWString(L"F"), cFontInfo(), kDefault, cWString()),
         typeid(cParameterFontDefaultGUI), 20, 3},
        {new cParameterTimeCode(filter.get(), cWString(L"T"), 0, false, 0, kDefault, cWString()),
         typeid(cParameterTimeCodeDefaultGUI), 20, 7},
        {new cParameterSMHRange(filter.get(), cWString(L"R"), cSMHRange(), false, kDefault, cWString()),
         typeid(cParameterSMHRangeDefaultGUI), 128, 5},
        {new cParameterPreviewPanel(filter.get(), kDefault), typeid(cParameterPreviewPanelDefaultGUI), 20, 2},
        {new cParameterWString(filter.get(), cWString(L"S"), cWString(L"x"), kDefault, cWString()),
         typeid(cParameterWStringDefaultGUI), 20, 2},
        {new cParameterConvolveMatrix(filter.get(), cWString(L"M"), matrix, kDefault, cWString()),
         typeid(cParameterConvolveMatrixDefaultGUI), 20, 3},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.widget.name());
        EXPECT_EQ(Show(c.p), c.height);
        // Has to stop the test, since typeid on a dereferenced null pointer throws.
        ASSERT_NE(widget, nullptr);
        // Compares the exact dynamic type; a cast would also accept a derived widget.
        EXPECT_EQ(typeid(*widget), c.widget);
        EXPECT_EQ(Hide(), c.ids);
    }
}

TEST_F(ValueWidgets, ColourWithAlphaShowsItsSwatchAndWritesTheAlpha)
{
    auto* p = new cParameterColorAlpha(filter.get(), cWString(L"Fill"), nPixel::Make(64, 100, 10, 0), false, 0,
                                       kDefault, cWString());
    EXPECT_EQ(Show(p), 40);
    auto* w = Shown<cParameterColorAlphaDefaultGUI>();
    // The colour held to its alpha over the black top-left square.
    RGBABlock* swatch = AIGetButtonImage(req, w->SwatchId(), 0);
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->width, 73);
    EXPECT_EQ(swatch->height, 16);
    // The components are capped at the alpha, not scaled by it: red is min(100, 64) = 64, while
    // green 10 and blue 0 are already below 64. The parameter itself keeps its red of 100, as the
    // next check shows.
    EXPECT_EQ(swatch->pixels[0], nPixel::Make(255, 64, 10, 0));
    EXPECT_EQ(nPixel::Red(p->Value()), 100u);
    EXPECT_EQ(Place(w->SwatchId()).x, 207);
    EXPECT_EQ(Place(w->FieldId()).y, 22);
    EXPECT_EQ(Text(w->FieldId()), "64");

    // Out of range input is clamped to 255 and written back to the field, with the colour
    // components left alone.
    Type(w->FieldId(), L"999");
    EXPECT_EQ(nPixel::Alpha(p->Value()), 255u);
    EXPECT_EQ(nPixel::Red(p->Value()), 100u);
    EXPECT_EQ(Text(w->FieldId()), "255");

    p->Value(nPixel::Make(20, 100, 10, 0));
    Send(kAIMsgGadgetDown, w->SliderId());
    // 20 - 30 is below zero, so the field stops at 0. During the drag just the text moves; the
    // parameter keeps 20 until the button is released.
    Send(kAIMsgMiniSlider, w->SliderId(), -30);
    EXPECT_EQ(Text(w->FieldId()), "0");
    EXPECT_EQ(nPixel::Alpha(p->Value()), 20u);
    Send(kAIMsgGadgetUp, w->SliderId());
    EXPECT_EQ(p->Value(), nPixel::Make(0, 100, 10, 0));
}

TEST_F(ValueWidgets, ACancelledPickWritesNothing)
{
    auto* colour = new cParameterColor(filter.get(), cWString(L"Tint"), Opaque(1, 2, 3), false, 0, kDefault,
                                       cWString());
    Show(colour);
    // The input has to be queued before the release is sent, because the pick runs inside that
    // Send and the colour is checked as soon as it returns.
    nQueued::Move(500, 500);
    nQueued::Key(0x35, 27);
    // The widget reports 1 for the press even though the pick was cancelled.
    EXPECT_EQ(Send(kAIMsgGadgetUp, Shown<cParameterColorDefaultGUI>()->SwatchId()), 1);
    EXPECT_EQ(colour->Value(), Opaque(1, 2, 3));

    auto* fill = new cParameterColorAlpha(filter.get(), cWString(L"Fill"), nPixel::Make(9, 1, 2, 3), false, 0,
                                          kDefault, cWString());
    Show(fill);
    // Nothing queued: headless, the pick ends at once.
    Send(kAIMsgGadgetUp, Shown<cParameterColorAlphaDefaultGUI>()->SwatchId());
    EXPECT_EQ(fill->Value(), nPixel::Make(9, 1, 2, 3));
}

TEST_F(ValueWidgets, VariationsClampTheValueAndKeepTheVariation)
{
    auto* p = new cParameterBoundedDoubleVariation(filter.get(), cWString(L"Size"), {1.0, 2.0}, 0.0, 5.0, false, 0,
                                                   kDefault, cWString(), cWString());
    Show(p);
    auto* w = Shown<cParameterDoubleVariationDefaultGUI>();
    // The toggle mirrors whether there is a variation: lit for 2.0 here, dark after the value is
    // set to {1.0, 0.0} below.
    EXPECT_EQ(Lit(w->ToggleId()), 1);
    EXPECT_EQ(Place(w->ToggleId()).x, 184);
    // Typing replaces the value half of the pair alone: 9 is clamped to the upper bound 5 and the
    // variation of 2 survives.
    Type(w->FieldId(), L"9");
    EXPECT_EQ(p->Value().value, 5.0);
    EXPECT_EQ(p->Value().variation, 2.0);
    EXPECT_EQ(Text(w->FieldId()), "5");

    p->Value({1.0, 0.0});
    EXPECT_EQ(Lit(w->ToggleId()), 0);
    Send(kAIMsgGadgetDown, w->SliderId());
    // The drag previews 1 + 3 = 4 in the field, and the parameter follows only on release.
    Send(kAIMsgMiniSlider, w->SliderId(), 3);
    EXPECT_EQ(Text(w->FieldId()), "4");
    EXPECT_EQ(p->Value().value, 1.0);
    Send(kAIMsgGadgetUp, w->SliderId());
    EXPECT_EQ(p->Value().value, 4.0);
    // Headless, the variation request is cancelled: nothing changes.
    Send(kAIMsgGadgetDown, w->ToggleId());
    Send(kAIMsgGadgetUp, w->ToggleId());
    EXPECT_EQ(p->Value().variation, 0.0);
    EXPECT_EQ(Lit(w->ToggleId()), 0);
}

TEST_F(ValueWidgets, CurvePicturesAreBlackAboveTheCurve)
{
    struct cCase {
        int w, h;
        double level;
        int rows;
    };
    // The black rows match the height times one minus the level, cut to a whole number: 15 * 0.5 =
    // 7.5 gives 7 and 73 * 0.5 = 36.5 gives 36. Level 0 fills the whole height, level 1 none of
    // it, down to a picture of one pixel.
    cCase const cases[] = {{19, 15, 0.5, 7}, {73, 73, 0.5, 36}, {19, 15, 1.0, 0},
                           {19, 15, 0.0, 15}, {1, 1, 0.0, 1}, {2, 3, 1.0, 0}};
    for (cCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.level);
        cProfile curve(0);
        Level(curve, c.level);
        RGBABlock* image = AllocBlock(c.w, c.h);
        DrawCurvePicture(image, curve);
        EXPECT_EQ(BlackRows(image), c.rows);
        // The block belongs to the test; the check above does not abort, so this line is reached
        // even when it fails.
        delete image;
    }
}

TEST_F(ValueWidgets, TheVariationCurveOpensOneEditor)
{
    cProfile curve(0);
    Level(curve, 0.5);
    auto* p = new cParameterBoundedDoubleVariation(filter.get(), cWString(L"Speed"), {1.0, 0.0}, curve, 0.0, 5.0,
                                                   false, 0, cParameter::eDisplayVariationProfile, cWString(),
                                                   cWString());
    Show(p);
    auto* w = Shown<cParameterDoubleVariationProfileGUI>();
    RGBABlock* picture = AIGetButtonImage(req, w->PictureId(), 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 19);
    EXPECT_EQ(picture->height, 15);
    EXPECT_EQ(BlackRows(picture), 7);
    // In this display the toggle stands at 161 instead of the 184 it has in the default one, and
    // the curve picture takes that place.
    EXPECT_EQ(Place(w->ToggleId()).x, 161);
    EXPECT_EQ(Place(w->PictureId()).x, 184);

    // Counted before the first press, so two presses must raise it by exactly one: the second
    // finds the editor already open.
    int const before = sgReqList.Count();
    Send(kAIMsgGadgetUp, w->PictureId());
    cPanelProfileEditor* editor = w->Editor();
    ASSERT_NE(editor, nullptr);
    Send(kAIMsgGadgetUp, w->PictureId());
    EXPECT_EQ(w->Editor(), editor);
    EXPECT_EQ(sgReqList.Count(), before + 1);
    // Closed, it is forgotten; the next press opens another.
    AICloseReq(editor->mReq);
    EXPECT_EQ(w->Editor(), nullptr);
    EXPECT_EQ(sgReqList.Count(), before);
    Send(kAIMsgGadgetUp, w->PictureId());
    EXPECT_NE(w->Editor(), nullptr);
}

TEST_F(ValueWidgets, TheCurveWidgetWritesOnceMoreWhenItsEditorCloses)
{
    // Must come before the parameter is made, since it replaces the filter the parameter is built
    // on.
    cPaintFilter* paint = Paint();
    cProfile curve(0);
    Level(curve, 1.0);
    auto* p = new cParameterProfile(filter.get(), cWString(L"Curve"), curve, true, 0, kDefault, cWString());
    EXPECT_EQ(Show(p), 78);
    auto* w = Shown<cParameterProfileDefaultGUI>();
    EXPECT_EQ(BlackRows(AIGetButtonImage(req, w->PictureId(), 0)), 0);
    Send(kAIMsgGadgetUp, w->PictureId());
    Send(kAIMsgGadgetUp, w->PictureId());
    ASSERT_NE(w->Editor(), nullptr);
    // The editor changes the curve in place; the picture follows.
    Level(*p->ValuePtr(), 0.0);
    // The change through ValuePtr went past the setter, so the widget has to be told before it
    // redraws. At level 0 the picture is black over all its 73 rows.
    w->ProfileModified();
    EXPECT_EQ(BlackRows(AIGetButtonImage(req, w->PictureId(), 0)), 73);
    // Taken after the edit has been announced, so the difference below comes from closing the
    // editor alone.
    int const notices = paint->notices;
    AICloseReq(w->Editor()->mReq);
    EXPECT_EQ(w->Editor(), nullptr);
    EXPECT_EQ(paint->notices, notices + 1);
    // An editor open when the widget goes is deleted with it, once.
    Send(kAIMsgGadgetUp, w->PictureId());
    EXPECT_NE(w->Editor(), nullptr);
    // Counts the open editor, so destroying the host must lower it by one. After the reset w is
    // dangling and must not be used.
    int const open = sgReqList.Count();
    host.reset();
    EXPECT_EQ(sgReqList.Count(), open - 1);
}

TEST_F(ValueWidgets, TimeCodesAreFramesWithoutAValidRate)
{
    // Time codes as "tc<frame>@<rate>"; any typed code reads as 1000 + rate.
    cToolkitHooks hooks;
    hooks.timeCodeMode = [] { return 1; };
    hooks.makeTimeCode = [](int frame, double rate) -> cWString {
        return cPrintf(L"tc%d@%d", frame, int(rate));
    };
    hooks.parseTimeCode = [](cWString const&, double rate) { return 1000 + int(rate); };
    SetToolkitHooks(hooks);
    auto* rate = new cParameterDouble(filter.get(), cWString(L"Rate"), 30.0, true, 0, kDefault, cWString(),
                                      cWString(), 1.0);
    filter->AddParameter(rate);
    auto* p = new cParameterTimeCode(filter.get(), cWString(L"Start"), 95, false, 0, kDefault, cWString());
    Show(p);
    auto* w = Shown<cParameterTimeCodeDefaultGUI>();
    EXPECT_EQ(Place(w->FieldId()).x, 187);
    EXPECT_EQ(Place(w->FieldId()).w, 72);
    // No link: plain numbers, typed ones cleaned of colons.
    EXPECT_EQ(Text(w->FieldId()), "95");
    // Even with the hooks installed, no rate parameter is linked yet, so the text is read as a
    // plain number: without its colon, 1:20 is 120.
    Type(w->FieldId(), L"1:20");
    EXPECT_EQ(p->Value(), 120);
    EXPECT_EQ(Text(w->FieldId()), "120");
    p->FrameRateParameter(rate);
    // Zero, negative, not a number and infinite: with each of them both directions must fall back
    // to plain frames, the field showing 95 and the text 77 reading as 77.
    for (double bad : {0.0, -25.0, std::nan(""), HUGE_VAL}) {
        rate->Value(bad);
        // Written again after the rate changes, so the text checked next was made with the new
        // rate.
        p->Value(95);
        EXPECT_EQ(Text(w->FieldId()), "95") << bad;
        EXPECT_EQ(w->ReadFrame(cWString(L"77")), 77) << bad;
    }
    rate->Value(30.0);
    p->Value(95);
    EXPECT_EQ(Text(w->FieldId()), "tc95@30");
    EXPECT_EQ(w->ReadFrame(cWString(L"77")), 1030);
    Send(kAIMsgGadgetDown, w->SliderId());
    Send(kAIMsgMiniSlider, w->SliderId(), 10);
    // The preview is formatted as a time code too, while the parameter still holds 95 until the
    // release.
    EXPECT_EQ(Text(w->FieldId()), "tc105@30");
    EXPECT_EQ(p->Value(), 95);
    Send(kAIMsgGadgetUp, w->SliderId());
    EXPECT_EQ(p->Value(), 105);
    SetToolkitHooks(cToolkitHooks());
}

TEST_F(ValueWidgets, ToneRangeHandlesAreTakenNearTheirPlace)
{
    cSMHRange const range{0.1, 0.3, 0.7, 0.9};
    auto* p = new cParameterSMHRange(filter.get(), cWString(L"Range"), range, false, kDefault, cWString());
    EXPECT_EQ(Show(p), 128);
    auto* w = Shown<cParameterSMHRangeDefaultGUI>();
    // Handles sit at the value times this width, cut to a whole pixel: 0.1 * 258 = 25.8 gives 25
    // and 0.7 * 258 = 180.6 gives 180.
    EXPECT_EQ(w->PictureWidth(), 258);
    // The vertical rule beside the picture is 220 high.
    int ruleHeight = 0;
    // The rule carries the identifier right after the picture's; its type is checked first so that
    // the height is not read from some other button.
    ASSERT_EQ(AIGetButtonType(req, w->PictureId() + 1), kButtonTypeVSeparator);
    AIGetButtonPos(req, w->PictureId() + 1, nullptr, nullptr, nullptr, &ruleHeight, 0);
    EXPECT_EQ(ruleHeight, 220);
    RGBABlock* image = AIGetButtonImage(req, w->PictureId(), 0);
    ASSERT_NE(image, nullptr);
    auto at = [image](int x, int y) { return image->pixels[y * image->width + x]; };
    // Each handle: white inside one row from its tip, black outline beside.
    struct cHandle {
        int x, row;
    };
    // The shadows and midtones minimum handles lie in the upper row, the midtones maximum and
    // highlights in the lower one, so a press needs the right height as well as the right column.
    for (cHandle h : {cHandle{25, 3}, cHandle{77, 3}, cHandle{180, 105}, cHandle{232, 105}}) {
        SCOPED_TRACE(h.x);
        EXPECT_EQ(at(h.x, h.row), Opaque(255, 255, 255));
        EXPECT_EQ(at(h.x - 1, h.row), Opaque(0, 0, 0));
        EXPECT_EQ(at(h.x + 1, h.row), Opaque(0, 0, 0));
    }
    // The row at 124 runs from black in the first column to white in the last, 257.
    EXPECT_EQ(at(0, 124), Opaque(0, 0, 0));
    EXPECT_EQ(at(257, 124), Opaque(255, 255, 255));

    struct cDrag {
        double pressX, pressY, releaseX;
        cSMHRange after;
    };
    // A release maps back by dividing by the width: 12.9 / 258 = 0.05. The third drag asks for 10
    // / 258, about 0.04, and is held at the midtones minimum of 0.3.
    cDrag const drags[] = {
        {29, 5, 12.9, {0.05, 0.3, 0.7, 0.9}},   // 4 pixels right of the shadows handle
        {30, 5, 100, {0.1, 0.3, 0.7, 0.9}},     // 5 pixels away: nothing
        {180, 100, 10, {0.1, 0.3, 0.3, 0.9}},   // midtones maximum stops at the minimum
        {232, 110, 400, {0.1, 0.3, 0.7, 1.0}},  // highlights stop at 1
        {77, 50, 10, {0.1, 0.3, 0.7, 0.9}},     // between the rows: nothing
    };
    for (cDrag const& d : drags) {
        SCOPED_TRACE(d.pressX);
        // Restores the range, so a drag never starts from the result of the one before.
        p->Value(range);
        Pointer(kAIMsgGadgetDown, w->PictureId(), d.pressX, d.pressY);
        Pointer(kAIMsgGadgetTrack, w->PictureId(), d.releaseX, d.pressY);
        // Tracking must not write yet. The third drag, which moves this very bound, is the one
        // that would show it.
        EXPECT_DOUBLE_EQ(p->Value().midtonesMax, 0.7);
        Pointer(kAIMsgGadgetUp, w->PictureId(), d.releaseX, d.pressY);
        cSMHRange const v = p->Value();
        EXPECT_NEAR(v.shadows, d.after.shadows, 1e-3);
        EXPECT_NEAR(v.midtonesMin, d.after.midtonesMin, 1e-9);
        EXPECT_NEAR(v.midtonesMax, d.after.midtonesMax, 1e-9);
        EXPECT_NEAR(v.highlights, d.after.highlights, 1e-9);
    }
}

TEST_F(ValueWidgets, TheMatrixEditorLaysOutItsFieldsAndKeepsItsPlace)
{
    cConvolveMatrix matrix(4);
    for (int i = 0; i < 16; ++i)
        matrix.Values()[i] = i;
    auto* p = new cParameterConvolveMatrix(filter.get(), cWString(L"Kernel"), matrix, kDefault, cWString());
    Show(p);
    auto* w = Shown<cParameterConvolveMatrixDefaultGUI>();
    Send(kAIMsgGadgetUp, w->OpenId());
    HReq* editor = w->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Lit(w->OpenId()), 1);
    int width = 0, height = 0, x = 0, y = 0;
    AIGetReqSize(editor, &width, &height);
    EXPECT_EQ(width, 212);
    EXPECT_EQ(height, 84);
    int const columns[] = {4, 54, 106, 158};
    int const rows[] = {4, 22, 42, 62};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Field identifiers run row by row from 1, so a field edits the weight at its
            // identifier minus one.
            cRect const f = Place(r * 4 + c + 1, editor);
            EXPECT_EQ(f.x, columns[c]);
            EXPECT_EQ(f.y, rows[r]);
            EXPECT_EQ(f.w, 48);
        }
    // In the four-wide editor above, column 2 is at 106 and row 1 at 22, so places cannot be
    // carried over from one matrix size to another.
    EXPECT_EQ(cParameterConvolveMatrixDefaultGUI::FieldX(2, 3), 108);
    EXPECT_EQ(cParameterConvolveMatrixDefaultGUI::FieldY(1, 3), 24);

    // Setting the text alone stores nothing; the message sent to the editor's own handler makes it
    // read the field. Field 6 is row 1, column 1, which is weight 5, and the other fifteen must
    // keep their numbers.
    AISetTextButton(editor, 6, cWString(L"2.5"));
    AIGadgetMsg typed{};
    typed.id = 6;
    EXPECT_EQ(nFilterStack::AIEditFonc(editor, kAIMsgGadgetUp, &typed), 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p->Value().Values()[i], i == 5 ? 2.5 : i) << i;

    AIMoveReq(editor, 120, 90, 0);
    // The place is read back rather than assumed to be the one asked for, and the reopened editor
    // is compared with that.
    AIGetReqPos(editor, &x, &y);
    // The button is a switch: this press closes the open editor, and the next one opens a new one
    // at the remembered place.
    Send(kAIMsgGadgetUp, w->OpenId());
    EXPECT_EQ(w->Editor(), nullptr);
    EXPECT_EQ(Lit(w->OpenId()), 0);
    Send(kAIMsgGadgetUp, w->OpenId());
    ASSERT_NE(w->Editor(), nullptr);
    int x2 = 0, y2 = 0;
    AIGetReqPos(w->Editor(), &x2, &y2);
    EXPECT_EQ(x2, x);
    EXPECT_EQ(y2, y);
    // A hidden line keeps its editor.
    Hide();
    EXPECT_NE(w->Editor(), nullptr);
    EXPECT_TRUE(IsValidReq(w->Editor()));
}

TEST_F(ValueWidgets, NoMatrixEditorForAnEmptyOrTooWideMatrix)
{
    // The empty matrix has no fields to show, and 21 is already too wide.
    for (int n : {0, 21, 500}) {
        SCOPED_TRACE(n);
        auto* p = new cParameterConvolveMatrix(filter.get(), cWString(L"Kernel"), cConvolveMatrix(n), kDefault,
                                               cWString());
        Show(p);
        // Taken after the line is shown, so only the press could raise it.
        int const open = sgReqList.Count();
        auto* w = Shown<cParameterConvolveMatrixDefaultGUI>();
        Send(kAIMsgGadgetUp, w->OpenId());
        EXPECT_EQ(w->Editor(), nullptr);
        EXPECT_EQ(sgReqList.Count(), open);
        EXPECT_EQ(Lit(w->OpenId()), 0);
    }
}

TEST_F(ValueWidgets, AStrokeStartsOnlyOnAFilterThatRecordsOne)
{
    auto* plain = new cParameterStroke(filter.get(), kDefault);
    EXPECT_EQ(Show(plain), 40);
    auto* w = Shown<cParameterStrokeDefaultGUI>();
    // This filter does not take up the request, so the parameter stays false and the button must
    // not remain lit.
    Send(kAIMsgGadgetUp, w->RecordId());
    EXPECT_FALSE(plain->Value());
    EXPECT_EQ(Lit(w->RecordId()), 0);

    cPaintFilter* paint = Paint();
    // Built on the new filter and handed to it, so that StartStroke can set its value; the earlier
    // parameter and widget are not used again.
    paint->stroke = new cParameterStroke(filter.get(), kDefault);
    Show(paint->stroke);
    w = Shown<cParameterStrokeDefaultGUI>();
    EXPECT_EQ(AIGetCheckBox(req, w->CheckBoxId()), 1);
    // The box flips the flag only: no write, no notice.
    Send(kAIMsgGadgetUp, w->CheckBoxId());
    EXPECT_FALSE(paint->stroke->PreserveTime());
    EXPECT_EQ(AIGetCheckBox(req, w->CheckBoxId()), 0);
    EXPECT_EQ(paint->notices, 0);
    // The press goes through the filter: the widget asks for a stroke, StartStroke sets the
    // parameter, and the button lights from that value.
    Send(kAIMsgGadgetUp, w->RecordId());
    EXPECT_EQ(paint->strokes, 1);
    EXPECT_TRUE(paint->stroke->Value());
    EXPECT_EQ(Lit(w->RecordId()), 1);
}

TEST_F(ValueWidgets, SeparatorPreviewToggleAndText)
{
    cPaintFilter* paint = Paint();
    EXPECT_EQ(Show(new cParameterSeparator(filter.get(), kDefault)), 5);
    cRect const rule = Place(Shown<cParameterSeparatorDefaultGUI>()->RuleId());
    EXPECT_EQ(rule.x, 0);
    EXPECT_EQ(rule.w, 400);

    // The toggle writes with the plain setter: the filter hears nothing.
    auto* preview = new cParameterPreviewPanel(filter.get(), kDefault);
    Show(preview);
    auto* toggle = Shown<cParameterPreviewPanelDefaultGUI>();
    Send(kAIMsgGadgetUp, toggle->ToggleId());
    EXPECT_TRUE(preview->Value());
    EXPECT_EQ(Lit(toggle->ToggleId()), 1);
    EXPECT_EQ(paint->notices, 0);
    Send(kAIMsgGadgetUp, toggle->ToggleId());
    EXPECT_FALSE(preview->Value());
    EXPECT_EQ(Lit(toggle->ToggleId()), 0);

    auto* text = new cParameterWString(filter.get(), cWString(L"Caption"), cWString(L"abc"), kDefault, cWString());
    Show(text);
    auto* field = Shown<cParameterWStringDefaultGUI>();
    EXPECT_EQ(Text(field->FieldId()), "abc");
    Type(field->FieldId(), L"");
    EXPECT_TRUE(text->Value().IsEmpty());
    // The count has run since the start of the test, so this single notice is the text write; the
    // separator and both toggle presses added none.
    EXPECT_EQ(paint->notices, 1);
}

TEST_F(ValueWidgets, FontsComeFromTheInstalledList)
{
    auto* p = new cParameterFont(filter.get(), cWString(L"Font"), cFontInfo(), kDefault, cWString());
    Show(p);
    auto* w = Shown<cParameterFontDefaultGUI>();
    // Counts the fonts by asking until the list returns null. The number depends on the machine
    // and may be zero, hence the condition further down.
    int fonts = 0;
    while (TextTool_EnumFontList(fonts))
        ++fonts;
    PopTool* menu = cParameterFontDefaultGUI::BuildMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Count(), fonts);
    // The menu is the caller's to free.
    FreePopTool(menu);
    // -1 and the count itself lie just outside the list at either end; both must leave the font
    // unnamed.
    w->Choose(-1);
    EXPECT_TRUE(p->Value().name.IsEmpty());
    w->Choose(fonts);
    EXPECT_TRUE(p->Value().name.IsEmpty());
    if (fonts > 0) {
        w->Choose(fonts - 1);
        char const* name = TextTool_EnumFontList(fonts - 1);
        // The list holds plain char names, so the expected text goes through the same conversion
        // before it is compared.
        EXPECT_EQ(p->Value().name, cWString(name, cWString::eDefault));
        EXPECT_EQ(p->Value().id, FindFontIDFromFontName(name));
    }
}

TEST_F(ValueWidgets, TheGradientSwatchOpensOneEditor)
{
    cPaintFilter* paint = Paint();
    auto* p = new cParameterGradient(filter.get(), cWString(L"Ramp"), cGradient(0), true, 0, kDefault, cWString());
    Show(p);
    auto* w = Shown<cParameterGradientDefaultGUI>();
    EXPECT_EQ(Place(w->SwatchId()).w, 181);
    Send(kAIMsgGadgetUp, w->SwatchId());
    cPanelGradientEditor* editor = w->Editor();
    ASSERT_NE(editor, nullptr);
    Send(kAIMsgGadgetUp, w->SwatchId());
    EXPECT_EQ(w->Editor(), editor);
    // Taken with the editor open, so the one extra notice belongs to the closing.
    int const notices = paint->notices;
    AICloseReq(editor->mReq);
    EXPECT_EQ(w->Editor(), nullptr);
    EXPECT_EQ(paint->notices, notices + 1);
    // The closed editor has been forgotten, so this press has to open another instead of reaching
    // for the old one.
    Send(kAIMsgGadgetUp, w->SwatchId());
    EXPECT_NE(w->Editor(), nullptr);
}

} // namespace
