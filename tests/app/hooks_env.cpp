// The shell's hooks and the lists of readers and loads, as start-up installs
// them, for every test of this program.
#include "app/interfacehooks.h"
#include "app/programreaders.h"
#include "app/toolkithooksinstall.h"

#include <gtest/gtest.h>

namespace {

class ShellHooks : public ::testing::Environment {
public:
    void SetUp() override
    {
        InstallInterfaceHooks();
        InstallToolkitHooks();
        RegisterProgramReaders();
    }
};

[[maybe_unused]] ::testing::Environment* const gShellHooks =
    ::testing::AddGlobalTestEnvironment(new ShellHooks);

} // namespace
