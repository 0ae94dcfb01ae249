#include "core/panelloads.h"

namespace {

std::vector<cPanelLoad>& List()
{
    static std::vector<cPanelLoad> list;
    return list;
}

} // namespace

bool RegisterPanelLoad(cPanelLoad load)
{
    List().push_back(load);
    return true;
}

std::vector<cPanelLoad> const& PanelLoads()
{
    return List();
}
