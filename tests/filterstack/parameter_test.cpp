/*
 * Checks single filter parameters: how they make, find and delete keys, keep to their bounds, save
 * and load, and follow a render range. The fixture gives each test a fresh filter without a stack,
 * and MoveTo sets the time at which the next value or key press lands. The key checks therefore
 * depend on order: move, press the key button, move again, set a value. The last two tests stand
 * outside the fixture and cover the frame remapping of the time wrapper, the refusal of another
 * class's section and the buffers grabbed around a render.
 */
#include "stackfixture.h"

#include "core/mbstring.h"
#include "core/profile.h"

#include <string>

using namespace nStackTest;

namespace {

class Parameters : public ::testing::Test {
protected:
    // AutoCreateKey is global, so it is set again before each test; with 0, a value set on a
    // parameter without keys makes none.
    void SetUp() override { AutoCreateKey = 0; }
    KeyList* Keys() { return filter.Keys(); }
    // i is not checked against the channel count; size has two channels, its value at 0 and its
    // variation at 1.
    int Channel(cParameter* p, int i = 0) { return p->KeyIDs()[i]; }

    cParamFilter filter{nullptr};
};

TEST_F(Parameters, KeyStatesFollowTheKeyButtonAndValueChanges)
{
    cParameterDouble* p = filter.amount;
    MoveTo(&filter, 10);
    EXPECT_EQ(p->KeysState(), 0);
    EXPECT_EQ(p->FindKeyToLeft(), -1e9);
    EXPECT_EQ(p->FindKeyToRight(), 1e9);
    EXPECT_EQ(p->KeyCount(), 0);
    // With no key to go to, the position stays at 10 instead of jumping to the -1e9 that the
    // search returns.
    p->GoToKeyLeft();
    EXPECT_EQ(Keys()->pos, 10.0);

    // State 0: a value stays static.
    p->Value(2.0);
    EXPECT_EQ(p->KeyCount(), 0);
    // The key button makes a key, and deletes it again.
    EXPECT_EQ(p->KeysStateKButton(), 2);
    EXPECT_EQ(p->KeyCount(), 1);
    EXPECT_EQ(p->KeysStateKButton(), 0);
    EXPECT_EQ(p->KeyCount(), 0);
    // Keys the static 2.0 at time 10, the value that ValueTime(10) must still give after the
    // changes at 20.
    p->KeysStateKButton();

    // State 1 after moving away: a change keys the new time.
    MoveTo(&filter, 20);
    EXPECT_EQ(p->KeysState(), 1);
    EXPECT_TRUE(p->IsKeyToLeft());
    EXPECT_FALSE(p->IsKeyToRight());
    p->Value(4.0);
    EXPECT_EQ(p->KeysState(), 2);
    EXPECT_EQ(p->KeyCount(), 2);
    // State 2: the key here takes the new value.
    p->Value(5.0);
    EXPECT_EQ(p->KeyCount(), 2);
    EXPECT_DOUBLE_EQ(p->ValueTime(20), 5.0);
    EXPECT_DOUBLE_EQ(p->ValueTime(10), 2.0);

    // A key at the current time is neither left nor right.
    MoveTo(&filter, 10);
    EXPECT_FALSE(p->IsKeyToLeft());
    EXPECT_TRUE(p->IsKeyToRight());
    EXPECT_EQ(p->FindKeyToRight(), 20.0);
    EXPECT_DOUBLE_EQ(p->Value(), 2.0);
    p->GoToKeyRight();
    EXPECT_EQ(Keys()->pos, 20.0);
    // The button removes the key at 20, but the key at 10 is left, so the new state is 1 and not
    // 0.
    EXPECT_EQ(p->KeysStateKButton(), 1);
    EXPECT_EQ(p->KeyCount(), 1);
}

TEST_F(Parameters, DeleteKeyRemovesTheKeysOfEveryChannelHere)
{
    cParameterBoundedDoubleVariation* p = filter.size;
    MoveTo(&filter, 3);
    p->KeysStateKButton();
    MoveTo(&filter, 8);
    // There is a key at 3 but none at 8, so setting the pair adds one at 8 in both channels.
    // DeleteKey must then take both away, or value and variation would be keyed at different
    // times.
    p->Value(cDoubleVariation{2.0, 1.0});
    EXPECT_EQ(Keys()->ops.getnumkeys(Keys(), Channel(p, 1)), 2);
    p->DeleteKey();
    EXPECT_EQ(Keys()->ops.getnumkeys(Keys(), Channel(p, 0)), 1);
    EXPECT_EQ(Keys()->ops.getnumkeys(Keys(), Channel(p, 1)), 1);
    EXPECT_EQ(p->KeyTimes(Channel(p, 1)).Count(), 1);
}

TEST_F(Parameters, SavesChannelsUnderNumberedPrefixes)
{
    cFileConfig config;
    MoveTo(&filter, 4);
    filter.size->KeysStateKButton();
    ASSERT_TRUE(filter.Save(&config, cFileSystemPath(), L"F"));
    // The size is parameter 3, hence the prefix Param_3_. The digit after Key_ is the channel: 0
    // for the value, 1 for the variation.
    for (wchar_t const* key : {L"Param_3_Key_0_KP_Val", L"Param_3_Key_1_KP_Val", L"Param_3_Key_0_KE_0",
                               L"Param_3_Key_1_KE_0", L"Param_3__value", L"Param_3__variation"})
        EXPECT_TRUE(config.Exists(L"F", key)) << cMBString(key).Chars();
    EXPECT_EQ(config.Get(L"F", L"Param_3__MyName", L""), cWString(L"Size"));
    EXPECT_FALSE(config.Exists(L"F", L"Param_3_Key_2_KP_Val"));

    // A static parameter writes only its name.
    cParameterDouble still(&filter, cWString(L"Still"), 3.0, true, 1, cParameter::eDisplayDefault, cWString(),
                           cWString(), 1.0);
    cFileConfig alone;
    // The qualified call bypasses virtual dispatch and runs the base class's part alone, without
    // whatever an override writes.
    ASSERT_TRUE(still.cParameter::Save(&alone, L"S", L"P_"));
    EXPECT_TRUE(alone.Exists(L"S", L"P__MyName"));
    EXPECT_FALSE(alone.Exists(L"S", L"P_Key_0_KP_Val"));
}

TEST_F(Parameters, NumericEntriesAndDefaults)
{
    cFileConfig config;
    filter.amount->Value(0.123456789);
    ASSERT_TRUE(filter.Save(&config, cFileSystemPath(), L"F"));
    // The text keeps six digits, so 0.123456789 comes back as 0.123457 and a round trip is not
    // exact.
    EXPECT_EQ(config.Get(L"F", L"Param_0__value", L""), cWString(L"0.123457"));
    cParamFilter other(nullptr);
    ASSERT_TRUE(other.Load(&config, cFileSystemPath(), L"F"));
    EXPECT_DOUBLE_EQ(other.amount->Value(), 0.123457);

    // A section without values: a double keeps its value, the others reset.
    other.amount->Value(7.0);
    other.angle->Value(30.0);
    cFileConfig bare;
    // The class id lets the section pass the class check in Load, while no parameter finds an
    // entry of its own.
    bare.Set(L"B", L"ClassAUID", kTestClassA);
    ASSERT_TRUE(other.Load(&bare, cFileSystemPath(), L"B"));
    EXPECT_DOUBLE_EQ(other.amount->Value(), 7.0);
    EXPECT_DOUBLE_EQ(other.angle->Value(), 0.0);
    EXPECT_DOUBLE_EQ(other.size->Value().value, 0.0);
    EXPECT_DOUBLE_EQ(other.size->Value().variation, 0.0);
}

TEST_F(Parameters, BoundsClampEveryValue)
{
    cParameterBoundedDouble* p = filter.level;
    struct {
        double in, stored;
    } const cases[] = {{150, 100}, {-5, 0}, {42.5, 42.5}};
    for (auto const& c : cases) {
        p->Value(c.in);
        EXPECT_DOUBLE_EQ(p->Value(), c.stored);
        // Starts outside 0..100, so a getval that wrote nothing could not pass for a clamped
        // value.
        double channel = -1;
        Keys()->ops.getval(Keys(), Channel(p), &channel);
        EXPECT_DOUBLE_EQ(channel, c.stored);
    }
    EXPECT_FALSE(p->IsValueOK(150));
    p->Value(50);
    // A minimum above the maximum is refused whole: the lower bound stays 0 and 50 is kept.
    p->Bounds(5, 1);
    EXPECT_EQ(p->MinValue(), 0);
    EXPECT_DOUBLE_EQ(p->Value(), 50);
    // Keyed in state 2: the new bound is keyed at the current time.
    MoveTo(&filter, 6);
    p->KeysStateKButton();
    p->Bounds(0, 10);
    EXPECT_DOUBLE_EQ(p->Value(), 10);
    EXPECT_DOUBLE_EQ(p->ValueTime(6), 10);

    // The bounds hold the value part, 12 to 10, and leave the variation of 30 alone.
    filter.size->Value(cDoubleVariation{12, 30});
    EXPECT_DOUBLE_EQ(filter.size->Value().value, 10);
    EXPECT_DOUBLE_EQ(filter.size->Value().variation, 30);
}

TEST_F(Parameters, ChannelIdsAndNames)
{
    EXPECT_EQ(Channel(filter.angle), -65799);
    auto* second = new cParameterAngle(&filter, cWString(L"Spin"), 0.0, false, 0, cParameter::eDisplayDefault,
                                       cWString());
    filter.AddParameter(second);
    EXPECT_EQ(Channel(second), -66055);
    EXPECT_STREQ(Keys()->ops.getname(Keys(), Channel(filter.size, 1)), "Size Variation");
    filter.amount->Name(cWString(L"Strength"));
    EXPECT_STREQ(Keys()->ops.getname(Keys(), Channel(filter.amount)), "Strength");
}

TEST_F(Parameters, RenderRangeRestoresTheCurrentValue)
{
    cParameterDouble* p = filter.amount;
    MoveTo(&filter, 0);
    p->KeysStateKButton();
    MoveTo(&filter, 9);
    p->Value(10.0);
    MoveTo(&filter, 0);
    int told = 0;
    struct cWidget {
        int* told;
        void Update(cParameter::eUpdateGUIReason reason)
        {
            if (reason == cParameter::eValueChanged)
                ++*told;
        }
    } widget{&told};
    p->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&widget, &cWidget::Update));
    filter.BeginRenderRange(0, 9);
    filter.RenderTime(9);
    EXPECT_DOUBLE_EQ(p->Value(), 10.0);
    filter.RenderTime(4.5);
    // Frame 4.5 lies between the keys 1.0 at 0 and 10.0 at 9. The exact value depends on the
    // interpolation, so the check asks just for movement away from the first key.
    EXPECT_GT(p->Value(), 1.0);
    filter.EndRenderRange(0, 9);
    EXPECT_DOUBLE_EQ(p->Value(), 1.0);
    // Begin, two rendered frames and End add up to one value notice, so a widget does not follow
    // the range frame by frame.
    EXPECT_EQ(told, 1);
    // The functor holds the address of the local widget, and the fixture's filter outlives it.
    p->ResetUpdateGUICB();
}

