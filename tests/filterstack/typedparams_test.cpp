/*
 * Checks how a filter's typed parameters hold a value, mirror it in key channels and carry it
 * through config entries. The keyed tests share one path: MoveTo sets the filter's time, Value or
 * ValueGUI writes there, KeysStateKButton adds or removes the key at that time, and ValueTime
 * reads another time without moving. Once a channel has a key, a plain write at a new time adds
 * another, so the order of these calls matters. AutoCreateKey is shared by the whole program, so
 * the fixture sets it to 0 before and after each test.
 */
#include "colour/gradient/gradienthooks.h"
#include "core/mbstring.h"
#include "filterstack/parameterconvolve.h"
#include "filterstack/parameterwstring.h"
#include "kindsfixture.h"

#include <string>
#include <vector>

using namespace nStackTest;

namespace {

class TypedParameters : public ::testing::Test {
protected:
    void SetUp() override { AutoCreateKey = 0; }
    void TearDown() override { AutoCreateKey = 0; }
    KeyList* Keys() { return filter.Keys(); }
    // A kind may own several channels, as the colour channel range does; i chooses among them.
    int Channel(cParameter* p, int i = 0) { return p->KeyIDs()[i]; }
    int NumKeys(cParameter* p, int i = 0) { return Keys()->ops.getnumkeys(Keys(), Channel(p, i)); }
    // An absent entry and an empty one both read as an empty string here, so tests that care about
    // absence ask Exists.
    std::string Entry(cFileConfig const& config, wchar_t const* key)
    {
        return cMBString(config.Get(L"F", key, L"")).Chars();
    }

