/*
 * Checks parameters that hold other parameters: plain, bool and enum groups, and arrays whose
 * elements are built by type number. A bare filter supplies the channels and the time, and the
 * test groups log their destruction in gEvents, so that deletions can be ordered against widget
 * updates. Values, keys and saved entries pass from the outer parameter to its children, and the
 * tests compare what the parent reports with what the children hold. Parameters are made with new
 * and handed over through AddParameter; the tests delete none of them directly.
 */
#include "stackfixture.h"

#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"

#include <vector>

using namespace nStackTest;

namespace {

// A bare filter numbering its channels, to hold the parameters under test.
class cHolder : public cFilter {
public:
    cHolder() : cFilter(nullptr, cWString(L"Holder"), cWString(L"Holder"), true) {}
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kTestClassA; }
    cAuid BinAUID() const override { return kTestBin; }
    void ParameterChangedCB(cParameter*) override { ++changed; }
    int changed = 0;
};

// The result can be keyed, so it takes a channel in f's key list, with v as its value until a key
// is made. The caller must hand it to a group or to the filter.
cParameterDouble* NewDouble(cFilter* f, wchar_t const* name, double v)
{
    return new cParameterDouble(f, cWString(name), v, false, 0, cParameter::eDisplayDefault, cWString(), cWString(),
                                1.0);
}

// Records the order of deletions against the update-GUI calls.
std::vector<char const*> gEvents;

class cTrackedGroup : public cParameterGroup {
public:
    cTrackedGroup(cFilter* f, wchar_t const* name)
        : cParameterGroup(f, cWString(name), eDisplayDefault, cWString())
    {
    }
    // The one place that logs a deletion, so an entry means that the object is really gone and not
    // just out of its array's list.
    ~cTrackedGroup() override { gEvents.push_back("deleted"); }
};

// Type 0: a group holding one keyed double; type 1: a group holding two. Other types build nothing.
class cTestArray : public cParameterGroupArray {
public:
    cTestArray(cFilter* f, eDisplay display = eDisplayDefault)
        : cParameterGroupArray(f, cWString(L"Lights"), display, cWString())
    {
    }
    // The position in this list is the type number that NewParameter takes: 0 is Spot, 1 is Pair.
    cArray<cWString> ParameterList() override
    {
        cArray<cWString> names;
        names.Append(cWString(L"Spot"));
        names.Append(cWString(L"Pair"));
        return names;
    }
    void NewParameter(int type) override
    {
        // Returning without adding anything is how a saved type such as 5 gets skipped on load:
        // the array's count does not grow.
        if (type < 0 || type > 1)
            return;
        auto* g = new cTrackedGroup(mFilter, type == 0 ? L"Spot" : L"Pair");
        g->AddParameter(NewDouble(mFilter, L"Power", 1.0));
        if (type == 1)
            g->AddParameter(NewDouble(mFilter, L"Spread", 2.0));
        // The children go in first, so the group is complete when the array takes it. The type is
        // passed along because the array reports and saves it for the element.
        AddParameter(g, type);
    }
    // Copies the current values by position, not the keys. The loop runs over the target's
    // children, so both groups must be of the same type, and the casts rely on NewParameter
    // putting nothing but doubles into a group.
    void CopyParameter(cParameter* to, cParameter const* from, int) override
    {
        auto* d = static_cast<cParameterGroup*>(to);
        auto const* s = static_cast<cParameterGroup const*>(from);
        for (int i = 0; i < d->ParameterCount(); ++i)
            static_cast<cParameterDouble*>(d->Parameter(i))
                ->Value(static_cast<cParameterDouble*>(s->Parameter(i))->Value());
    }
};

// Reads child 0, the Power double that both element types have.
double Power(cParameter* element)
{
    return static_cast<cParameterDouble*>(static_cast<cParameterGroup*>(element)->Parameter(0))->Value();
}

class Groups : public ::testing::Test {
protected:
    void SetUp() override
    {
        AutoCreateKey = 0;
        // gEvents is global, and groups destroyed at the end of an earlier test have added their
        // own entries.
        gEvents.clear();
    }
    cHolder filter;
    cFileConfig config;
    cWString const S{L"Sec"};
};

