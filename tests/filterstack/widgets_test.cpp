// The parameter widgets of the stack panel, each shown alone in a requester
// with the panel's tab stops: what they show, where they lay their gadgets,
// and what they write.
#include "filterstack/gui/boolactiongui.h"
#include "filterstack/gui/doublegui.h"
#include "filterstack/gui/enumgui.h"
#include "filterstack/gui/integergui.h"
#include "filterstack/gui/pointgui.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "platform/textdrawing.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "widgetfixture.h"

#include <climits>
#include <cmath>
#include <vector>

using namespace nWidgetTest;

namespace {

// Drives one widget at a time through the fixture: Show builds it for a new parameter, Send and
// Type deliver toolkit messages, and the checks read both the gadgets and the parameter. Each Show
// replaces the fixture's current widget, so a test fetches its typed pointer and identifiers anew
// after it. Drags follow one pattern, in which the field changes at once and the parameter only on
// release. The slider number test and the letter conversions call static functions and need no
// widget. The enumeration has a fixed int base, so the tests may cast numbers such as 20 to it
// although only zero is named.
enum eTestEnum : int { kZero };

// Names and Values build parallel lists: entry i of one belongs to entry i of the other, so
// separators in the names need a placeholder value.
cArray<cWString> Names(std::vector<wchar_t const*> const& names)
{
    cArray<cWString> a;
    for (wchar_t const* n : names)
        a.Append(cWString(n));
    return a;
}

cArray<int> Values(std::vector<int> const& values)
{
    cArray<int> a;
    for (int v : values)
        a.Append(v);
    return a;
}

TEST(SliderNumbers, ShownIntegerAndPositionStayInRange)
{
    struct cCase {
        double v;
        int shown, position;
    };
    // Shown is the value times 255, rounded with halves away from zero: 0.5 gives 127.5 and so
    // 128, -0.5 gives -128. Position is 255 plus that number, held to 0 .. 510: 0.75 gives 191 and
    // so 446, while 3.0 shows 765 but stops at 510. Products beyond an int end at its limits, and
    // a value that is not a number counts as zero.
    cCase const cases[] = {
        {0.0004, 0, 255},   {-1.0, -255, 0},      {0.5, 128, 383},        {0.75, 191, 446},
        {-0.5, -128, 127},  {3.0, 765, 510},      {1e12, INT_MAX, 510},   {-1e12, INT_MIN, 0},
        {std::nan(""), 0, 255},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(cParameterDoubleSliderGUI::Shown(c.v), c.shown);
        EXPECT_EQ(cParameterDoubleSliderGUI::Position(c.v), c.position);
    }
}

TEST_F(Widgets, TheSliderShowsTimes255AndWritesTypedIntegersOver255)
{
    auto* p = new cParameterBoundedDouble(filter.get(), cWString(L"Tint"), 0.0, -1.0, 1.0, false, 0,
                                          cParameter::eDisplaySliderRed, cWString(), cWString(), 0.01);
    EXPECT_EQ(Show(p), 20);
    // The parameter's display mode decides which widget class Show creates. The static_cast does
    // not check it, so mode and class must be changed together.
    auto* slider = static_cast<cParameterDoubleSliderGUI*>(widget);
    for (auto [v, text, position] : {std::tuple{0.75, "191", 446}, std::tuple{-0.5, "-128", 127}}) {
        // Written to the parameter directly, without a message: field and slider must follow by
        // themselves.
        p->Value(v);
        EXPECT_EQ(Text(slider->FieldId()), text);
        EXPECT_EQ(SliderPosition(slider->SliderId()), position);
    }
    // The letter is dropped and not taken as the end of the number: 4 / 255 would give about
    // 0.016, whereas 400 / 255 is about 1.57 and is held to the upper bound 1.0. The field is then
    // rewritten to 255.
    Type(slider->FieldId(), L"4x00");
    EXPECT_EQ(p->Value(), 1.0);
    EXPECT_EQ(Text(slider->FieldId()), "255");
    // The ramp lies behind the slider: red at its right end.
    RGBABlock* ramp = AIGetButtonImage(req, slider->SliderId(), 0);
    ASSERT_NE(ramp, nullptr);
    // The ramp is 191 pixels wide, so index 190 is its last column.
    EXPECT_EQ(ramp->width, 191);
    EXPECT_GT(nPixel::Red(ramp->pixels[190]), 240u);
    EXPECT_EQ(nPixel::Red(ramp->pixels[0]), 0u);
    // Dragging shows without writing; the release writes.
    AISliderMsg move{slider->SliderId(), 0, 0, 0, 0};
    widget->AIMsg(req, kAIMsgSliderMove, &move);
    EXPECT_EQ(Text(slider->FieldId()), "-255");
    EXPECT_EQ(p->Value(), 1.0);
    widget->AIMsg(req, kAIMsgSliderRelease, &move);
    EXPECT_EQ(p->Value(), -1.0);
}

TEST_F(Widgets, FieldsReadTypedRealsAndDragBySteps)
{
    auto* percent = new cParameterDouble(filter.get(), cWString(L"Mix"), 0.0, false, 0, cParameter::eDisplayPercent,
                                         cWString(), cWString(L"px"), 0.1);
    Show(percent);
    auto* field = static_cast<cParameterDoublePercentGUI*>(widget);
    // A percent field shows a hundred times the value, so 37.5 is stored as 0.375.
    Type(field->FieldId(), L"37.5");
    EXPECT_DOUBLE_EQ(percent->Value(), 0.375);
    EXPECT_EQ(Text(field->FieldId()), "37.5");

    auto* real = new cParameterDouble(filter.get(), cWString(L"Size"), 1.0, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(L"px"), 0.1);
    Show(real);
    auto* dflt = static_cast<cParameterDoubleDefaultGUI*>(widget);
    Send(kAIMsgGadgetDown, dflt->SliderId());
    // Three steps of 0.1, the parameter's last argument, are added to the starting 1.0. The field
    // shows the sum while the parameter still holds 1.0; the gadget-up message stores it.
    Send(kAIMsgMiniSlider, dflt->SliderId(), 3);
    EXPECT_EQ(Text(dflt->FieldId()), "1.3");
    EXPECT_DOUBLE_EQ(real->Value(), 1.0);
    Send(kAIMsgGadgetUp, dflt->SliderId());
    EXPECT_DOUBLE_EQ(real->Value(), 1.3);
}

// A number "%g" writes too wide for its field loses its last significant
// digits instead of being cut; one that fits is shown as "%g" writes it.
TEST_F(Widgets, NumbersAreShownWholeInTheirFields)
{
    struct cCase {
        double v;
        wchar_t const* unit;
        char const* shown;
    };
    // "%g" writes six significant digits: 26.99148 becomes 26.9915, which loses one more digit
    // beside its unit. -1234567 would be -1.23457e+06 and is cut down to one digit before the
    // exponent, which itself stays whole.
    cCase const cases[] = {
        {26.99148, L"\u00b0", "26.991"}, // a field of view
        {12.5, L"px", "12.5"},
        {-0.000123456, L"", "-0.0001"},
        {-1234567.0, L"", "-1e+06"},
    };
    for (cCase const& c : cases) {
        SCOPED_TRACE(c.shown);
        auto* p = new cParameterDouble(filter.get(), cWString(L"Angle"), c.v, false, 0, cParameter::eDisplayDefault,
                                       cWString(), cWString(c.unit), 1.0);
        Show(p);
        int const field = static_cast<cParameterDoubleDefaultGUI*>(widget)->FieldId();
        EXPECT_EQ(Text(field), c.shown);
        HMenu const* g = ChercheBoutonReq(req, field);
        ASSERT_NE(g, nullptr);
        // The field's text comes without the unit, so the unit is added before measuring; both
        // must fit together.
        cWString whole(cWString(c.shown, cWString::eDefault));
        whole += cWString(c.unit);
        EXPECT_LE(StringLength(whole), g->right - g->left - 4); // the columns a closed field shows
    }
    // The depth of a plane, as a drag on the canvas leaves it.
    auto* at = new cParameterPoint3(filter.get(), cWString(L"Position"), cPathPoint3D{0, 0, -388.80912, 0}, false, 0,
                                    cParameter::eDisplayDefault, cWString());
    Show(at);
    // Field 2 is the z coordinate. "%g" would write -388.809, one digit more than the field takes.
    EXPECT_EQ(Text(static_cast<cParameterPoint3DefaultGUI*>(widget)->FieldId(2)), "-388.81");
}

TEST_F(Widgets, IntegersAsNumbersOrColumnLetters)
{
    using cLetters = cParameterIntegerSpreadSheetLettersGUI;
    struct cCase {
        int value;
        wchar_t const* text;
    };
    // Letters count from A = 0 without a zero digit, so each length starts again at A: BA is 2 *
    // 26 + 1 - 1 = 52, and ZZ, 701, is followed by AAA. ZYZ, 18251, is the last number written in
    // letters. A negative number is a minus sign before the letters of its magnitude; INT_MIN has
    // no positive int counterpart and gets the overflow text.
    cCase const shown[] = {{0, L"A"},      {25, L"Z"},        {26, L"AA"}, {52, L"BA"},
                           {701, L"ZZ"},   {702, L"AAA"},     {1377, L"AZZ"}, {18251, L"ZYZ"},
                           {18252, L"@**OVERFLOW**"}, {-3, L"-D"}, {INT_MIN, L"-@**OVERFLOW**"}};
    for (cCase const& c : shown)
        EXPECT_EQ(cLetters::SpreadSheetLettersToWString(c.value), cWString(c.text)) << c.value;
    // Reading ignores case: bAa is 2 * 676 + 1 * 26 + 1 - 1 = 1378. Plain decimal numbers are
    // accepted too. Four letters, a lone sign, an empty text or letters mixed with digits give 0.
    cCase const read[] = {{51, L"aZ"}, {1378, L"bAa"}, {12, L"12"}, {-5, L"-5"}, {-5, L"-F"},
                          {0, L"ABCD"}, {0, L""},   {0, L"-"},   {0, L"A1B"}};
    for (cCase const& c : read)
        EXPECT_EQ(cLetters::SpreadSheetLettersFromWString(cWString(c.text)), c.value);

    auto* letters = new cParameterInteger(filter.get(), cWString(L"Column"), 0, false, 0,
                                          cParameter::eDisplaySpreadSheetLetters, cWString(), cWString());
    Show(letters);
    auto* lw = static_cast<cLetters*>(widget);
    // Typed text is validated before it is read: the digit goes, and AB gives 26 + 2 - 1 = 27. The
    // conversion alone, as tested above, turns A1B into 0.
    Type(lw->FieldId(), L"A1B");
    EXPECT_EQ(letters->Value(), 27);
    Type(lw->FieldId(), L"aZ");
    EXPECT_EQ(letters->Value(), 51);
    EXPECT_EQ(Text(lw->FieldId()), "AZ");

    auto* bounded = new cParameterBoundedInteger(filter.get(), cWString(L"Count"), 5, 0, 100, true, 0,
                                                 cParameter::eDisplayDefault, cWString(), cWString());
    Show(bounded);
    auto* iw = static_cast<cParameterIntegerDefaultGUI*>(widget);
    Send(kAIMsgGadgetDown, iw->SliderId());
    // One step is worth 1 here, so 5 becomes 8 in the field and, after the release, in the
    // parameter.
    Send(kAIMsgMiniSlider, iw->SliderId(), 3);
    EXPECT_EQ(Text(iw->FieldId()), "8");
    EXPECT_EQ(bounded->Value(), 5);
    Send(kAIMsgGadgetUp, iw->SliderId());
    EXPECT_EQ(bounded->Value(), 8);
    Type(iw->FieldId(), L"1000");
    EXPECT_EQ(bounded->Value(), 100);
    EXPECT_EQ(Text(iw->FieldId()), "100");
    // A static integer takes no key buttons: four identifiers, no more.
    EXPECT_EQ(Hide(), 4);

    auto* big = new cParameterInteger(filter.get(), cWString(L"Big"), INT_MAX - 1, false, 0,
                                      cParameter::eDisplayDefault, cWString(), cWString());
    Show(big);
    iw = static_cast<cParameterIntegerDefaultGUI*>(widget);
    Send(kAIMsgGadgetDown, iw->SliderId());
    // INT_MAX - 1 plus 5 does not fit in an int; the sum must stop at INT_MAX instead of wrapping
    // to a negative number.
    Send(kAIMsgMiniSlider, iw->SliderId(), 5);
    Send(kAIMsgGadgetUp, iw->SliderId());
    EXPECT_EQ(big->Value(), INT_MAX);
    // An integer that is not static has key buttons, which take three identifiers more than the
    // four above.
    EXPECT_EQ(Hide(), 7);
}

TEST_F(Widgets, EnumerationButtonsShareTheValueColumns)
{
    // The value 20 is the second entry, so the button at index 1 starts checked.
    auto* p = new cParameterEnum<eTestEnum>(filter.get(), cWString(L"Mode"), eTestEnum(20), Values({10, 20, 30, 40}),
                                            Names({L"a", L"b", L"c", L"d"}), cParameter::eDisplayEnumButtons,
                                            cWString());
    EXPECT_EQ(Show(p), 25);
    auto* buttons = static_cast<cParameterEnumButtonsGUI*>(widget);
    cArray<int> const& ids = buttons->ButtonIds();
    ASSERT_EQ(ids.Count(), 4);
    // Four buttons share the 183 columns between the tab stops 100 and 283. Button i starts at i *
    // 183 / 4 rounded down, 45.75 giving 45, and ends one column before the next: 45 - 0 - 1 = 44
    // wide, then 91 - 45 - 1 = 45.
    int const lefts[] = {0, 45, 91, 137};
    int const widths[] = {44, 45, 45, 45};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Left(ids[i]) - 100, lefts[i]) << i;
        EXPECT_EQ(Width(ids[i]), widths[i]) << i;
        EXPECT_EQ(AIGetCheckBox(req, ids[i]), i == 1 ? 1 : 0) << i;
    }
    Send(kAIMsgGadgetUp, ids[3]);
    EXPECT_EQ(p->ValueGUI(), 40);
    EXPECT_EQ(AIGetCheckBox(req, ids[3]), 1);

    // More names than values: a button for each entry that has both.
    auto* shorter = new cParameterEnum<eTestEnum>(filter.get(), cWString(L"Short"), eTestEnum(2), Values({1, 2}),
                                                  Names({L"x", L"y", L"z"}), cParameter::eDisplayDefault,
                                                  cWString());
    Show(shorter);
    auto* popup = static_cast<cParameterEnumDefaultGUI*>(widget);
    int current = -1;
    // BuildMenu also reports the current line through its argument. The value 2 stands at index 1,
    // and the third name, having no value, gets no line.
    PopTool* menu = popup->BuildMenu(current);
    EXPECT_EQ(menu->Count(), 2);
    EXPECT_EQ(current, 1);
    FreePopTool(menu);
    // A choice of -1 leaves the value as it was.
    popup->Choose(-1);
    EXPECT_EQ(shorter->ValueGUI(), 2);
    // The argument is not a zero-based index: index 1 would be the second entry, whose value 2 is
    // already set. The first entry is chosen.
    popup->Choose(1);
    EXPECT_EQ(shorter->ValueGUI(), 1);
}