    cKindsFilter filter{nullptr};
};

// Counts the value listener's calls.
struct cCounter {
    // The functor keeps this object's address, so the counter must stay in place while a parameter
    // can still call it.
    int calls = 0;
    void Hit() { ++calls; }
    cFunctor0 Functor() { return cFunctor0(this, &cCounter::Hit); }
};

// The ids are expected as exact numbers, so adding or moving parameters in the filter can change
// them; heading, pitch and bank go down by one each. A point uses one channel for its coordinates,
// while a range has one for each bound, the third being "Tolerance Out".
TEST_F(TypedParameters, FilterNumbersEachKindOnItsOwnCounter)
{
    EXPECT_EQ(Channel(filter.centre), -65813);
    EXPECT_EQ(Channel(filter.spot), -66069);
    EXPECT_EQ(Channel(filter.heading), -65797);
    EXPECT_EQ(Channel(filter.pitch), -65798);
    EXPECT_EQ(Channel(filter.bank), -65799);
    EXPECT_EQ(Channel(filter.tint), -65800);
    EXPECT_EQ(Channel(filter.fill), -66056);
    EXPECT_EQ(filter.centre->KeyIDs().Count(), 1);
    EXPECT_STREQ(Keys()->ops.getname(Keys(), Channel(filter.range, 2)), "Tolerance Out");
    EXPECT_STREQ(Keys()->ops.getname(Keys(), Channel(filter.spot)), "Spot");
    // Static kinds own no channel.
    for (cParameter* p : {static_cast<cParameter*>(filter.action), static_cast<cParameter*>(filter.mode),
                          static_cast<cParameter*>(filter.typeface), static_cast<cParameter*>(filter.ramp),
                          static_cast<cParameter*>(filter.stroke), static_cast<cParameter*>(filter.start),
                          static_cast<cParameter*>(filter.picker)}) {
        // The id list of a static kind still has an entry to read, and its 0 stands for no
        // channel.
        EXPECT_TRUE(p->IsStatic());
        EXPECT_EQ(p->KeyIDs()[0], 0);
    }
}

TEST_F(TypedParameters, BoolHoldsTheEarlierKeyUntilTheNext)
{
    cParameterBool* p = filter.flag;
    // Keys true at 0 and false at 10. Nothing is blended, so 9.99 still reads true and the change
    // comes exactly at 10.
    MoveTo(&filter, 0);
    p->Value(true);
    p->KeysStateKButton();
    MoveTo(&filter, 10);
    p->Value(false);
    for (double t : {0.0, 5.0, 9.99})
        EXPECT_TRUE(p->ValueTime(t)) << t;
    for (double t : {10.0, 30.0})
        EXPECT_FALSE(p->ValueTime(t)) << t;

    cFileConfig config;
    // The entry name itself begins with an underscore, so prefix P_ gives P__value. The saved 0 is
    // the value at the current time, 10.
    ASSERT_TRUE(p->Save(&config, L"F", L"P_"));
    EXPECT_EQ(Entry(config, L"P__value"), "0");
    struct {
        wchar_t const* text;
        bool value;
    } const words[] = {{L"1", true}, {L"On", true}, {L"YES", true}, {L"off", false}, {L"No", false}, {L"0", false}};
    // Starts as false and has no filter. The first three words must turn it on and "off" must turn
    // it back.
    cParameterBool loose(nullptr, cWString(L"Loose"), false, true, 0, cParameter::eDisplayDefault, cWString());
    for (auto const& w : words) {
        config.Set(L"F", L"P__value", w.text);
        ASSERT_TRUE(loose.Load(&config, L"F", L"P_"));
        EXPECT_EQ(loose.Value(), w.value) << cMBString(w.text).Chars();
    }
}

TEST_F(TypedParameters, EnumerationsAndActions)
{
    // The older "enum" entry wins over "_value"; values outside the list are kept.
    cFileConfig config;
    // 2 is kBlendingErase and 1 is kBlendingBehind, so the result tells which entry was read.
    // Emptying the older entry is enough to let the newer one through.
    config.Set(L"F", L"Param_2_enum", 2);
    config.Set(L"F", L"Param_2__value", 1);
    ASSERT_TRUE(filter.mode->Load(&config, L"F", L"Param_2_"));
    EXPECT_EQ(filter.mode->Value(), kBlendingErase);
    config.Set(L"F", L"Param_2_enum", L"");
    ASSERT_TRUE(filter.mode->Load(&config, L"F", L"Param_2_"));
    EXPECT_EQ(filter.mode->Value(), kBlendingBehind);
    filter.mode->Value(eBlendingModesRGBA(42));
    EXPECT_EQ(filter.mode->ValueGUI(), 42);
    cFileConfig saved;
    ASSERT_TRUE(filter.mode->Save(&saved, L"F", L"Param_2_"));
    EXPECT_EQ(Entry(saved, L"Param_2__value"), "42");
    EXPECT_EQ(filter.mode->Names().Count(), 14);

    // An action never comes back pressed from a file; its listener hears the reset.
    cCounter heard;
    filter.action->SetValueChangedCB(heard.Functor());
    filter.action->ValueGUI(2);
    EXPECT_EQ(heard.calls, 1);
    // Saved while the action still holds 2, yet the value is left out. Loading sets it to 0 and
    // counts as a change, the second call; a new list of values brings the third.
    ASSERT_TRUE(filter.Save(&saved, cFileSystemPath(), L"F"));
    EXPECT_FALSE(saved.Exists(L"F", L"Param_1__value"));
    ASSERT_TRUE(filter.action->Load(&saved, L"F", L"Param_1_"));
    EXPECT_EQ(filter.action->Value(), 0);
    EXPECT_EQ(heard.calls, 2);
    cArray<int> relabel;
    relabel.Append(7);
    filter.action->ValuesNames(relabel, cArray<cWString>());
    EXPECT_EQ(filter.action->Values().Count(), 1);
    EXPECT_EQ(heard.calls, 3);
}

TEST_F(TypedParameters, IntegersTruncateTowardZeroBetweenKeys)
{
    cParameterInteger* p = filter.count;
    struct {
        int first, last;
    } const cases[] = {{0, 10}, {10, 0}};
    for (auto const& c : cases) {
        // Without this the key left at 0 by the first pass would make the K button remove a key
        // instead of adding one.
        Keys()->ops.clearparams(Keys(), Channel(p));
        MoveTo(&filter, 0);
        p->Value(c.first);
        p->KeysStateKButton();
        MoveTo(&filter, 10);
        p->Value(c.last);
        // What is cut is the change since the earlier key, not the value. Rising gives 0 + 5;
        // falling changes by -5.5, cut to -5, so 10 - 5 = 5, where cutting the plain 4.5 would
        // give 4.
        EXPECT_EQ(p->ValueTime(5.5), 5) << c.first << " to " << c.last;
        // Within the range Value gives the value at the rendered time; ending the range brings
        // back the one set before.
        filter.BeginRenderRange(0, 10);
        filter.RenderTime(5.5);
        EXPECT_EQ(p->Value(), 5);
        filter.EndRenderRange(0, 10);
        EXPECT_EQ(p->Value(), c.last);
    }

    cParameterBoundedInteger* b = filter.steps;
    // The constructor keeps a value outside its bounds: 40 with 0 .. 10.
    cParameterBoundedInteger raw(nullptr, cWString(L"Raw"), 40, 0, 10, true, 0, cParameter::eDisplayDefault,
                                 cWString(), cWString());
    EXPECT_EQ(raw.Value(), 40);
    b->Value(7);
    // Bounds in the wrong order are refused, so the minimum stays 0 and the value 7.
    b->Bounds(5, 3);
    EXPECT_EQ(b->MinValue(), 0);
    EXPECT_EQ(b->Value(), 7);
    b->Bounds(0, 20);
    b->Value(12);
    // Narrowing the bounds pulls 12 down to 10 and writes it to the channel as well, so value and
    // channel agree.
    b->Bounds(0, 10);
    EXPECT_EQ(b->Value(), 10);
    int channel = -1;
    Keys()->ops.getval(Keys(), Channel(b), &channel);
    EXPECT_EQ(channel, 10);
    EXPECT_FALSE(b->IsValueOK(11));
}

// The widget's view of a parameter: the value it was last told to show.
struct cShown {
    cParameterInteger* parameter = nullptr;
    std::vector<int> values;
    void Update(cParameter::eUpdateGUIReason reason)
    {
        // Notices with another reason say nothing about the value, so they are not recorded.
        if (reason == cParameter::eValueChanged)
            values.push_back(parameter->Value());
    }
};

// After K deletes the key a typed value made, the field is told the value the
// filter uses there, and a second K keys that value.
TEST_F(TypedParameters, DeletingAKeyShowsTheValueInUse)
{
    cParameterInteger* p = filter.count;
    Keys()->ops.clearparams(Keys(), Channel(p));
    MoveTo(&filter, 0);
    p->Value(1);
    p->KeysStateKButton();
    MoveTo(&filter, 10);
    p->ValueGUI(12); // typed into the field: a key of 12 here
    ASSERT_EQ(p->KeysState(), cParameter::kKeyHere);
    ASSERT_EQ(NumKeys(p), 2);
    cShown shown{p, {}};
    p->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&shown, &cShown::Update));
    // The keys are 1 at time 0 and 12 at time 10. Removing the second leaves the first to rule at
    // 10 as well, so the value in use drops to 1 and the field must hear of it.
    p->KeysStateKButton();
    EXPECT_EQ(p->KeysState(), cParameter::kKeysElsewhere);
    EXPECT_EQ(NumKeys(p), 1);
    EXPECT_EQ(p->ValueTime(10), 1);
    EXPECT_EQ(p->Value(), 1);
    ASSERT_FALSE(shown.values.empty());
    EXPECT_EQ(shown.values.back(), 1);
    // Keys the 1 now in use, not the 12 typed earlier.
    p->KeysStateKButton();
    EXPECT_EQ(p->KeysState(), cParameter::kKeyHere);
    EXPECT_EQ(p->ValueTime(10), 1);
    // The callback points at the local shown, so it is removed before shown goes away.
    p->ResetUpdateGUICB();
}

