// One filter holding a parameter of every kind at once: saved, loaded into a
// fresh one, it writes the same entries and renders its keyed range the same.
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterhistogram.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parameterpointgrid.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parametersmhrange.h"
#include "filterstack/parametersource.h"
#include "kindsfixture.h"

#include <map>
#include <sstream>
#include <string>

using namespace nStackTest;

namespace {

// Shared by the parameters built here, so none of them differs from the others in how it is
// displayed.
constexpr cParameter::eDisplay kShown = cParameter::eDisplayDefault;

// Elements of one type: a group holding one keyed double.
class cLights : public cParameterGroupArray {
public:
    explicit cLights(cFilter* f) : cParameterGroupArray(f, cWString(L"Lights"), kShown, cWString()) {}
    // The position of a name in this list is the type number NewParameter takes: "Spot" is entry
    // 0, the one type that method accepts.
    cArray<cWString> ParameterList() override
    {
        cArray<cWString> names;
        names.Append(cWString(L"Spot"));
        return names;
    }
    // Builds one element as a group with a Power of 1.0 and appends it to the array under its
    // type. Another type adds nothing, so ParameterCount stays as it was.
    void NewParameter(int type) override
    {
        if (type != 0)
            return;
        auto* g = new cParameterGroup(mFilter, cWString(L"Spot"), kShown, cWString());
        // Power has to be the group's first child, since Power() below fetches it by index 0.
        g->AddParameter(new cParameterDouble(mFilter, cWString(L"Power"), 1.0, false, 0, kShown, cWString(),
                                             cWString(), 1.0));
        AddParameter(g, type);
    }
    void CopyParameter(cParameter*, cParameter const*, int) override {}
    // Both casts are unchecked. The element must have the shape NewParameter gives it, a group
    // whose parameter 0 is a cParameterDouble; another kind of element would be undefined
    // behaviour.
    static cParameterDouble* Power(cParameter* element)
    {
        return static_cast<cParameterDouble*>(static_cast<cParameterGroup*>(element)->Parameter(0));
    }
};

class cAllKinds : public cKindsFilter {
public:
    // The parameters of cKindsFilter come first and those added here follow. The members are plain
    // pointers kept for the test to reach each parameter by name; this class never deletes them.
    cAllKinds() : cKindsFilter(nullptr)
    {
        AddParameter(amount = new cParameterDouble(this, cWString(L"Amount"), 1.0, false, 0, kShown, cWString(),
                                                   cWString(), 0.1));
        AddParameter(gain = new cParameterBoundedDouble(this, cWString(L"Gain"), 0.5, 0.0, 2.0, false, 0, kShown,
                                                        cWString(), cWString(), 0.1));
        AddParameter(turn = new cParameterAngle(this, cWString(L"Turn"), 0.0, false, 0, kShown, cWString()));
        AddParameter(jitter = new cParameterBoundedDoubleVariation(this, cWString(L"Jitter"), {1.0, 0.0}, 0.0,
                                                                   10.0, false, 0, kShown, cWString(), cWString()));
        box = new cParameterGroup(this, cWString(L"Box"), kShown, cWString());
        // Inner goes into the box and not straight into the filter, so saving and keying have to
        // reach a parameter one level down.
        box->AddParameter(inner = new cParameterDouble(this, cWString(L"Inner"), 2.0, false, 0, kShown, cWString(),
                                                       cWString(), 1.0));
        AddParameter(box);
        AddParameter(on = new cParameterGroupBool(this, cWString(L"On"), true, kShown, cWString()));
        // The two empty groups are the choices. The value is an index into them: 0 here is First,
        // and the 1 written by the test is Second.
        choice = new cParameterGroupEnum(this, cWString(L"Choice"), 0, kShown, cWString());
        choice->AddParameter(new cParameterGroup(this, cWString(L"First"), kShown, cWString()));
        choice->AddParameter(new cParameterGroup(this, cWString(L"Second"), kShown, cWString()));
        AddParameter(choice);
        // The array starts without elements. In the test filter a gets two through NewParameter,
        // while b gets none by hand, so whatever b holds later came from Load.
        AddParameter(lights = new cLights(this));
        AddParameter(levels = new cParameterHistogram(this, cWString(L"Levels"), cHistogram(), false, kShown,
                                                      cWString()));
        AddParameter(tones = new cParameterSMHRange(this, cWString(L"Tones"), cSMHRange(), false, kShown,
                                                    cWString()));
        AddParameter(curve = new cParameterProfile(this, cWString(L"Curve"), cProfile(0), true, 0, kShown,
                                                   cWString()));
        AddParameter(image = new cParameterImageSource(this, cWString(L"Image"), cImageSource(), false, 0, kShown,
                                                       cWString()));
        AddParameter(sprites = new cParameterSequenceSource(this, cWString(L"Sprites"), cSequenceSource(), kShown,
                                                            cWString()));
        // A grid keys its points on the ids the filter counts out, which other kinds
        // number too: beside them it is static (the keyed grid has a filter of its own).
        AddParameter(grid = new cParameterPointGrid3(this, cWString(L"Grid"), cPointGrid3D(), true, kShown,
                                                     cWString()));
        // Panel and separator hold nothing that Seen reads, so no pointer to them is kept.
        AddParameter(new cParameterPreviewPanel(this, kShown));
        AddParameter(new cParameterSeparator(this, kShown));
    }

