// The project hook the shell installs for the layer panel: a project frees its
// panel data when it goes, as in the program.
#include "layerpanel/paneldata.h"
#include "project/projecthooks.h"

#include <gtest/gtest.h>

namespace {

class PanelDataHook : public ::testing::Environment {
public:
    void SetUp() override
    {
        cProjectHooks hooks = GetProjectHooks();
        hooks.lpFreePanelData = LPFreePanelData;
        SetProjectHooks(hooks);
    }
};

[[maybe_unused]] ::testing::Environment* const gPanelDataHook =
    ::testing::AddGlobalTestEnvironment(new PanelDataHook);

} // namespace
