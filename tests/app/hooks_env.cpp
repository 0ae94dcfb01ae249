// The shell's hooks, as start-up installs them, for every test of this program.
#include "app/interfacehooks.h"
#include "app/toolkithooksinstall.h"

#include <gtest/gtest.h>

namespace {

class ShellHooks : public ::testing::Environment {
public:
    void SetUp() override
    {
        InstallInterfaceHooks();
        InstallToolkitHooks();
    }
};

[[maybe_unused]] ::testing::Environment* const gShellHooks =
    ::testing::AddGlobalTestEnvironment(new ShellHooks);

} // namespace