    // Every value a render at the frame sees, as one line.
    std::string Seen(int frame)
    {
        // The time must be set before the reads below, because each Value() is taken at the
        // filter's current time.
        RenderTime(frame);
        std::ostringstream s;
        // The stream prints doubles with its default six significant digits, so two lines match
        // when the values agree to that precision. Of some points and angles one component stands
        // for the whole; the comparison of saved entries does not depend on that choice.
        s << flag->Value() << ' ' << count->Value() << ' ' << steps->Value() << ' ' << centre->Value().x << ' '
          << spot->Value().z << ' ' << heading->Value().angle << ' ' << pitch->Value().angle << ' '
          << bank->Value().align << ' ' << tint->Value() << ' ' << fill->Value() << ' '
          << range->Value().toleranceOut << ' ' << offset->Value() << ' ' << start->Value() << ' '
          << int(mode->Value()) << " | " << amount->Value() << ' ' << gain->Value() << ' ' << turn->Value() << ' '
          << jitter->Value().value << ' ' << jitter->Value().variation << ' ' << inner->Value() << ' '
          << on->Value() << ' ' << choice->Value() << ' ' << lights->ParameterCount();
        // The element count is printed ahead of this loop, so filters with different numbers of
        // lights give different lines.
        for (int i = 0; i < lights->ParameterCount(); ++i)
            s << ' ' << cLights::Power(lights->Parameter(i))->Value();
        cHistogram const h = levels->Value();
        cSMHRange const r = tones->Value();
        cPointGrid3D const g = grid->Value();
        // Point 1 is the histogram point the test moves to 100 and 200, and the curve is sampled
        // at 0.25, off its ends.
        s << " | " << h.Mode() << ' ' << h.PointSrc(1) << ' ' << h.PointDst(1) << ' ' << r.shadows << ' '
          << r.highlights << ' ' << curve->Value().Evaluate(0.25) << ' ' << image->Value().Offset() << ' '
          << sprites->Value().HandleType() << ' ' << g.center.x << ' ' << g.bottom.z;
        return s.str();
    }