TEST_F(TypedParameters, PointsKeepTheirModeAndTheirDepth)
{
    MoveTo(&filter, 4);
    // The third member is the interpolation mode, not a depth. It is kept as the key's mode, and
    // the channel's third coordinate becomes 0; starting xyz at -1 shows that it was really
    // written.
    filter.centre->Value(cPathPoint2D{3, 4, 2});
    filter.centre->KeysStateKButton();
    double xyz[3] = {-1, -1, -1};
    Keys()->ops.getval(Keys(), Channel(filter.centre), xyz);
    EXPECT_EQ(xyz[2], 0.0);
    EXPECT_EQ(Keys()->ops.getmode(Keys(), Channel(filter.centre)), 2);
    filter.centre->KeysChanged();
    EXPECT_EQ(filter.centre->Value().interpolation, 2);

    filter.spot->Value(cPathPoint3D{1, 2, 3, 0});
    filter.spot->KeysStateKButton();
    MoveTo(&filter, 9);
    filter.spot->Value(cPathPoint3D{5, 5, 5, 0});
    cPathPoint3D const back = filter.spot->ValueTime(4);
    EXPECT_DOUBLE_EQ(back.x, 1);
    EXPECT_DOUBLE_EQ(back.y, 2);
    EXPECT_DOUBLE_EQ(back.z, 3);

    cFileConfig config;
    ASSERT_TRUE(filter.Save(&config, cFileSystemPath(), L"F"));
    EXPECT_EQ(Entry(config, L"Param_5__value"), "3 4");
    EXPECT_EQ(Entry(config, L"Param_5__value_interpolation"), "2");
    EXPECT_EQ(Entry(config, L"Param_6__value"), "5 5 5");
    // Missing entries: the origin and mode 0.
    cFileConfig bare;
    // Unlike a colour, which stays when its entry is missing, a point is reset.
    ASSERT_TRUE(filter.centre->Load(&bare, L"F", L"Param_5_"));
    EXPECT_EQ(filter.centre->Value().x, 0.0);
    EXPECT_EQ(filter.centre->Value().interpolation, 0);
}