TEST_F(Widgets, ActionsAsMenuIconsAndButtons)
{
    // A slash starts a new row and a dash leaves a gap. Both keep their place in the identifier
    // list as -1, so an index fits names, values and identifiers alike.
    auto* icons = new cParameterAction(filter.get(), cWString(L"Do"), 0, Values({1, 2, 0, 3, 0, 4}),
                                       Names({L"A", L"B", L"/", L"C", L"-", L"D"}), cParameter::eDisplayActionIcons,
                                       cWString());
    EXPECT_EQ(Show(icons), 50);
    cArray<int> const& ids = static_cast<cParameterActionIconsGUI*>(widget)->ButtonIds();
    ASSERT_EQ(ids.Count(), 6);
    EXPECT_EQ(ids[2], -1);
    EXPECT_EQ(ids[4], -1);
    // Rows of 40 and 48 pixels centred over 183.
    EXPECT_EQ(Left(ids[0]), 171);
    // Icons are 20 wide and the gap is 8. The first row starts at 100 + (183 - 40) / 2 = 171, the
    // second at 100 + (183 - 48) / 2 = 167, which puts D at 167 + 20 + 8 = 195.
    EXPECT_EQ(Left(ids[1]), 191);
    EXPECT_EQ(Left(ids[3]), 167);
    EXPECT_EQ(Left(ids[5]), 195);
    Send(kAIMsgGadgetUp, ids[5]);
    EXPECT_EQ(icons->Value(), 4);

    auto* menu = new cParameterAction(filter.get(), cWString(L"Menu"), 0, Values({5, 0, 6, 0, 7}),
                                      Names({L"A", L"-", L"B", L"/", L"C"}), cParameter::eDisplayActionMenu,
                                      cWString());
    Show(menu);
    auto* mw = static_cast<cParameterActionMenuGUI*>(widget);
    PopTool* pop = mw->BuildMenu();
    std::vector<int> lines;
    // The list ends at the line without a text.
    for (Pop const* l = pop->GetList(); l && l->text; ++l)
        lines.push_back(l->id);
    FreePopTool(pop);
    int const sep = kPopSeparatorId;
    // An entry's line has the identifier 10 plus its index, so A, B and C get 10, 12 and 14. Both
    // the dash and the slash become separators, and a head line with identifier 0 comes first with
    // a separator of its own.
    EXPECT_EQ(lines, (std::vector<int>{0, sep, 10, sep, 12, sep, 14}));
    // The head line stands for no action and writes nothing; 14 is index 4 and writes 7.
    mw->Choose(0);
    EXPECT_EQ(menu->Value(), 0);
    mw->Choose(14);
    EXPECT_EQ(menu->Value(), 7);

    // Three names over two values: two buttons, each writing its value.
    auto* buttons = new cParameterAction(filter.get(), cWString(L"Go"), 0, Values({8, 9}),
                                         Names({L"p", L"q", L"r"}), cParameter::eDisplayActionButtons, cWString());
    EXPECT_EQ(Show(buttons), 23);
    cArray<int> const& bids = static_cast<cParameterActionButtonsGUI*>(widget)->ButtonIds();
    ASSERT_EQ(bids.Count(), 2);
    Send(kAIMsgGadgetUp, bids[1]);
    EXPECT_EQ(buttons->Value(), 9);
}