TEST_F(Groups, ChildrenSaveUnderNumberedPrefixes)
{
    auto* outer = new cParameterGroup(&filter, cWString(L"Glow"), cParameter::eDisplayDefault, cWString());
    auto* inner = new cParameterGroupBool(&filter, cWString(L"Edge"), true, cParameter::eDisplayDefault, cWString());
    inner->AddParameter(NewDouble(&filter, L"A", 1.0));
    // Static: its value is its "_value" entry alone, with no channel to override it.
    inner->AddParameter(new cParameterDouble(&filter, cWString(L"B"), 7.5, true, 0, cParameter::eDisplayDefault,
                                             cWString(), cWString(), 1.0));
    outer->AddParameter(inner);
    auto* empty = new cParameterGroupEnum(&filter, cWString(L"Mode"), 0, cParameter::eDisplayDefault, cWString());
    outer->AddParameter(empty);
    filter.AddParameter(outer);

    // Prefixes grow by one index per level: Glow_ for the outer group, Glow_0_ for its first
    // child, Glow_0_1_ for that child's second. With the entry name _value this gives
    // Glow_0_1__value, hence the two underscores.
    ASSERT_TRUE(outer->Save(&config, S, cWString(L"Glow_")));
    EXPECT_DOUBLE_EQ(config.Get(S, cWString(L"Glow_0_1__value"), 0.0), 7.5);
    EXPECT_TRUE(config.Get(S, cWString(L"Glow_0_on"), false));
    EXPECT_EQ(config.Get(S, cWString(L"Glow_0__MyName"), cWString()), cWString(L"Edge"));
    EXPECT_EQ(config.Get(S, cWString(L"Glow__MyName"), cWString()), cWString(L"Glow"));
    // An enum group with no children: its choice, its disclosure and its name.
    EXPECT_TRUE(config.Exists(S, cWString(L"Glow_1_enum")));
    EXPECT_TRUE(config.Exists(S, cWString(L"Glow_1_disclosed")));
    EXPECT_FALSE(config.Exists(S, cWString(L"Glow_1_0__MyName")));
    // Groups have no channels of their own.
    EXPECT_FALSE(config.Exists(S, cWString(L"Glow_Key_0_KP_Val")));

    // Loading back: values return; a missing "disclosed" closes the block.
    cFileConfig loaded;
    loaded = config;
    // This entry and the next now differ from what the group holds, 7.5 and true, so the checks
    // after Load cannot pass on old values.
    loaded.Set(S, cWString(L"Glow_0_1__value"), 3.0);
    loaded.Set(S, cWString(L"Glow_0_on"), false);
    loaded.Set(S, cWString(L"Glow_0_disclosed"), cWString());
    EXPECT_TRUE(inner->Disclosed());
    ASSERT_TRUE(outer->Load(&loaded, S, cWString(L"Glow_")));
    EXPECT_DOUBLE_EQ(static_cast<cParameterDouble*>(inner->Parameter(1))->Value(), 3.0);
    EXPECT_FALSE(inner->Value());
    EXPECT_FALSE(inner->Disclosed());
}

TEST_F(Groups, EnumGroupKeysEveryAlternativeAndFindsTheirKeys)
{
    auto* choice = new cParameterGroupEnum(&filter, cWString(L"Shape"), 1, cParameter::eDisplayDefault, cWString());
    auto* a = NewDouble(&filter, L"Radius", 1.0);
    auto* sub = new cParameterGroup(&filter, cWString(L"Box"), cParameter::eDisplayDefault, cWString());
    auto* b = NewDouble(&filter, L"Width", 2.0);
    sub->AddParameter(b);
    choice->AddParameter(a);
    choice->AddParameter(sub);
    filter.AddParameter(choice);

    EXPECT_EQ(choice->CurrentParameter(), sub);
    EXPECT_EQ(choice->FindKeyToLeft(), -1e9);
    EXPECT_EQ(choice->FindKeyToRight(), 1e9);

    MoveTo(&filter, 5);
    // The press reaches both alternatives, not just the chosen Box: Radius directly and Width
    // through the nested group. The parent's count is their sum, 1 + 1 = 2.
    EXPECT_EQ(choice->KeysStateKButton(), 2);
    EXPECT_EQ(a->KeyCount(), 1);
    EXPECT_EQ(b->KeyCount(), 1);
    EXPECT_EQ(choice->KeyCount(), 2);
    MoveTo(&filter, 9);
    // Width has a key at 5 and none at 9, so this value adds one, while Radius keeps its single
    // key.
    b->Value(4.0);
    EXPECT_EQ(b->KeyCount(), 2);
    EXPECT_EQ(choice->FindKeyToLeft(), 5.0);
    EXPECT_TRUE(choice->IsKeyToLeft());
    MoveTo(&filter, 0);
    // From 0 the keys at 5 and 9 both lie to the right; the nearer one is returned.
    EXPECT_EQ(choice->FindKeyToRight(), 5.0);
    // The key button again at a key removes the keys of every alternative there.
    MoveTo(&filter, 5);
    choice->KeysChanged();
    // Both keys at 5 go. Width still has its key at 9, so the state is 1 and not 0.
    EXPECT_EQ(choice->KeysStateKButton(), 1);
    EXPECT_EQ(a->KeyCount(), 0);
    EXPECT_EQ(b->KeyCount(), 1);

    // A stored choice that names no child gives no child.
    choice->Value(7);
    EXPECT_EQ(choice->CurrentParameter(), nullptr);
    choice->Value(-1);
    EXPECT_EQ(choice->CurrentParameter(), nullptr);
}