TEST_F(TypedParameters, RotationsAreNeverWrapped)
{
    // Two turns and 5 degrees: value, channel and file keep all 725, so a rotation can run through
    // more than one turn.
    filter.heading->Value(cRotationAlign{725.0, true});
    double channel = 0;
    Keys()->ops.getval(Keys(), Channel(filter.heading), &channel);
    EXPECT_EQ(channel, 725.0);
    EXPECT_EQ(filter.heading->Value().angle, 725.0);
    cFileConfig config;
    ASSERT_TRUE(filter.heading->Save(&config, L"F", L"H_"));
    EXPECT_EQ(Entry(config, L"H__angle"), "725");
    EXPECT_EQ(Entry(config, L"H__align"), "1");
    // A section without "_align" keeps the alignment.
    cFileConfig partial;
    partial.Set(L"F", L"B__angle", 30.0);
    filter.bank->Value(cRotationAlign{0.0, true});
    ASSERT_TRUE(filter.bank->Load(&partial, L"F", L"B_"));
    EXPECT_EQ(filter.bank->Value().angle, 30.0);
    EXPECT_TRUE(filter.bank->Value().align);
    // Keys carry the angle only.
    MoveTo(&filter, 0);
    filter.pitch->KeysStateKButton();
    MoveTo(&filter, 10);
    // The alignment set at time 10 also shows at time 0, where the angle still comes from its key.
    filter.pitch->Value(cRotationAlign{90.0, true});
    EXPECT_TRUE(filter.pitch->ValueTime(0).align);
    EXPECT_EQ(filter.pitch->ValueTime(0).angle, 0.0);
}

TEST_F(TypedParameters, LockedCoordinatesAndRotationsKeepTheirValue)
{
    filter.spot->Value(cPathPoint3D{1, 2, 3, 0});
    filter.spot->Locked(0, true);
    filter.spot->Locked(2, true);
    filter.spot->Locked(3, true); // out of range: ignored
    EXPECT_TRUE(filter.spot->Locked(0));
    EXPECT_FALSE(filter.spot->Locked(1));
    EXPECT_FALSE(filter.spot->Locked(3));
    // Program and interface writes both respect the locks: x and z stay 1 and 3, while y goes from
    // 2 to 9 to 7. The mode is not covered by them and becomes 1. The channel receives the merged
    // point, not the one passed in.
    filter.spot->Value(cPathPoint3D{9, 9, 9, 1});
    filter.spot->ValueGUI(cPathPoint3D{8, 7, 8, 1});
    cPathPoint3D const s = filter.spot->Value();
    EXPECT_EQ(s.x, 1.0);
    EXPECT_EQ(s.y, 7.0);
    EXPECT_EQ(s.z, 3.0);
    EXPECT_EQ(s.interpolation, 1);
    double xyz[3] = {};
    Keys()->ops.getval(Keys(), Channel(filter.spot), xyz);
    EXPECT_EQ(xyz[0], 1.0);
    EXPECT_EQ(xyz[1], 7.0);

    filter.centre->Locked(1, true);
    filter.centre->ValueGUI(cPathPoint2D{5, 6, 0});
    EXPECT_EQ(filter.centre->Value().x, 5.0);
    EXPECT_EQ(filter.centre->Value().y, 2.0);
    // Locks are not saved.
    cFileConfig config;
    // Saved while locked and loaded while unlocked, so a lock kept in the file would show.
    ASSERT_TRUE(filter.centre->Save(&config, L"F", L"C_"));
    filter.centre->Locked(1, false);
    ASSERT_TRUE(filter.centre->Load(&config, L"F", L"C_"));
    EXPECT_FALSE(filter.centre->Locked(1));

    // A locked rotation ignores interface writes but still keys.
    MoveTo(&filter, 0);
    filter.heading->Value(cRotationAlign{40.0, false});
    filter.heading->KeysStateKButton();
    MoveTo(&filter, 3);
    filter.heading->Locked(true);
    // The new angle is refused, but a key at time 3 is still made with the old 40, hence two keys.
    filter.heading->ValueGUI(cRotationAlign{90.0, true});
    EXPECT_EQ(filter.heading->Value().angle, 40.0);
    EXPECT_FALSE(filter.heading->Value().align);
    EXPECT_EQ(NumKeys(filter.heading), 2);
    filter.heading->Locked(false);
    filter.heading->ValueGUI(cRotationAlign{90.0, true});
    EXPECT_EQ(filter.heading->Value().angle, 90.0);
}

