/*
 * Checks parameters with compound or special values: point grids, tonal ranges, profiles,
 * histograms, sources, and panel lines whose state is not saved. The first half drives one kind at
 * a time, in places writing keys straight into the filter's key list so that reading them back
 * goes through the parameter's own ordering and limits. The second half saves a filter, loads it
 * into a fresh instance and compares the text that Seen gives for the same frames. Seen renders a
 * frame before it reads, since the values are those of the time last rendered.
 */
#include "stackfixture.h"

#include "core/mbstring.h"
#include "core/profile.h"
#include "filterstack/parameterpanel.h"
#include "filterstack/parameterpointgrid.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterhistogram.h"
#include "filterstack/parametersmhrange.h"
#include "filterstack/parametersource.h"

#include <cstdio>
#include <string>

using namespace nStackTest;

namespace {

// The unnamed namespace keeps this class apart from others of the same name in the test program.
class cHolder : public cFilter {
public:
    cHolder() : cFilter(nullptr, cWString(L"Holder"), cWString(L"Holder"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kTestClassA; }
    cAuid BinAUID() const override { return kTestBin; }
};

struct cCalls {
    int gui = 0;
    int changed = 0;
    void Gui(cParameter::eUpdateGUIReason) { ++gui; }
    void Changed() { ++changed; }
};

// The functors keep the address of calls, so it must live as long as p may report to it.
void Count(cParameter* p, cCalls& calls)
{
    p->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&calls, &cCalls::Gui));
    p->SetValueChangedCB(cFunctor0(&calls, &cCalls::Changed));
}

// Gives the points different coordinates, so a swapped channel or entry shows up. Point 2 of
// Grid(3), the right one, is (3 + 2, 3 + 20, 1) = (5, 23, 1).
cPointGrid3D Grid(double base)
{
    cPointGrid3D g;
    for (int i = 0; i < cPointGrid3D::kPoints; ++i)
        g.Point(i) = cPoint3D(base + i, base + 10 * i, 0.5 * i);
    return g;
}

class Values : public ::testing::Test {
protected:
    void SetUp() override { AutoCreateKey = 0; }
    cHolder filter;
    cFileConfig config;
    cWString const S{L"Sec"};
};

TEST_F(Values, PointGridKeysEachPointInItsOwnChannel)
{
    auto* first = new cParameterPointGrid3(&filter, cWString(L"Node"), Grid(0), false, cParameter::eDisplayDefault,
                                           cWString());
    auto* second = new cParameterPointGrid3(&filter, cWString(L"Node 2"), Grid(0), false,
                                            cParameter::eDisplayDefault, cWString());
    filter.AddParameter(first);
    filter.AddParameter(second);
    for (int i = 0; i < 5; ++i) {
        // Channels are numbered in order of creation, five to a grid: 1 to 5 for the first, 6 to
        // 10 for the second.
        EXPECT_EQ(first->KeyIDs()[i], 1 + i);
        EXPECT_EQ(second->KeyIDs()[i], 6 + i);
    }

    // Only the centre is keyed at two times: the handles keep their own channels.
    KeyList* l = filter.Keys();
    MoveTo(&filter, 0);
    // Writes the centre's channel directly, since the parameter's own key button would key the
    // four handles too. The value is set first, and addkey then makes a key of it at the current
    // time.
    l->ops.setval(l, 1, 0.0, 0.0, 0.0);
    l->ops.addkey(l, 1);
    MoveTo(&filter, 10);
    l->ops.setval(l, 1, 10.0, 20.0, 0.0);
    l->ops.addkey(l, 1);
    // Time 5 is halfway between (0, 0) and (10, 20), which gives (5, 10).
    cPointGrid3D const mid = first->ValueTime(5);
    EXPECT_NEAR(mid.center.x, 5.0, 1e-9);
    EXPECT_NEAR(mid.center.y, 10.0, 1e-9);
    // Starts at 1 to leave out the centre; points without keys must come from the static value.
    for (int i = 1; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(mid.Point(i).x, Grid(0).Point(i).x);
        EXPECT_DOUBLE_EQ(mid.Point(i).y, Grid(0).Point(i).y);
    }
    first->RenderTime(10, 10);
    EXPECT_DOUBLE_EQ(first->Value().center.y, 20.0);
    // Top is point 3 and has no key, so it stays at 10 * 3 = 30 while the centre moves.
    EXPECT_DOUBLE_EQ(first->Value().top.y, 30.0);

    // The key button keys all five points.
    MoveTo(&filter, 4);
    first->KeysChanged();
    // Adds a key at 4 to all five points: the centre then has three, at 0, 4 and 10, and each
    // handle has its first.
    first->KeysStateKButton();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(l->ops.getnumkeys(l, 1 + i), i == 0 ? 3 : 1);
}

