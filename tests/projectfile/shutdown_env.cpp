// The tool types the tests made (the custom brush of the brush savers) go as at
// the program's shut-down.
#include "tests/tools/toolsshutdown.h"

namespace {

[[maybe_unused]] ::testing::Environment* const gToolsShutDown =
    ::testing::AddGlobalTestEnvironment(new ToolsShutDown);

} // namespace