TEST_F(TypedParameters, ColoursInterpolateByteByByte)
{
    using nPixel::Make;
    EXPECT_FALSE(filter.tint->IsValueOK(Make(0, 1, 2, 3)));
    // For this kind a colour that is not opaque is no valid value, and writing one sets its alpha
    // to 255.
    filter.tint->Value(Make(0, 1, 2, 3));
    EXPECT_EQ(filter.tint->Value(), Make(255, 1, 2, 3));

    cParameterColorAlpha* p = filter.fill;
    MoveTo(&filter, 0);
    p->Value(Make(255, 255, 0, 0));
    p->KeysStateKButton();
    MoveTo(&filter, 10);
    p->Value(Make(0, 0, 0, 255));
    // Rising or falling, each changing byte is at 127.5 halfway and is cut to 127. Here the value
    // itself is cut, whereas integers cut the change since the earlier key.
    EXPECT_EQ(p->ValueTime(5), Make(127, 127, 0, 127));

    // An opaque colour keyed over the same span never reads translucent.
    MoveTo(&filter, 0);
    filter.tint->KeysStateKButton();
    MoveTo(&filter, 10);
    filter.tint->Value(Make(255, 0, 0, 255));
    EXPECT_EQ(nPixel::Alpha(filter.tint->ValueTime(5)), 255u);

    cFileConfig config;
    p->Value(Make(40, 10, 20, 30));
    ASSERT_TRUE(p->Save(&config, L"F", L"C_"));
    // The file lists red, green, blue, alpha, while Make takes alpha first.
    EXPECT_EQ(Entry(config, L"C__value"), "10 20 30 40");
    // Without the entry the colour stays.
    cFileConfig bare;
    ASSERT_TRUE(p->Load(&bare, L"F", L"C_"));
    EXPECT_EQ(p->Value(), Make(40, 10, 20, 30));
}

TEST_F(TypedParameters, ChannelRangeReadsOnlyWholeRanges)
{
    cParameterColorChannelRange* p = filter.range;
    // Notices that come while the first three channels are written read nothing.
    struct cSpy {
        cParameterColorChannelRange* p = nullptr;
        cColorChannelRange seen[8];
        int n = 0;
        void Hit()
        {
            // Notices beyond the eighth are not stored, which keeps the writes inside the array.
            if (n < 8)
                seen[n++] = p->Value();
        }
    } spy;
    spy.p = p;
    // The new bounds start well above the old softnessIn of 0.1. As the channels are written one
    // by one, a new lower bound can pass an old upper one still in place, and a range read at that
    // moment would mix the two.
    cColorChannelRange wide;
    wide.softnessIn = 0.5;
    wide.toleranceIn = 0.6;
    wide.toleranceOut = 0.7;
    wide.softnessOut = 0.8;
    wide.active = true;
    MoveTo(&filter, 0);
    p->KeysStateKButton();
    p->SetValueChangedCB(cFunctor0(&spy, &cSpy::Hit));
    MoveTo(&filter, 10);
    p->Value(wide);
    ASSERT_GT(spy.n, 0);
    for (int i = 0; i < spy.n; ++i)
        EXPECT_TRUE(spy.seen[i].softnessIn == 0.1 || spy.seen[i].softnessIn == 0.5) << i;
    p->ResetUpdateGUICB();
    // The empty functor detaches spy, which the moves below could otherwise call.
    p->SetValueChangedCB(cFunctor0());

    // Keys that rise past the old bounds read back as keyed.
    cColorChannelRange const at10 = p->ValueTime(10);
    EXPECT_DOUBLE_EQ(at10.softnessIn, 0.5);
    EXPECT_DOUBLE_EQ(at10.toleranceIn, 0.6);
    // Leaving time 10 and returning makes the range come from its keys, not from the value last
    // written.
    MoveTo(&filter, 0);
    MoveTo(&filter, 10);
    EXPECT_DOUBLE_EQ(p->Value().softnessIn, 0.5);
    EXPECT_DOUBLE_EQ(p->Value().softnessOut, 0.8);

    cFileConfig bare;
    // With no entries the range does not keep its value: the bounds read 0 and it is inactive.
    ASSERT_TRUE(p->Load(&bare, L"F", L"R_"));
    EXPECT_EQ(p->Value().softnessOut, 0.0);
    EXPECT_FALSE(p->Value().active);
}