TEST_F(Values, PointGridLoadsAMissingPointAsOrigin)
{
    auto* grid = new cParameterPointGrid3(&filter, cWString(L"Node"), Grid(3), true, cParameter::eDisplayDefault,
                                          cWString());
    filter.AddParameter(grid);
    ASSERT_TRUE(grid->Save(&config, S, cWString(L"G")));
    EXPECT_EQ(config.Get(S, cWString(L"G_value_right"), cWString()), cWString(L"5 23 1"));
    config.Set(S, cWString(L"G_value_top"), cWString());
    // Replaces the points so that leftovers are visible: a top that was not reset would read (103,
    // 130).
    grid->Value(Grid(100));
    ASSERT_TRUE(grid->Load(&config, S, cWString(L"G")));
    cPointGrid3D const v = grid->Value();
    EXPECT_DOUBLE_EQ(v.top.x, 0.0);
    EXPECT_DOUBLE_EQ(v.top.y, 0.0);
    EXPECT_DOUBLE_EQ(v.bottom.x, 7.0);
    EXPECT_DOUBLE_EQ(v.center.y, 3.0);
}

TEST_F(Values, RangeReadFromKeysStaysOrdered)
{
    struct cCase {
        double k[4];
        double want[4];
    };
    cCase const cases[] = {
        {{0.3, 0.2, 0.9, 1.4}, {0.3, 0.3, 0.9, 1.0}},
        {{-0.2, 0.5, 0.5, 1.0}, {0.0, 0.5, 0.5, 1.0}},
        {{0.8, 0.1, 0.2, 0.1}, {0.5, 0.5, 0.5, 0.5}},
    };
    for (cCase const& c : cases) {
        cSMHRange r; // (0, 0.5, 0.5, 1)
        // The results fit values applied in order against the range as it stands, starting from
        // (0, 0.5, 0.5, 1). In the last case shadows 0.8 stops at the middle's 0.5, and then 0.1,
        // 0.2 and 0.1 are raised to the 0.5 below them.
        cParameterSMHRange::Order(r, c.k);
        EXPECT_DOUBLE_EQ(r.shadows, c.want[0]);
        EXPECT_DOUBLE_EQ(r.midtonesMin, c.want[1]);
        EXPECT_DOUBLE_EQ(r.midtonesMax, c.want[2]);
        EXPECT_DOUBLE_EQ(r.highlights, c.want[3]);
    }

    // Through the channels of a parameter.
    auto* range = new cParameterSMHRange(&filter, cWString(L"Tones"), cSMHRange(), false,
                                         cParameter::eDisplayDefault, cWString());
    filter.AddParameter(range);
    KeyList* l = filter.Keys();
    int const ids[4] = {range->KeyIDs()[0], range->KeyIDs()[1], range->KeyIDs()[2], range->KeyIDs()[3]};
    double const k[4] = {0.3, 0.2, 0.9, 1.4};
    for (int i = 0; i < 4; ++i) {
        // Goes past the parameter's setters, so the channels are given 0.2 after 0.3, and 1.4
        // above the top of the range; the order is restored on reading.
        l->ops.setval(l, ids[i], k[i]);
        l->ops.addkey(l, ids[i]);
    }
    cSMHRange const v = range->ValueTime(0);
    EXPECT_DOUBLE_EQ(v.midtonesMin, 0.3);
    EXPECT_DOUBLE_EQ(v.highlights, 1.0);

    // Saved entries load back unchanged, even out of order.
    config.Set(S, cWString(L"R_shadows"), 0.7);
    config.Set(S, cWString(L"R_midtones_min"), 0.2);
    auto* loose = new cParameterSMHRange(&filter, cWString(L"Loose"), cSMHRange(), true,
                                         cParameter::eDisplayDefault, cWString());
    filter.AddParameter(loose);
    ASSERT_TRUE(loose->Load(&config, S, cWString(L"R")));
    EXPECT_DOUBLE_EQ(loose->Value().shadows, 0.7);
    EXPECT_DOUBLE_EQ(loose->Value().midtonesMin, 0.2);
    // An absent entry loads as 0, not as the default 1 of the highlights.
    EXPECT_DOUBLE_EQ(loose->Value().highlights, 0.0);
}

