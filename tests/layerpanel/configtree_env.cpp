// The whole program's configuration tree lies in a temporary folder: the image
// cache reads its preferences from the current configuration.
#include "tests/core/configtreeenv.h"

namespace {

[[maybe_unused]] ::testing::Environment* const gConfigTree =
    ::testing::AddGlobalTestEnvironment(new ConfigTreeEnvironment);

} // namespace