TEST_F(TypedParameters, FontAndStrokeEntries)
{
    cFontInfo font;
    font.name = cWString(L"Mono Bold");
    font.id = 17;
    font.charset = 2;
    font.style = 5;
    filter.typeface->Value(font);
    cFileConfig config;
    ASSERT_TRUE(filter.Save(&config, cFileSystemPath(), L"F"));
    // Saved files carry the style under exactly this entry name, so it has to stay as spelt.
    EXPECT_EQ(Entry(config, L"Param_14__stylet"), "5");
    cKindsFilter other(nullptr);
    ASSERT_TRUE(other.Load(&config, cFileSystemPath(), L"F"));
    // The kind is static, so any time gives the loaded font. Step does not follow the load and
    // keeps its own font.
    cFontInfo const back = other.typeface->ValueTime(99);
    EXPECT_EQ(back.name, font.name);
    EXPECT_EQ(back.id, 17);
    EXPECT_EQ(back.charset, 2);
    EXPECT_EQ(back.style, 5);
    EXPECT_EQ(other.typeface->Step().name, cWString(L"Arial Black"));

    filter.stroke->PreserveTime(false);
    ASSERT_TRUE(filter.stroke->Save(&config, L"F", L"S_"));
    EXPECT_EQ(Entry(config, L"S__preservetime"), "0");
    cFileConfig bare;
    // A missing entry reads as true, although false was set just before.
    ASSERT_TRUE(filter.stroke->Load(&bare, L"F", L"S_"));
    EXPECT_TRUE(filter.stroke->PreserveTime());
}

