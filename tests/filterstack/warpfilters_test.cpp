// Shadow, WrappingGrid, RadialBlur, ToonShading and TimeCodeGenerator: their registration, their
// place in the effects menu and their values through a saved stack.
#include "stackfixture.h"

#include "filterstack/filters/blur/radialblur.h"
#include "filterstack/filters/effects/shadow.h"
#include "filterstack/filters/effects/timecodegenerator.h"
#include "filterstack/filters/effects/toonshading.h"
#include "filterstack/filters/warps/wrappinggrid.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/parametertimecode.h"

#include <memory>

using namespace nStackTest;

namespace nWarpFiltersTest {

// Puts one filter of each of five types through the same steps: the registry creates it by class
// id, ChangeValues moves it off its defaults, and a stack holding all five is saved and loaded
// again. Saved turns a filter into a map of its config entries, so two filters can be compared
// without knowing their parameters. It writes under one fixed section name, which keeps the maps
// of different filters comparable.
std::map<std::wstring, std::wstring> Saved(cFilter& f)
{
    cFileConfig config;
    EXPECT_TRUE(f.Save(&config, cFileSystemPath(), cWString(L"TMP")));
    return Entries(config);
}

// Picks the change by the filter's dynamic type; a cast that fails is skipped. A type without a
// branch here would stay at its defaults, and the comparison with its clone would then fail.
void ChangeValues(cFilter* f)
{
    if (auto* p = dynamic_cast<cFSFShadow*>(f))
        p->distance->Value(33);
    if (auto* p = dynamic_cast<cFSFWrappingGrid*>(f)) {
        // The whole point is read and written back, so only the centre's x differs and the
        // tangents keep their values.
        cPointGrid3D v = p->grid->Destination(3)->Value();
        v.center.x += 7;
        p->grid->Destination(3)->Value(v);
    }
    if (auto* p = dynamic_cast<cFSFRadialBlur*>(f))
        p->centre->Value(cPathPoint2D{5, 6, 0});
    if (auto* p = dynamic_cast<cFSFToonShading*>(f))
        p->spread->Value(90);
    if (auto* p = dynamic_cast<cFSFTimeCodeGenerator*>(f)) {
        p->source->Value(cFSFTimeCodeGenerator::kCounter);
        p->counterStart->Value(77);
    }
}

TEST(WarpFilters, RegisteredInTheMenuAndKeptThroughASavedStack)
{
    struct {
        char const* name;
        char const* classId;
        char const* binId;
        int type;
    } const lines[] = {
        {"Shadow", "32a185da-bc40-11d7-8c2b-00105aafaaab", "32d5fce8-bc40-11d7-9330-00105aafaaab", 9},
        {"WrappingGrid", "67416fea-c806-11d7-9a58-00105aafaaab", "67424dde-c806-11d7-8230-00105aafaaab", 48},
        {"RadialBlur", "32a0a200-bc40-11d7-9d4b-00105aafaaab", "32d3367a-bc40-11d7-800a-00105aafaaab", 25},
        {"ToonShading", "83565124-03f9-11da-9913-000f1f02191b", "83568b4e-03f9-11da-86c9-000f1f02191b", 71},
        {"TimeCodeGenerator", "672b0336-c806-11d7-9047-00105aafaaab", "672c3fc6-c806-11d7-9eea-00105aafaaab", 40},
    };
    cStack stack(cWString(L"s"));
    for (auto const& line : lines) {
        SCOPED_TRACE(line.name);
        cRegisteredFilter const* typeLine = FilterTypeClass(line.type);
        // Asserted, because the next line reads through the pointer.
        ASSERT_NE(typeLine, nullptr);
        EXPECT_STREQ(typeLine->name, line.name);
        cFilter* f = cFilterRegistry::New(cAuid(line.classId, nullptr), cAuid(), &stack, nullptr);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_TRUE(f->BinAUID() == cAuid(line.binId, nullptr));
        ChangeValues(f);
        std::unique_ptr<cFilter> fresh(f->Clone());
        // The inequality needs both halves: the change must reach a saved entry, and the clone
        // must not carry it over.
        EXPECT_NE(Saved(*fresh), Saved(*f)) << "a clone has the defaults";
        // The stack gets the raw pointer, and the test does not delete it.
        stack.AddFilter(f);
    }
    cFileConfig config;
    ASSERT_TRUE(stack.Save(&config, cWString(L"Stack"), cWString()));
    cStack loaded(cWString(L"t"));
    ASSERT_TRUE(loaded.Load(&config, cWString(L"Stack"), cWString(), false));
    // Asserted before the loop, which uses one index for both stacks.
    ASSERT_EQ(loaded.FilterCount(), stack.FilterCount());
    for (int i = 0; i < stack.FilterCount(); ++i) {
        EXPECT_TRUE(loaded.Filter(i)->ClassAUID() == stack.Filter(i)->ClassAUID()) << i;
        // Whole maps are compared, so an entry that is lost, added or altered by the round trip
        // shows up.
        EXPECT_EQ(Saved(*loaded.Filter(i)), Saved(*stack.Filter(i))) << i;
    }
}

} // namespace nWarpFiltersTest