TEST_F(Parameters, WidgetChangeKeysAndTellsTheFilter)
{
    struct cCounting : cParamFilter {
        using cParamFilter::cParamFilter;
        void ParameterChangedCB(cParameter*) override { ++changed; }
        int changed = 0;
    } f(nullptr);
    MoveTo(&f, 1);
    f.level->KeysStateKButton();
    MoveTo(&f, 5);
    // 120 is bounded to 100, and since the one key is at 1, the change makes a new key at 5.
    f.level->ValueGUI(120);
    EXPECT_EQ(f.level->KeysState(), 2);
    EXPECT_DOUBLE_EQ(f.level->ValueTime(5), 100);
    EXPECT_EQ(f.changed, 1);
}

TEST(TimeWrapper, MapsFramesBetweenTheFirstAndLastKey)
{
    AutoCreateKey = 0;
    cParamFilter f(nullptr);
    f.TimeWrapperOn(true);
    MoveTo(&f, 10);
    f.amount->KeysStateKButton();
    // One key: no effect.
    EXPECT_EQ(f.WrapTime(25), 25.0);
    MoveTo(&f, 20);
    f.amount->KeysStateKButton();
    EXPECT_EQ(f.WrapTime(5), 10.0);
    EXPECT_EQ(f.WrapTime(25), 20.0);
    EXPECT_NEAR(f.WrapTime(15), 15.0, 0.01);
    // The position is not clamped here: (25 - 10) / (20 - 10) = 1.5.
    EXPECT_DOUBLE_EQ(f.ProfileTime(25), 1.5);
    EXPECT_EQ(f.WrapKeyToImage(12.4), 12.0);

    f.TimeWrapperProfile().FlipY();
    EXPECT_NEAR(f.WrapTime(10), 20.0, 1e-9);
    EXPECT_NEAR(f.WrapTime(20), 10.0, 1e-9);
    // Flipped, frame f shows about 30 - f, so the key time 12.4 is found at frame 18, which shows
    // 12.
    EXPECT_EQ(f.WrapKeyToImage(12.4), 18.0);
    f.TimeWrapperOn(false);
    EXPECT_EQ(f.WrapTime(10), 10.0);

    // Keys far apart, as a damaged file may hold them: the search still ends.
    f.TimeWrapperOn(true);
    // At this size adding 1 to a double leaves it unchanged, so a search stepping frame by frame
    // would not advance. The checks ask for a result between the first and last keys, not for an
    // exact frame.
    MoveTo(&f, 1e300);
    f.amount->KeysStateKButton();
    double const frame = f.WrapKeyToImage(5e299);
    EXPECT_GE(frame, 10.0);
    EXPECT_LE(frame, 1e300);
}

