// The menu lines tests borrow for classes of their own come back to the
// program's classes, so later tests in the same process see the registry whole.
#include "freefiltertype.h"

#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/stack.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace nFilterStack;

namespace nBorrowedLinesTest {

// Counts the calls to CountingFactory, which makes no filter and returns null.
int gMade = 0;

cFilter* CountingFactory(cAuid const&, cStack*, cFileConfig*)
{
    ++gMade;
    return nullptr;
}

TEST(BorrowedLines, TheProgramsClassesComeBackWhenTheBorrowEnds)
{
    int const count = cFilterRegistry::Count();
    std::vector<tFilterFactory> before;
    // A null entry means the class had no factory to begin with; the last loop then checks only
    // that this is still so.
    for (int nth = 0; nth < 2; ++nth)
        before.push_back(cFilterRegistry::FactoryOf(nFreeFilterType::FreeClass(nth)));
    cStack stack(cWString(L"s"));
    // Reset here so the counts below also hold when the test is repeated in one process.
    gMade = 0;
    {
        // Lives only for this block: both classes are unregistered on construction, and its
        // destructor puts their factories back.
        nFreeFilterType::cBorrowedLines lines;
        EXPECT_FALSE(cFilterRegistry::Has(nFreeFilterType::FreeClass(0)));
        EXPECT_FALSE(cFilterRegistry::Has(nFreeFilterType::FreeClass(1)));
        lines.Register(0, CountingFactory);
        EXPECT_EQ(cFilterRegistry::New(nFreeFilterType::FreeClass(0), cAuid(), &stack, nullptr), nullptr);
        EXPECT_EQ(gMade, 1);
        // The class keeps its usual name even with a borrowed factory.
        EXPECT_EQ(cFilterRegistry::NameOf(nFreeFilterType::FreeClass(0)), nFreeFilterType::FreeName(0));
    }
    EXPECT_EQ(cFilterRegistry::Count(), count);
    for (int nth = 0; nth < 2; ++nth) {
        cAuid const id = nFreeFilterType::FreeClass(nth);
        EXPECT_EQ(cFilterRegistry::FactoryOf(id), before[std::size_t(nth)]) << nth;
        if (!before[std::size_t(nth)])
            continue;
        std::unique_ptr<cFilter> f(cFilterRegistry::New(id, cAuid(), &stack, nullptr));
        ASSERT_NE(f, nullptr) << nth;
        EXPECT_EQ(f->Name(), nFreeFilterType::FreeName(nth));
    }
    // Still 1, so the filters made after the block did not come from CountingFactory.
    EXPECT_EQ(gMade, 1);
}

} // namespace nBorrowedLinesTest