TEST_F(Values, ProfileIsNeverKeyedAndAlwaysTellsItsOwner)
{
    cProfile curve(3);
    auto* p = new cParameterProfile(&filter, cWString(L"Curve"), cProfile(0), false, 7, cParameter::eDisplayDefault,
                                    cWString());
    filter.AddParameter(p);
    // The static flag is false, yet the parameter gets no channel of its own: its id stays 0.
    EXPECT_EQ(p->KeyIDs()[0], 0);
    cCalls calls;
    Count(p, calls);
    MoveTo(&filter, 3);
    // The press has to come to nothing; a key here would make the curve depend on time.
    p->KeysStateKButton();
    p->Value(curve);
    EXPECT_EQ(p->KeyCount(), 0);
    EXPECT_GE(calls.gui, 1);
    EXPECT_GE(calls.changed, 1);
    EXPECT_EQ(p->ValueTime(50).ToString(), curve.ToString());

    ASSERT_TRUE(p->Save(&config, S, cWString(L"C_")));
    // Puts another curve in place, so that the comparison after Load cannot pass on the old one.
    p->Value(cProfile(0));
    ASSERT_TRUE(p->Load(&config, S, cWString(L"C_")));
    EXPECT_EQ(p->Value().ToString(), curve.ToString());
}

TEST_F(Values, HistogramLoadsItsModeWithItsDefaultPoints)
{
    auto* keyed = new cParameterHistogram(&filter, cWString(L"Levels"), cHistogram(), false,
                                          cParameter::eDisplayDefault, cWString());
    auto* fixed = new cParameterHistogram(&filter, cWString(L"Fixed"), cHistogram(), true,
                                          cParameter::eDisplayDefault, cWString());
    filter.AddParameter(keyed);
    filter.AddParameter(fixed);
    // point1 is where the second point lies when the mode's points are spread evenly over 0..255:
    // 255 / 1 = 255 for two points, 255 / 2 rounded to 128 for three, 255 / 3 = 85 for four.
    struct cCase {
        wchar_t const* mode;
        int want;
        int point1;
    };
    // A mode outside 2 to 4 (or none) takes 3 points; each mode lays its own defaults.
    cCase const cases[] = {{L"2", 2, 255}, {L"4", 4, 85}, {L"5", 3, 128}, {L"-1", 3, 128}, {L"", 3, 128}};
    for (cCase const& c : cases) {
        config.Set(S, cWString(L"Hmode"), cWString(c.mode));
        for (cParameterHistogram* h : {keyed, fixed}) {
            cHistogram moved;
            // Moves point 1 off its default, so a load that left the points alone would still read
            // 40.
            moved.PointSrc(1, 40);
            h->Value(moved);
            ASSERT_TRUE(h->Load(&config, S, cWString(L"H")));
            EXPECT_EQ(int(h->Value().Mode()), c.want) << "mode " << cMBString(c.mode).Chars();
            EXPECT_EQ(h->Value().PointSrc(1), c.point1) << "mode " << cMBString(c.mode).Chars();
            EXPECT_EQ(h->Value().PointDst(1), c.point1);
        }
    }

    // Keyed points are read through the setters: a key past its neighbour is held below it.
    config.Set(S, cWString(L"Hmode"), 3);
    ASSERT_TRUE(keyed->Load(&config, S, cWString(L"H")));
    KeyList* l = filter.Keys();
    l->ops.setval(l, keyed->KeyIDs()[1], 300);
    l->ops.addkey(l, keyed->KeyIDs()[1]);
    // The 300 was written past the setters; read back it is held to 254, one below 255.
    EXPECT_EQ(keyed->ValueTime(0).PointSrc(1), 254);

    // The block is lent only while a widget listens.
    keyed->Recompute(nullptr);
    RGBABlock image(2, 2, true);
    keyed->Recompute(&image);
    EXPECT_EQ(keyed->Block(), nullptr);
    struct cWidget {
        cParameterHistogram* h;
        RGBABlock const* seen = nullptr;
        // Block has to be read inside the callback. It is null again once Recompute returns, so a
        // widget must take what it needs here.
        void Update(cParameter::eUpdateGUIReason) { seen = h->Block(); }
    } widget{keyed};
    keyed->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&widget, &cWidget::Update));
    keyed->Recompute(&image);
    EXPECT_EQ(widget.seen, &image);
    EXPECT_EQ(keyed->Block(), nullptr);
    EXPECT_TRUE(keyed->LogDisplay());
}

