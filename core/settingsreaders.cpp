#include "core/settingsreaders.h"

#include "core/registry.h"

bool RegisterSettingsReader(cSettingsReader reader)
{
    Registry<cSettingsReader>().push_back(reader);
    return true;
}

std::vector<cSettingsReader> const& SettingsReaders()
{
    return Registry<cSettingsReader>();
}

std::string PlaceIn(std::string const& folder, char const* name)
{
    return folder + "/" + name;
}
