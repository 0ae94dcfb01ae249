// After the tests, the program's final clean-up of what they made: the tool
// types, the preset curves, the gradient list and its panel, the custom panels.
#include "colour/gradient/gradientlist.h"
#include "colour/profilelist.h"
#include "custompanels/panelprefs.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

namespace {

class ShellShutDown : public ::testing::Environment {
public:
    void TearDown() override
    {
        FreeGradPrefs();
        CloseProfileList();
        FreeAllToolType();
        EndMenuAnimators();
    }
};

[[maybe_unused]] ::testing::Environment* const gShellShutDown =
    ::testing::AddGlobalTestEnvironment(new ShellShutDown);

} // namespace