TEST_F(Values, PanelLinesKeepNothingAcrossRendersAndLoads)
{
    auto* preview = new cParameterPreviewPanel(&filter, cParameter::eDisplayDefault);
    auto* line = new cParameterSeparator(&filter, cParameter::eDisplayDefault);
    filter.AddParameter(preview);
    filter.AddParameter(line);
    EXPECT_FALSE(preview->Value());
    cCalls calls;
    Count(preview, calls);
    preview->Value(true);
    EXPECT_EQ(calls.changed, 1);
    filter.BeginRenderRange(0, 3);
    // A change made inside a render range stays after the range ends, whereas a keyed double goes
    // back to its value at the current time.
    preview->Value(false);
    filter.EndRenderRange(0, 3);
    EXPECT_FALSE(preview->Value());

    ASSERT_TRUE(filter.Save(&config, cFileSystemPath(), S));
    // Saved as false and set to true before the load, so true afterwards means that the load did
    // not touch it.
    preview->Value(true);
    ASSERT_TRUE(filter.Load(&config, cFileSystemPath(), S));
    EXPECT_TRUE(preview->Value());
    EXPECT_EQ(line->KeyCount(), 0);
}

} // namespace

namespace {

// One parameter of each kind of this set, keyed where the kind is keyed.
class cKinds : public cFilter {
public:
    // amount goes into the group and not into the filter's own list, so saving it also covers a
    // nested prefix. The order of the AddParameter calls decides the numbers in the entry names.
    cKinds() : cFilter(nullptr, cWString(L"Kinds"), cWString(L"Kinds"), true)
    {
        group = new cParameterGroupBool(this, cWString(L"On"), true, cParameter::eDisplayDefault, cWString());
        amount = new cParameterDouble(this, cWString(L"Amount"), 1.0, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(), 0.1);
        group->AddParameter(amount);
        tones = new cParameterSMHRange(this, cWString(L"Tones"), cSMHRange(), false, cParameter::eDisplayDefault,
                                       cWString());
        curve = new cParameterProfile(this, cWString(L"Curve"), cProfile(0), true, 0, cParameter::eDisplayDefault,
                                      cWString());
        image = new cParameterImageSource(this, cWString(L"Image"), cImageSource(), false, 0,
                                          cParameter::eDisplayDefault, cWString());
        sprites = new cParameterSequenceSource(this, cWString(L"Sprites"), cSequenceSource(),
                                               cParameter::eDisplayDefault, cWString());
        AddParameter(group);
        AddParameter(tones);
        AddParameter(curve);
        AddParameter(image);
        AddParameter(sprites);
        AddParameter(new cParameterPreviewPanel(this, cParameter::eDisplayDefault));
        AddParameter(new cParameterSeparator(this, cParameter::eDisplayDefault));
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kTestClassA; }
    cAuid BinAUID() const override { return kTestBin; }

    // What a render at a frame sees, as one line of numbers.
    std::string Seen(int frame)
    {
        RenderTime(frame);
        char line[512];
        cSMHRange const r = tones->Value();
        // %g prints six significant digits, so the comparison ignores differences smaller than
        // that.
        std::snprintf(line, sizeof line, "%g %g %g %g %g %g %d %g %d %d", amount->Value(), r.shadows,
                      r.midtonesMin, r.midtonesMax, r.highlights,
                      image->Value().Time(), image->Value().Offset(), curve->Value().Evaluate(0.25),
                      sprites->Value().HandleType(), group->Value());
        return line;
    }