TEST_F(Widgets, TheSwitchAndTheKeyButtons)
{
    auto* on = new cParameterBool(filter.get(), cWString(L"On"), false, false, 0, cParameter::eDisplayDefault,
                                  cWString());
    Show(on);
    auto* box = static_cast<cParameterBoolDefaultGUI*>(widget);
    // Showing the widget may already have redrawn the preview, so only the increase after the
    // click counts.
    int const redraws = host->redraws;
    Send(kAIMsgGadgetUp, box->CheckBoxId());
    EXPECT_TRUE(on->Value());
    EXPECT_EQ(AIGetCheckBox(req, box->CheckBoxId()), 1);
    EXPECT_GT(host->redraws, redraws);
    Send(kAIMsgGadgetUp, box->CheckBoxId());
    EXPECT_FALSE(on->Value());

    // The key button (after the check box and the separator) makes a key
    // here, then deletes it; a key notice does not redraw the preview.
    int const key = box->CheckBoxId() + 3;
    Send(kAIMsgGadgetUp, key);
    EXPECT_EQ(on->KeysState(), cParameter::kKeyHere);
    EXPECT_EQ(AIGetCheckBox(req, key), 1);
    int const before = host->redraws;
    // The notice is sent directly, so a redraw counted here could come from nothing else.
    on->CallUpdateGUICB(cParameter::eKeysChanged);
    EXPECT_EQ(host->redraws, before);
    Send(kAIMsgGadgetUp, key);
    EXPECT_EQ(on->KeysState(), cParameter::kNoKey);
    EXPECT_EQ(AIGetCheckBox(req, key), 0);
    // Hidden, it answers no message; its walk took six identifiers.
    EXPECT_EQ(Hide(), 6);
    EXPECT_EQ(Send(kAIMsgGadgetUp, box->CheckBoxId()), 0);
}

} // namespace
