#include "core/panelloads.h"

#include <cstring>

namespace {

std::vector<cPanelLoad> sgLoads;

} // namespace

void RegisterPanelLoad(cPanelLoad const& load)
{
    for (cPanelLoad const& listed : sgLoads)
        if (std::strcmp(listed.name, load.name) == 0)
            return;
    sgLoads.push_back(load);
}

std::vector<cPanelLoad> const& PanelLoads()
{
    return sgLoads;
}