    // Shortcuts for the tests; the objects are handed over through AddParameter and not deleted by
    // this class.
    cParameterGroupBool* group;
    cParameterDouble* amount;
    cParameterSMHRange* tones;
    cParameterProfile* curve;
    cParameterImageSource* image;
    cParameterSequenceSource* sprites;
};

// A keyed grid numbers its channels as points; a filter holding one keys no
// other parameter into those ids, so it stands in a filter of its own.
class cGridKinds : public cFilter {
public:
    cGridKinds() : cFilter(nullptr, cWString(L"Grids"), cWString(L"Grids"), true)
    {
        grid = new cParameterPointGrid3(this, cWString(L"Grid"), cPointGrid3D(), false, cParameter::eDisplayDefault,
                                        cWString());
        AddParameter(grid);
        AddParameter(new cParameterSeparator(this, cParameter::eDisplayDefault));
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kTestClassB; }
    cAuid BinAUID() const override { return kTestBin; }
    std::string Seen(int frame)
    {
        RenderTime(frame);
        char line[128];
        cPointGrid3D const g = grid->Value();
        // One coordinate from each of the three points that the test moves, which is enough to
        // tell their channels apart.
        std::snprintf(line, sizeof line, "%g %g %g", g.center.x, g.left.y, g.bottom.z);
        return line;
    }
    cParameterPointGrid3* grid;
};

// Saves a, loads it into a fresh b, and compares what both render over 0 .. 10.
template <class F>
void ExpectSameRange(F& a)
{
    // F needs a default constructor and a Seen method. A failed ASSERT returns from this function
    // alone, and the calling test goes on.
    cFileConfig config;
    ASSERT_TRUE(a.Save(&config, cFileSystemPath(), cWString(L"Kinds")));
    // Starts from the built defaults, so a value of a that differs from them can match only if it
    // came through the config.
    F b;
    ASSERT_TRUE(b.Load(&config, cFileSystemPath(), cWString(L"Kinds")));
    a.BeginRenderRange(0, 10);
    b.BeginRenderRange(0, 10);
    // Frames 0 and 10 sit on the keys; 5 lies between them, so it also depends on how the loaded
    // keys interpolate.
    for (int frame = 0; frame <= 10; frame += 5) {
        std::string const want = a.Seen(frame);
        EXPECT_EQ(b.Seen(frame), want) << "frame " << frame;
    }
    a.EndRenderRange(0, 10);
    b.EndRenderRange(0, 10);
    // The keyed values really move over the range.
    EXPECT_NE(a.Seen(0), a.Seen(10));
}

TEST(KindsRoundTrip, SavedFilterRendersItsKeyedRangeAgain)
{
    AutoCreateKey = 0;
    cKinds a;
    cPointGrid3D g;
    cSMHRange r;
    a.SetKeyTime(0);
    a.amount->KeysStateKButton();
    a.tones->KeysStateKButton();
    a.SetKeyTime(10);
    // amount and tones have a key at 0, so values set at 10 add a second one: amount runs from 1
    // to 6, and the shadows from 0 to 0.2.
    a.amount->Value(6.0);
    r.shadows = 0.2;
    r.midtonesMin = 0.4;
    r.midtonesMax = 0.6;
    r.highlights = 0.9;
    a.tones->Value(r);
    // The values from here to the group's are not keyed. They are set away from what the
    // constructor gave, so that an entry lost in saving shows up in Seen.
    cImageSource source(cImageSource::kSpare);
    source.Offset(3);
    a.image->Value(source);
    cSequenceSource sprites;
    sprites.HandleType(cSequenceSource::kTopRight);
    a.sprites->Value(sprites);
    a.curve->Value(cProfile(4));
    a.group->Value(false);
    ExpectSameRange(a);

    cGridKinds grids;
    grids.SetKeyTime(0);
    // Keys the five points at 0, so the value set at 10 adds second keys and the points move over
    // the range.
    grids.grid->KeysStateKButton();
    grids.SetKeyTime(10);
    g.center = cPoint3D(4, 0, 0);
    g.left = cPoint3D(0, 8, 0);
    g.bottom = cPoint3D(0, 0, 2);
    grids.grid->Value(g);
    ExpectSameRange(grids);
}

} // namespace