TEST_F(TypedParameters, TextsAndMatricesSaveAsTheyAre)
{
    auto* text = new cParameterWString(&filter, cWString(L"Caption"), cWString(L"Hello world"),
                                       cKindsFilter::kDefault, cWString());
    // Size 3 means 3 * 3 = 9 weights, so index 4 is the middle one.
    cConvolveMatrix kernel(3);
    kernel.Values()[0] = -0.25;
    kernel.Values()[4] = 1.5;
    auto* matrix = new cParameterConvolveMatrix(&filter, cWString(L"Kernel"), kernel, cKindsFilter::kDefault,
                                                cWString());
    filter.AddParameter(text);
    filter.AddParameter(matrix);
    EXPECT_EQ(text->Type(), 40);
    EXPECT_EQ(matrix->Type(), 46);
    EXPECT_TRUE(text->IsStatic());
    cFileConfig config;
    ASSERT_TRUE(text->Save(&config, L"F", L"T_"));
    ASSERT_TRUE(matrix->Save(&config, L"F", L"M_"));
    EXPECT_EQ(Entry(config, L"M__size"), "3");
    // Both are overwritten first, so the values checked below can only come from the config.
    text->Value(cWString());
    matrix->Value(cConvolveMatrix(1));
    ASSERT_TRUE(text->Load(&config, L"F", L"T_"));
    ASSERT_TRUE(matrix->Load(&config, L"F", L"M_"));
    EXPECT_EQ(text->Value(), cWString(L"Hello world"));
    ASSERT_EQ(matrix->Value().Size(), 3);
    EXPECT_EQ(matrix->Value().Values()[0], -0.25);
    EXPECT_EQ(matrix->Value().Values()[4], 1.5);

    // A size its weights do not fill is not taken.
    struct cCase {
        wchar_t const* size;
        wchar_t const* values;
    };
    // Size n needs n * n weights: 500 asks for 250000 and gets 4; 2 asks for 4 and gets 3. The
    // square of 2147483647 does not fit an int, so the size cannot simply be multiplied and
    // compared. Load still returns true each time, and the 3 by 3 matrix stays.
    cCase const damaged[] = {{L"500", L"1 2 3 4"}, {L"2", L"1 2 3"}, {L"-1", L""}, {L"2147483647", L"1"}, {L"", L"1"}};
    for (cCase const& c : damaged) {
        cFileConfig bad;
        bad.Set(L"F", L"M__size", c.size);
        bad.Set(L"F", L"M__values", c.values);
        ASSERT_TRUE(matrix->Load(&bad, L"F", L"M_"));
        EXPECT_EQ(matrix->Value().Size(), 3) << c.size;
    }
    cFileConfig two;
    two.Set(L"F", L"M__size", 2);
    // Extra blanks at the ends and between weights must not count as weights.
    two.Set(L"F", L"M__values", L" 1 2  3 4 ");
    ASSERT_TRUE(matrix->Load(&two, L"F", L"M_"));
    ASSERT_EQ(matrix->Value().Size(), 2);
    EXPECT_EQ(matrix->Value().Values()[3], 4.0);
}

TEST_F(TypedParameters, GradientsFollowThePens)
{
    // Static, so the lambda can read it without a capture, and it outlives the hooks.
    static Pixel bPen = nPixel::Make(255, 255, 255, 255);
    cGradientHooks hooks;
    hooks.getBPen = [] { return bPen; };
    SetGradientHooks(hooks);

    // A second filter adds its own ramp to the shared list of gradient parameters, so that its
    // removal can be checked.
    auto* other = new cKindsFilter(nullptr);
    int const before = GradientParameters().Count();
    cCounter heard;
    filter.ramp->SetValueChangedCB(heard.Functor());
    bPen = nPixel::Make(255, 0, 128, 0);
    // The ramp's last colour point takes the new pen colour, and its listener is told once.
    GradientAllParametersABColorChange();
    cGradient const& g = *filter.ramp->ValuePtr();
    EXPECT_EQ(g.ColorPoints()[g.ColorPoints().Count() - 1].Color, bPen);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(filter.ramp->ValueTime(3).ColorPoints()[g.ColorPoints().Count() - 1].Color, bPen);

    delete other;
    EXPECT_EQ(GradientParameters().Count(), before - 1);
    EXPECT_EQ(GradientParameters().Position(filter.ramp), 0);
    // Runs over the list after the deletion, where an entry left for the deleted ramp would be
    // used.
    GradientAllParametersABColorChange();
    // The hooks are shared too, so an empty set replaces the test's own for whatever runs next.
    SetGradientHooks(cGradientHooks());
}

TEST_F(TypedParameters, TimeCodesKeyOnlyThroughTheirState)
{
    cFileConfig config;
    // A static time code saves its value and name without key entries, and reads 25 at any time.
    ASSERT_TRUE(filter.start->Save(&config, L"F", L"T_"));
    EXPECT_EQ(Entry(config, L"T__value"), "25");
    EXPECT_TRUE(config.Exists(L"F", L"T__MyName"));
    EXPECT_FALSE(config.Exists(L"F", L"T_Key_0_KP_Val"));
    MoveTo(&filter, 3);
    EXPECT_EQ(filter.start->ValueTime(100), 25);

    // No keys: a value is written without a key, whatever AutoCreateKey says.
    AutoCreateKey = 1;
    filter.offset->Value(12);
    EXPECT_EQ(NumKeys(filter.offset), 0);
    // The write must leave the shared setting as it found it.
    EXPECT_EQ(AutoCreateKey, 1);
    // A first key made by hand at time 3 lets later writes make keys: 20 at time 8 adds the
    // second, and 21 at the same time replaces it.
    filter.offset->KeysStateKButton();
    MoveTo(&filter, 8);
    filter.offset->Value(20);
    EXPECT_EQ(NumKeys(filter.offset), 2);
    filter.offset->Value(21);
    EXPECT_EQ(NumKeys(filter.offset), 2);
    EXPECT_EQ(filter.offset->ValueTime(8), 21);
}

