#include "core/panelloads.h"

#include "core/registry.h"

bool RegisterPanelLoad(cPanelLoad load)
{
    Registry<cPanelLoad>().push_back(load);
    return true;
}

std::vector<cPanelLoad> const& PanelLoads()
{
    return Registry<cPanelLoad>();
}
