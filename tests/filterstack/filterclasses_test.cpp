// Every line of the filter table has its class in the registry, registered from
// the class's own file: a class whose file the link left out is missing here.
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/registeredfilters.h"
#include "filterstack/stack.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nFilterStack;

namespace nFilterClassesTest {

TEST(FilterClasses, EveryLineOfTheTableMakesAFilterOfItsClass)
{
    cStack stack(cWString(L"s"));
    for (cRegisteredFilter const& line : kRegisteredFilters) {
        SCOPED_TRACE(line.name);
        cAuid const classId(line.classId, nullptr);
        ASSERT_TRUE(cFilterRegistry::Has(classId));
        std::unique_ptr<cFilter> f(cFilterRegistry::New(classId, cAuid(), &stack, nullptr));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->ClassAUID() == classId);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
    }
}

} // namespace nFilterClassesTest