TEST(FilterSave, OtherClassRefusedAndGrabsReuseStorage)
{
    cParamFilter params(nullptr);
    cAddFilter add(nullptr, 0, true);
    cFileConfig config;
    ASSERT_TRUE(add.Save(&config, cFileSystemPath(), L"A"));
    params.amount->Value(3.0);
    EXPECT_FALSE(params.Load(&config, cFileSystemPath(), L"A"));
    EXPECT_DOUBLE_EQ(params.amount->Value(), 3.0);

    // The grab is asked for before the render alone, so the image handed over after it is not
    // kept.
    add.GrabRenderBuffer(cFilter::eGrabBefore);
    RGBABlock image(4, 2, true);
    add.BufferBeforeRender(&image);
    RGBABlock const* grabbed = add.BufferBeforeRender();
    ASSERT_NE(grabbed, nullptr);
    Pixel const* storage = grabbed->pixels;
    // The image keeps its size, so the first storage is used again; filling with 7 in between
    // shows the new pixels arriving in it.
    image.Fill(7);
    add.BufferBeforeRender(&image);
    EXPECT_EQ(add.BufferBeforeRender()->pixels, storage);
    EXPECT_EQ(add.BufferBeforeRender()->pixels[5], 7u);
    add.BufferAfterRender(&image);
    EXPECT_EQ(add.BufferAfterRender(), nullptr);
}

} // namespace
