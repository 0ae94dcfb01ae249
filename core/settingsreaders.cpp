#include "core/settingsreaders.h"

namespace {

std::vector<cSettingsReader>& List()
{
    static std::vector<cSettingsReader> list;
    return list;
}

} // namespace

bool RegisterSettingsReader(cSettingsReader reader)
{
    List().push_back(reader);
    return true;
}

std::vector<cSettingsReader> const& SettingsReaders()
{
    return List();
}

std::string PlaceIn(std::string const& folder, char const* name)
{
    return folder + "/" + name;
}
