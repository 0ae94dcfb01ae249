// The multiplane camera's parameters and plane array: defaults and bounds,
// plane numbering through deletions and resets, copies with their keys,
// saving and loading, and the registration of the two camera filters.
#include "mpcfixture.h"
#include "stackfixture.h"

#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "filterstack/bin.h"
#include "filterstack/filters/keyframer/keyframer.h"
#include "filterstack/filters/multiplane/multiplanecamera.h"
#include "filterstack/parameteraction.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametergrouparray.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/stack.h"
#include "tests/requester/headlessscreen.h"

#include <cctype>
#include <cmath>
#include <string>

using namespace nFilterStack;

namespace {

// Reaches into a filter's plane array by index. The casts to a parameter's type are dynamic, so a
// child of another type comes back as null.
class MultiPlaneCamera : public cMPCProject {
protected:
    void SetUp() override { Project(80, 60); }
    static cParameterGroup* Plane(cFSFMultiPlaneCamera& f, int i)
    {
        return static_cast<cParameterGroup*>(f.planes->Parameter(i));
    }
    static cParameterPoint3* PositionOf(cFSFMultiPlaneCamera& f, int i)
    {
        return dynamic_cast<cParameterPoint3*>(Plane(f, i)->Parameter(cFSFMultiPlaneCamera::kPlanePosition));
    }
    static cParameterBoundedDouble* ScaleOf(cFSFMultiPlaneCamera& f, int i)
    {
        return dynamic_cast<cParameterBoundedDouble*>(Plane(f, i)->Parameter(cFSFMultiPlaneCamera::kPlaneScale));
    }
    // The plane names of the numbers given, as the array lists them.
    static cWString Numbered(std::initializer_list<int> numbers)
    {
        // Builds the expected text from the localized plane word, so the comparison holds in any
        // language. {1, 2} gives the word with 1, a comma, then the word with 2.
        cWString all;
        for (int n : numbers) {
            if (all.Length())
                all += L",";
            all += FilterText(44612) + cWString((" " + std::to_string(n)).c_str(), cWString::eDefault);
        }
        return all;
    }
    // Joins with the same bare comma as Numbered, so one comparison checks count, order and names
    // together.
    static cWString Names(cFSFMultiPlaneCamera& f)
    {
        cWString all;
        for (int i = 0; i < f.planes->ParameterCount(); ++i) {
            if (i)
                all += L",";
            all += f.planes->Parameter(i)->Name();
        }
        return all;
    }
};

TEST_F(MultiPlaneCamera, DefaultsAndBoundsOfTheCamera)
{
    // The default angle makes the project's height fill the view at z = 0 from an eye 1000 away: 2
    // * atan(height / 2000) in degrees. For 2000 lines that is 2 * atan(1) = 90; for 240 it is 2 *
    // atan(0.12) = 13.6855.
    struct cCase {
        int height;
        double fieldOfView;
    } const cases[] = {{240, 13.6855}, {576, 32.1328}, {2000, 90.0}};
    for (cCase const& c : cases) {
        // The project has to change before the filter is built, since the default angle is taken
        // from its height.
        Project(320, c.height);
        cFSFMultiPlaneCamera f(nullptr);
        EXPECT_NEAR(f.fieldOfView->Value(), c.fieldOfView, 1e-4) << c.height;
    }
    cFSFMultiPlaneCamera f(nullptr);
    EXPECT_EQ(f.fieldOfView->MinValue(), 1);
    EXPECT_EQ(f.fieldOfView->MaxValue(), 179);
    EXPECT_EQ(f.focus->Value(), 1000);
    EXPECT_EQ(f.focus->MinValue(), 1);
    EXPECT_EQ(f.focus->MaxValue(), 1e6);
    cPathPoint3D const eye = f.position->Value(), target = f.target->Value();
    EXPECT_EQ(eye.z, 1000);
    EXPECT_EQ(target.z, 1000);
    EXPECT_EQ(eye.x + eye.y + target.x + target.y, 0);
    EXPECT_EQ(f.planes->ParameterCount(), 0);
    EXPECT_FALSE(f.IsInPlace());

    // Each camera value resets alone.
    f.position->Value(cPathPoint3D{5, 6, 7, 0});
    f.target->Value(cPathPoint3D{1, 2, 3, 0});
    f.focus->Value(55);
    for (cParameter* p : {static_cast<cParameter*>(f.position), static_cast<cParameter*>(f.target),
                          static_cast<cParameter*>(f.focus)})
        f.ResetParameter(p);
    EXPECT_EQ(f.position->Value().z, 1000);
    EXPECT_EQ(f.target->Value().z, 1000);
    EXPECT_EQ(f.target->Value().x, 0);
    EXPECT_EQ(f.focus->Value(), 1000);
}

// Plane numbers come from a running counter, not from the plane's place in the array, so a deleted
// number is not handed out again while other planes remain.
TEST_F(MultiPlaneCamera, PlanesAreNumberedUntilAllAreDeleted)
{
    cFSFMultiPlaneCamera f(nullptr);
    // The array offers a single kind of parameter, so 0 is the one valid kind below.
    ASSERT_EQ(f.planes->ParameterList().Count(), 1);
    for (int i = 0; i < 4; ++i)
        f.planes->NewParameter(0);
    EXPECT_EQ(Names(f), Numbered({1, 2, 3, 4}));
    EXPECT_EQ(Plane(f, 0)->ParameterCount(), int(cFSFMultiPlaneCamera::kPlaneChildren));
    // Value selects by index from zero, so 2 is the third plane and the one numbered 3 is deleted.
    // The next plane becomes 5, not 3.
    f.planes->Value(2);
    f.planes->DeleteCurrentParameter();
    f.planes->NewParameter(0);
    EXPECT_EQ(Names(f), Numbered({1, 2, 4, 5}));

    // Unknown kinds build and copy nothing.
    ScaleOf(f, 0)->Value(10);
    f.planes->NewParameter(1);
    f.planes->CopyParameter(Plane(f, 1), Plane(f, 0), 1);
    EXPECT_EQ(f.planes->ParameterCount(), 4);
    EXPECT_EQ(ScaleOf(f, 1)->Value(), 100);

    // Resetting the filter empties the array and starts the counter again, so the next plane is
    // number 1.
    f.ResetAllValues();
    EXPECT_EQ(f.planes->ParameterCount(), 0);
    f.planes->NewParameter(0);
    EXPECT_EQ(Names(f), Numbered({1}));
}

TEST_F(MultiPlaneCamera, ACopyCarriesEveryValueAndItsKeys)
{
    cFSFMultiPlaneCamera f(nullptr);
    f.planes->NewParameter(0);
    f.planes->NewParameter(0);
    cParameterPoint3* from = PositionOf(f, 0);
    // Order matters here: the time is set, the value written, and then keying switched on. With
    // keying on, the value written at time 10 becomes a second key instead of replacing the first.
    f.SetKeyTime(0);
    from->Value(cPathPoint3D{1, 2, -10, 0});
    from->KeysStateKButton();
    f.SetKeyTime(10);
    from->Value(cPathPoint3D{21, 2, -30, 0});
    // The scale has no keys, so the copy is checked for a plain value as well as an animated one.
    ScaleOf(f, 0)->Value(35);

    // The destination comes first and the source second.
    f.planes->CopyParameter(Plane(f, 1), Plane(f, 0), 0);
    EXPECT_EQ(ScaleOf(f, 1)->Value(), 35);
    cParameterPoint3* to = PositionOf(f, 1);
    EXPECT_EQ(to->KeyCount(), 2);
    // Halfway between the keys at 0 and 10, x is (1 + 21) / 2 = 11 and z is (-10 - 30) / 2 = -20.
    // This shows that the copied keys kept their times and values, not just their number.
    cPathPoint3D const halfway = to->ValueTime(5);
    EXPECT_NEAR(halfway.x, 11, 1e-9);
    EXPECT_NEAR(halfway.z, -20, 1e-9);
    // The source keeps its own keys.
    EXPECT_EQ(from->KeyCount(), 2);
}

TEST_F(MultiPlaneCamera, SavingAndLoadingKeepPlanesValuesAndNumbering)
{
    cFSFMultiPlaneCamera f(nullptr);
    for (int i = 0; i < 3; ++i)
        f.planes->NewParameter(0);
    // The last plane is the one changed, so a load that mixed up the order of planes would be
    // noticed.
    PositionOf(f, 2)->Value(cPathPoint3D{4, 5, -60, 0});
    f.depthBlur->Value(12.5);
    cFileConfig config;
    cWString const section(L"MPC");
    ASSERT_TRUE(f.Save(&config, cFileSystemPath(), section));

    cFSFMultiPlaneCamera g(nullptr);
    // The loading filter already holds a plane. Load must replace it: three planes are expected
    // afterwards, not four.
    g.planes->NewParameter(0);
    ASSERT_TRUE(g.Load(&config, cFileSystemPath(), section));
    ASSERT_EQ(g.planes->ParameterCount(), 3);
    EXPECT_EQ(PositionOf(g, 2)->Value().z, -60);
    EXPECT_EQ(g.depthBlur->Value(), 12.5);
    // The counter resumes after the loaded planes, so the new one is 4 and repeats no loaded name.
    g.planes->NewParameter(0);
    EXPECT_EQ(Names(g), Numbered({1, 2, 3, 4}));

    // A section of another filter loads nothing and leaves the numbering alone.
    cFileConfig other;
    // The key framer is saved under the same section name, so the refusal must come from what the
    // section holds and not from a missing section.
    cFSFKeyFramer k(nullptr);
    ASSERT_TRUE(k.Save(&other, cFileSystemPath(), section));
    EXPECT_FALSE(g.Load(&other, cFileSystemPath(), section));
    g.planes->NewParameter(0);
    // Index 4 is the fifth plane. Its number 5 shows that the failed load neither removed planes
    // nor moved the counter.
    EXPECT_EQ(g.planes->Parameter(4)->Name(), Numbered({5}));
}

TEST_F(MultiPlaneCamera, AStackFindsItByItsIdentifierInEitherCase)
{
    for (bool lower : {true, false}) {
        cStack stack(cWString(L"s"));
        auto* f = new cFSFMultiPlaneCamera(&stack);
        f->planes->NewParameter(0);
        f->planes->NewParameter(0);
        stack.AddFilter(f);
        cFileConfig config;
        ASSERT_TRUE(stack.Save(&config, cWString(L"Stack"), cWString()));
        // The stack's section stores the name of another section under Filter_00, and that section
        // holds the filter's own data.
        cWString const entry = config.Get(cWString(L"Stack"), cWString(L"Filter_00"), cAuid()).WString();
        std::string id = "044A63BC-2B9D-11D6-956A-00105AAFAAAB";
        for (char& ch : id)
            ch = char(lower ? std::tolower(ch) : std::toupper(ch));
        // Overwrites the saved class identifier with one in a fixed case, so loading is tested for
        // both spellings whichever one Save writes.
        config.Set(entry, cWString(L"ClassAUID"), id.c_str());

        cStack loaded(cWString(L"t"));
        ASSERT_TRUE(loaded.Load(&config, cWString(L"Stack"), cWString(), false));
        ASSERT_EQ(loaded.FilterCount(), 1);
        auto* camera = dynamic_cast<cFSFMultiPlaneCamera*>(loaded.Filter(0));
        // A successful load is not enough: the entry must have become this very class, and its two
        // planes must have come with it.
        ASSERT_NE(camera, nullptr) << lower;
        EXPECT_EQ(camera->planes->ParameterCount(), 2);
    }
}

// A bin is reached through the class, without a filter object. Its identifier is not the class
// identifier that a stack loads by.
TEST_F(MultiPlaneCamera, BothCameraFiltersKeepPresetsInTheirOwnBins)
{
    struct cCase {
        cBin* bin;
        wchar_t const* name;
        cAuid id;
    } const cases[] = {
        {cFSFMultiPlaneCamera::Bin(), L"MultiPlaneCamera",
         cAuid("044b4b10-2b9d-11d6-9413-00105aafaaab", nullptr)},
        {cFSFKeyFramer::Bin(), L"KeyFramer", cAuid("32C0CA58-BC40-11D7-9397-00105AAFAAAB", nullptr)},
    };
    for (cCase const& c : cases) {
        ASSERT_NE(c.bin, nullptr) << c.name;
        EXPECT_EQ(c.bin->Name(), cWString(c.name));
        EXPECT_TRUE(c.bin->ID() == c.id) << c.name;
    }
    EXPECT_NE(cases[0].bin, cases[1].bin);
}

TEST_F(MultiPlaneCamera, AnActionPressReturnsToRest)
{
    // The 3D view and the wizard are requesters: a headless screen, where the
    // wizard's modal requesters run out of input and cancel.
    OpenHeadlessScreen();
    {
        // The inner block destroys the filter before the screen closes, because press 1 opens a 3D
        // view that belongs to this filter.
        cFSFMultiPlaneCamera f(nullptr);
        for (int press : {1, 2}) {
            f.action->ValueGUI(press);
            // The action holds no state: its value reads 0 again as soon as the press has been
            // handled.
            EXPECT_EQ(f.action->Value(), 0) << press;
        }
    }
    CloseHeadlessScreen();
}

} // namespace
