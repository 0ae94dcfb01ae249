/*
 * Loads are registered through AddNamed into one file-wide list, which PanelLoads hands out by
 * reference.
 */
#include "core/panelloads.h"

#include "core/intern/namedlist.h"

namespace {

std::vector<cPanelLoad> sgLoads;

} // namespace

void RegisterPanelLoad(cPanelLoad const& load)
{
    AddNamed(sgLoads, load);
}

std::vector<cPanelLoad> const& PanelLoads()
{
    return sgLoads;
}