TEST_F(Groups, LoadingAnEnumGroupTellsItsOwnerOnceAfterTheChildren)
{
    auto* choice = new cParameterGroupEnum(&filter, cWString(L"Shape"), 0, cParameter::eDisplayDefault, cWString());
    auto* a = NewDouble(&filter, L"Radius", 1.0);
    choice->AddParameter(a);
    filter.AddParameter(choice);
    // The stored choice equals the built one, so the single call expected below does not depend on
    // the choice changing.
    config.Set(S, cWString(L"P_enum"), 0);
    config.Set(S, cWString(L"P_0__value"), 6.0);
    // Notes what Radius holds at the moment of the call. A call made before the children load
    // would record the built 1.0 instead of 6.0.
    struct cSeen {
        std::vector<double> values;
        cParameterDouble* a;
        void Changed() { values.push_back(a->Value()); }
    } seen{{}, a};
    choice->SetValueChangedCB(cFunctor0(&seen, &cSeen::Changed));
    ASSERT_TRUE(choice->Load(&config, S, cWString(L"P_")));
    ASSERT_EQ(seen.values.size(), 1u);
    EXPECT_DOUBLE_EQ(seen.values[0], 6.0);
}

TEST_F(Groups, ArrayDeletionsMoveTheCurrentElement)
{
    auto* array = new cTestArray(&filter);
    filter.AddParameter(array);
    // Deleting from an empty array does nothing.
    array->DeleteCurrentParameter();
    EXPECT_EQ(array->Value(), -1);
    EXPECT_EQ(array->CurrentType(), -1);

    array->NewParameter(0);
    array->NewParameter(1);
    array->NewParameter(0);
    // The pointer identifies the element while its index moves from 1 to 0. It stays usable until
    // the last deletion below destroys that element.
    cParameter* second = array->Parameter(1);
    // A new element becomes current, so after three additions the index is 2.
    EXPECT_EQ(array->Value(), 2);

    // Element 2 of three: element 1 becomes current.
    array->DeleteCurrentParameter();
    EXPECT_EQ(array->ParameterCount(), 2);
    EXPECT_EQ(array->Value(), 1);
    EXPECT_EQ(array->CurrentParameter(), second);
    // Element 0 of two: the former element 1 moves to 0 and stays current.
    array->Value(0);
    array->DeleteCurrentParameter();
    EXPECT_EQ(array->Value(), 0);
    EXPECT_EQ(array->CurrentParameter(), second);
    // The types have to shift with the elements: the Spot at 0 is gone, and the Pair's type 1
    // moves down with it.
    EXPECT_EQ(array->CurrentType(), 1);
    // The only element: nothing current.
    array->DeleteCurrentParameter();
    EXPECT_EQ(array->Value(), -1);
    EXPECT_EQ(array->CurrentParameter(), nullptr);
    EXPECT_EQ(array->CurrentType(), -1);
    // Three deletions have destroyed three elements while the filter is still alive, so none of
    // them waits for the filter's own end.
    EXPECT_EQ(gEvents.size(), 3u);
}

