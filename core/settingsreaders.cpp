#include "core/settingsreaders.h"

#include <cstring>

namespace {

std::vector<cSettingsReader> sgReaders;

} // namespace

void RegisterSettingsReader(cSettingsReader const& reader)
{
    for (cSettingsReader const& listed : sgReaders)
        if (std::strcmp(listed.name, reader.name) == 0)
            return;
    sgReaders.push_back(reader);
}

std::vector<cSettingsReader> const& SettingsReaders()
{
    return sgReaders;
}

std::string PlaceIn(std::string const& folder, char const* name)
{
    return folder + "/" + name;
}
