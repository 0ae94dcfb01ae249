// The Grain and Kaleidoscope filters as the stack sees them: made by the
// registry from their class and menu lines, saved with a stack and loaded
// back with their values.
#include "core/fileconfig.h"
#include "filterstack/filterregistry.h"
#include "filterstack/filters/stylize/grain.h"
#include "filterstack/filters/stylize/kaleidoscope.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterpoint.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/stack.h"

#include <gtest/gtest.h>

using namespace nFilterStack;

namespace nGrainKaleidoscopeStackTest {

// Both filters are created from their type numbers, put into one stack, given values, saved to a
// config and loaded into a second stack, whose filters must report the same values.
TEST(GrainAndKaleidoscope, MadeByTheRegistryAndKeptThroughASavedStack)
{
    cStack stack(cWString(L"s"));
    struct cLine {
        int type;
        char const* name;
    };
    // The order here fixes the stack positions used below: Grain is filter 0, Kaleidoscop filter
    // 1. The names are compared exactly, so the spelling counts.
    for (cLine const line : {cLine{33, "Grain"}, cLine{68, "Kaleidoscop"}}) {
        cRegisteredFilter const* registered = FilterTypeClass(line.type);
        ASSERT_NE(registered, nullptr);
        ASSERT_STREQ(registered->name, line.name);
        cFilter* f = cFilterRegistry::New(cAuid(registered->classId, nullptr), cAuid(), &stack, nullptr);
        ASSERT_NE(f, nullptr) << line.name;
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_TRUE(f->BinAUID() == cAuid(registered->binId, nullptr));
        stack.AddFilter(f);
    }
    // dynamic_cast gives null if the registry built another class, so the assert must come before
    // the first parameter access.
    auto* grain = dynamic_cast<cFSFGrain*>(stack.Filter(0));
    auto* kaleidoscope = dynamic_cast<cFSFKaleidoscop*>(stack.Filter(1));
    ASSERT_TRUE(grain && kaleidoscope);
    // Size 3.5 and amount 200 differ from the 1 and 10 that a reset gives, so a load that dropped
    // them would show.
    grain->size->Value(3.5);
    grain->amount->Value(200);
    grain->blue->Value(-40);
    grain->alpha->Value(true);
    kaleidoscope->sourceCentre->Value(cPathPoint2D{12, 34, 0});
    kaleidoscope->segments->Value(9);
    kaleidoscope->turn->Value(-30);
    kaleidoscope->tile->Value(true);

    cFileConfig config;
    ASSERT_TRUE(stack.Save(&config, cWString(L"Stack"), cWString()));
    cStack loaded(cWString(L"t"));
    // Load must use the same config and the same name, "Stack", that Save wrote under.
    ASSERT_TRUE(loaded.Load(&config, cWString(L"Stack"), cWString(), false));
    ASSERT_EQ(loaded.FilterCount(), 2);
    auto* g = dynamic_cast<cFSFGrain*>(loaded.Filter(0));
    auto* k = dynamic_cast<cFSFKaleidoscop*>(loaded.Filter(1));
    ASSERT_TRUE(g && k);
    EXPECT_DOUBLE_EQ(g->size->Value(), 3.5);
    EXPECT_EQ(g->amount->Value(), 200);
    EXPECT_EQ(g->blue->Value(), -40);
    EXPECT_TRUE(g->alpha->Value());
    // Monochrome was never set, so it must come back false beside alpha's true.
    EXPECT_FALSE(g->monochrome->Value());
    // With x 12 and y 34, swapped coordinates would fail here.
    EXPECT_DOUBLE_EQ(k->sourceCentre->Value().y, 34.0);
    EXPECT_EQ(k->segments->Value(), 9);
    EXPECT_DOUBLE_EQ(k->turn->Value(), -30.0);
    EXPECT_TRUE(k->tile->Value());
}

} // namespace nGrainKaleidoscopeStackTest