TEST_F(Groups, ArrayLoadRebuildsItsElementsFromTheTypeEntriesPresent)
{
    auto* array = new cTestArray(&filter);
    filter.AddParameter(array);
    // Pair goes in before Spot, so types and indexes differ (type 1 at 0, type 0 at 1) and mixing
    // them up would show.
    array->NewParameter(1);
    array->NewParameter(0);
    static_cast<cParameterDouble*>(static_cast<cParameterGroup*>(array->Parameter(0))->Parameter(1))->Value(9.0);
    array->Parameter(1)->Name(cWString(L"Key light"));
    array->Value(0);
    ASSERT_TRUE(array->Save(&config, S, cWString(L"A_")));
    EXPECT_EQ(config.Get(S, cWString(L"A__parametercount"), 0), 2);
    EXPECT_EQ(config.Get(S, cWString(L"A__name_1"), cWString()), cWString(L"Key light"));

    // A damaged count claims a million elements; an unknown type is skipped;
    // an empty name keeps the built one.
    cFileConfig damaged;
    damaged = config;
    damaged.Set(S, cWString(L"A__parametercount"), 1000000);
    // Type 5 sits after the two real entries. NewParameter builds nothing for it, so the count
    // stays 2 whatever the _parametercount entry says.
    damaged.Set(S, cWString(L"A__type_2"), 5);
    damaged.Set(S, cWString(L"A__name_0"), cWString());
    damaged.Set(S, cWString(L"A__MyName"), cWString(L"Renamed"));
    damaged.Set(S, cWString(L"A_array"), 40);

    // The update must arrive while InUpdate is still true, and its "gui" entry in gEvents fixes
    // its place against the deletions.
    struct cGui {
        int calls;
        cTestArray* array;
        void Update(cParameter::eUpdateGUIReason)
        {
            ++calls;
            EXPECT_TRUE(array->InUpdate());
            gEvents.push_back("gui");
        }
    } gui{0, array};
    array->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&gui, &cGui::Update));
    // Cleared after the setup, so that entry 0 belongs to the load.
    gEvents.clear();
    ASSERT_TRUE(array->Load(&damaged, S, cWString(L"A_")));
    EXPECT_FALSE(array->InUpdate());
    ASSERT_EQ(array->ParameterCount(), 2);
    EXPECT_EQ(array->Type(0), 1);
    EXPECT_EQ(array->Type(1), 0);
    EXPECT_DOUBLE_EQ(
        static_cast<cParameterDouble*>(static_cast<cParameterGroup*>(array->Parameter(0))->Parameter(1))->Value(),
        9.0);
    EXPECT_EQ(array->Parameter(0)->Name(), cWString(L"Pair"));
    EXPECT_EQ(array->Parameter(1)->Name(), cWString(L"Key light"));
    // An index outside the list falls to the last element.
    EXPECT_EQ(array->Value(), 1);
    EXPECT_EQ(array->Name(), cWString(L"Renamed"));
    // The widget is told once, before the two former elements go.
    ASSERT_GE(gEvents.size(), 3u);
    // With the update first, pointers that a widget keeps to the former elements are still valid
    // during the call.
    EXPECT_STREQ(gEvents[0], "gui");
    EXPECT_STREQ(gEvents[1], "deleted");
    EXPECT_STREQ(gEvents[2], "deleted");
    EXPECT_EQ(gui.calls, 1);

    // The flat display keeps the array's own name.
    auto* flat = new cTestArray(&filter, cParameter::eDisplayGroupArrayFlat);
    filter.AddParameter(flat);
    ASSERT_TRUE(flat->Load(&damaged, S, cWString(L"A_")));
    EXPECT_EQ(flat->Name(), cWString(L"Lights"));
    EXPECT_EQ(flat->ParameterCount(), 2);
}

TEST_F(Groups, EmptyArrayRoundTripsAndKeysReachTheElements)
{
    auto* array = new cTestArray(&filter);
    filter.AddParameter(array);
    ASSERT_TRUE(array->Save(&config, S, cWString(L"E_")));
    EXPECT_EQ(config.Get(S, cWString(L"E_array"), 0), -1);
    // The fallback is 5, so reading 0 proves that the entry was written.
    EXPECT_EQ(config.Get(S, cWString(L"E__parametercount"), 5), 0);
    // Gives the load an element to remove; an array that was already empty could not show that
    // loading clears the old contents.
    array->NewParameter(0);
    ASSERT_TRUE(array->Load(&config, S, cWString(L"E_")));
    EXPECT_EQ(array->ParameterCount(), 0);
    EXPECT_EQ(array->Value(), -1);

    // Keys made through the array land in the element's channels and are saved with it.
    array->NewParameter(0);
    MoveTo(&filter, 2);
    array->KeysStateKButton();
    EXPECT_EQ(array->KeyCount(), 1);
    MoveTo(&filter, 12);
    // Set straight on the child at 12, where there is no key, so a second key is made that the
    // array's count must include.
    static_cast<cParameterDouble*>(static_cast<cParameterGroup*>(array->Parameter(0))->Parameter(0))->Value(5.0);
    EXPECT_EQ(array->KeyCount(), 2);
    EXPECT_EQ(array->FindKeyToLeft(), 2.0);
    cFileConfig keyed;
    ASSERT_TRUE(array->Save(&keyed, S, cWString(L"K_")));
    // The elements go together with their keys, so the two keys found after the load come from the
    // config.
    array->DeleteAllParameters();
    EXPECT_EQ(array->KeyCount(), 0);
    ASSERT_TRUE(array->Load(&keyed, S, cWString(L"K_")));
    ASSERT_EQ(array->ParameterCount(), 1);
    EXPECT_EQ(array->KeyCount(), 2);
    // The load built new elements, so the child is looked up again; a pointer from before
    // DeleteAllParameters would dangle.
    auto* power = static_cast<cParameterDouble*>(static_cast<cParameterGroup*>(array->Parameter(0))->Parameter(0));
    EXPECT_DOUBLE_EQ(power->ValueTime(2), 1.0);
    EXPECT_DOUBLE_EQ(power->ValueTime(12), 5.0);
    // The position is still 12, so the current value is the later key's 5.0.
    EXPECT_DOUBLE_EQ(Power(array->Parameter(0)), 5.0);
}

} // namespace