// Every kind saved with keys, loaded into a fresh filter and rendered over a
// range gives back the values of the original.
TEST_F(TypedParameters, SaveLoadRenderRoundTrip)
{
    using nPixel::Make;
    MoveTo(&filter, 0);
    // With a key at 0 on each of these, the writes at time 8 become second keys and there is a
    // change to interpolate.
    for (cParameter* p : {static_cast<cParameter*>(filter.flag), static_cast<cParameter*>(filter.count),
                          static_cast<cParameter*>(filter.steps), static_cast<cParameter*>(filter.centre),
                          static_cast<cParameter*>(filter.spot), static_cast<cParameter*>(filter.heading),
                          static_cast<cParameter*>(filter.pitch), static_cast<cParameter*>(filter.bank),
                          static_cast<cParameter*>(filter.tint), static_cast<cParameter*>(filter.fill),
                          static_cast<cParameter*>(filter.range), static_cast<cParameter*>(filter.offset)})
        p->KeysStateKButton();
    MoveTo(&filter, 8);
    filter.flag->Value(true);
    filter.count->Value(80);
    filter.steps->Value(9);
    filter.centre->Value(cPathPoint2D{-4, 6, 0});
    filter.spot->Value(cPathPoint3D{7, 8, 9, 0});
    filter.heading->Value(cRotationAlign{400, false});
    filter.pitch->Value(cRotationAlign{-30, false});
    filter.bank->Value(cRotationAlign{15, true});
    filter.tint->Value(Make(255, 200, 100, 0));
    filter.fill->Value(Make(0, 0, 0, 0));
    cColorChannelRange band = filter.range->Value();
    band.ToleranceOut(0.9);
    filter.range->Value(band);
    filter.offset->Value(48);
    // A static kind, so this one value holds over the whole range.
    filter.mode->Value(kBlendingScreen);

    cFileConfig config;
    ASSERT_TRUE(filter.Save(&config, cFileSystemPath(), L"F"));
    cKindsFilter copy(nullptr);
    ASSERT_TRUE(copy.Load(&config, cFileSystemPath(), L"F"));
    filter.BeginRenderRange(0, 8);
    copy.BeginRenderRange(0, 8);
    // Both ends, the middle and a time between whole frames.
    for (double t : {0.0, 2.5, 4.0, 8.0}) {
        filter.RenderTime(t);
        copy.RenderTime(t);
        EXPECT_EQ(copy.flag->Value(), filter.flag->Value()) << t;
        EXPECT_EQ(copy.count->Value(), filter.count->Value()) << t;
        EXPECT_EQ(copy.steps->Value(), filter.steps->Value()) << t;
        // Coordinates, angles and bounds get a small tolerance for digits lost when numbers become
        // text; whole numbers, colours and flags must match exactly.
        EXPECT_NEAR(copy.centre->Value().x, filter.centre->Value().x, 1e-4) << t;
        EXPECT_NEAR(copy.spot->Value().z, filter.spot->Value().z, 1e-4) << t;
        EXPECT_NEAR(copy.heading->Value().angle, filter.heading->Value().angle, 1e-4) << t;
        EXPECT_NEAR(copy.pitch->Value().angle, filter.pitch->Value().angle, 1e-4) << t;
        EXPECT_EQ(copy.bank->Value().align, filter.bank->Value().align) << t;
        EXPECT_EQ(copy.tint->Value(), filter.tint->Value()) << t;
        EXPECT_EQ(copy.fill->Value(), filter.fill->Value()) << t;
        EXPECT_NEAR(copy.range->Value().toleranceOut, filter.range->Value().toleranceOut, 1e-4) << t;
        EXPECT_EQ(copy.offset->Value(), filter.offset->Value()) << t;
        EXPECT_EQ(copy.mode->Value(), kBlendingScreen);
    }
    // Read before the range ends, so these are the values rendered last, at time 8.
    EXPECT_EQ(copy.count->Value(), 80);
    EXPECT_EQ(copy.centre->Value().x, -4);
    filter.EndRenderRange(0, 8);
    copy.EndRenderRange(0, 8);
}

} // namespace
