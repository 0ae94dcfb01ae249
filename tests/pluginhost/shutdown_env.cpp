// After the tests, the program's shut-down of what they mounted: every plug-in
// is closed and its record freed, and the filter table goes.
#include "pluginhost/filtertable.h"
#include "pluginhost/plugins.h"

#include <gtest/gtest.h>

namespace {

class PlugInsShutDown : public ::testing::Environment {
public:
    void TearDown() override
    {
        FreeAllPlugIn();
        FreeFilters();
    }
};

[[maybe_unused]] ::testing::Environment* const gPlugInsShutDown =
    ::testing::AddGlobalTestEnvironment(new PlugInsShutDown);

} // namespace
