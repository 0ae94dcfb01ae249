// The tool types the tests made go as at the program's shut-down.
#include "toolsshutdown.h"

namespace {

[[maybe_unused]] ::testing::Environment* const gToolsShutDown =
    ::testing::AddGlobalTestEnvironment(new ToolsShutDown);

} // namespace