    cParameterDouble* amount;
    cParameterBoundedDouble* gain;
    cParameterAngle* turn;
    cParameterBoundedDoubleVariation* jitter;
    cParameterGroup* box;
    cParameterDouble* inner;
    cParameterGroupBool* on;
    cParameterGroupEnum* choice;
    cLights* lights;
    cParameterHistogram* levels;
    cParameterSMHRange* tones;
    cParameterProfile* curve;
    cParameterImageSource* image;
    cParameterSequenceSource* sprites;
    cParameterPointGrid3* grid;
};

TEST(AllKinds, SavedFilterWritesTheSameEntriesAndRendersItsKeyedRangeAgain)
{
    // Even with this at 0, a value written at frame 10 to a parameter keyed at 0 gives a second
    // key, as the midpoints at the end show.
    AutoCreateKey = 0;
    cAllKinds a;
    // Two elements, so that one can be changed at frame 10 while its neighbour keeps 1.0 and shows
    // that they are keyed apart.
    a.lights->NewParameter(0);
    a.lights->NewParameter(0);
    // The time must be 0 before the buttons are pressed: the first keys then hold the starting
    // values, such as 1.0 for amount and 2.0 for inner.
    a.SetKeyTime(0);
    // The casts give the initializer list one element type. Pressing the button of the lights
    // array keys the Power values inside it. Flag, mode, on, choice, curve, image, sprites and
    // grid are left out and stay without keys.
    for (cParameter* p : {static_cast<cParameter*>(a.count), static_cast<cParameter*>(a.centre),
                          static_cast<cParameter*>(a.tint), static_cast<cParameter*>(a.offset),
                          static_cast<cParameter*>(a.amount), static_cast<cParameter*>(a.gain),
                          static_cast<cParameter*>(a.turn), static_cast<cParameter*>(a.jitter),
                          static_cast<cParameter*>(a.inner), static_cast<cParameter*>(a.levels),
                          static_cast<cParameter*>(a.tones), static_cast<cParameter*>(a.lights)})
        p->KeysStateKButton();
    // Values written to the keyed parameters from here on become their second key, at frame 10.
    a.SetKeyTime(10);
    a.count->Value(80);
    a.centre->Value(cPathPoint2D{-4, 6, 0});
    a.tint->Value(nPixel::Make(255, 200, 100, 0));
    a.offset->Value(48);
    a.amount->Value(6.0);
    a.gain->Value(1.5);
    a.turn->Value(90.0);
    a.jitter->Value(cDoubleVariation{4.0, 2.0});
    a.inner->Value(8.0);
    cHistogram h;
    h.PointSrc(1, 100);
    h.PointDst(1, 200);
    a.levels->Value(h);
    cSMHRange r;
    r.shadows = 0.2;
    r.highlights = 0.9;
    a.tones->Value(r);
    cPointGrid3D g;
    g.center = cPoint3D(4, 0, 0);
    g.bottom = cPoint3D(0, 0, 2);
    a.grid->Value(g);
    cLights::Power(a.lights->Parameter(1))->Value(9.0);
    // These parameters have no keys, so what is written here holds at frame 0 as well as at 10.
    a.flag->Value(true);
    a.mode->Value(kBlendingScreen);
    a.on->Value(false);
    a.choice->Value(1);
    a.curve->Value(cProfile(4));
    cImageSource source(cImageSource::kSpare);
    source.Offset(3);
    a.image->Value(source);
    cSequenceSource sprites;
    sprites.HandleType(cSequenceSource::kTopRight);
    a.sprites->Value(sprites);

    cFileConfig saved;
    ASSERT_TRUE(a.Save(&saved, cFileSystemPath(), cWString(L"All")));
    cAllKinds b;
    // Filter b is fresh and still has its defaults, so its agreement with a below rests on what
    // Load brought in. The path and prefix must match those given to Save.
    ASSERT_TRUE(b.Load(&saved, cFileSystemPath(), cWString(L"All")));
    cFileConfig again;
    ASSERT_TRUE(b.Save(&again, cFileSystemPath(), cWString(L"All")));
    // Comparing a second save with the first finds entries that Load dropped or altered. The count
    // keeps two empty sets from passing as equal.
    auto const entries = Entries(saved);
    EXPECT_GT(entries.size(), 60u); // every parameter wrote its entries
    EXPECT_EQ(Entries(again), entries);

    a.BeginRenderRange(0, 10);
    b.BeginRenderRange(0, 10);
    // Frames 0 and 10 lie on keys, 3 and 5 between them, so interpolation is compared too and not
    // just stored values.
    for (int frame : {0, 3, 5, 10}) {
        std::string const want = a.Seen(frame);
        EXPECT_EQ(b.Seen(frame), want) << "frame " << frame;
    }
    a.EndRenderRange(0, 10);
    b.EndRenderRange(0, 10);
    // The keyed values really move over the range, each channel on its own.
    std::string const first = a.Seen(0), last = a.Seen(10);
    EXPECT_NE(first, last);
    // Halfway between the keys a linear channel gives the mean: count (0 + 80) / 2 = 40, amount (1
    // + 6) / 2 = 3.5, the second light (1 + 9) / 2 = 5. The first light has 1 at both ends.
    EXPECT_EQ(a.count->ValueTime(5), 40);
    EXPECT_DOUBLE_EQ(a.amount->ValueTime(5), 3.5);
    EXPECT_DOUBLE_EQ(cLights::Power(a.lights->Parameter(1))->ValueTime(5), 5.0);
    EXPECT_DOUBLE_EQ(cLights::Power(a.lights->Parameter(0))->ValueTime(5), 1.0);
    EXPECT_EQ(b.grid->Value().center.x, 4.0);
    EXPECT_EQ(b.levels->ValueTime(10).PointDst(1), 200);
}

} // namespace
