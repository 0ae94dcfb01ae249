// The whole program's configuration tree lies in a temporary folder: the image
// cache reads its preferences from the current configuration.
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

namespace {

class ConfigTreeEnvironment : public ::testing::Environment {
public:
    void SetUp() override { mXdg.emplace("XDG_CONFIG_HOME", mFolder.Path().c_str()); }
    void TearDown() override { mXdg.reset(); }

private:
    TempFolder mFolder;
    std::optional<ScopedEnv> mXdg;
};

[[maybe_unused]] ::testing::Environment* const gConfigTree =
    ::testing::AddGlobalTestEnvironment(new ConfigTreeEnvironment);

} // namespace
