/*
 * Holds the readers in one list that SettingsReaders hands out by reference, so a later
 * registration may invalidate iterators into it.
 */
#include "core/settingsreaders.h"

#include "core/intern/namedlist.h"

namespace {

std::vector<cSettingsReader> sgReaders;

} // namespace

void RegisterSettingsReader(cSettingsReader const& reader)
{
    AddNamed(sgReaders, reader);
}

std::vector<cSettingsReader> const& SettingsReaders()
{
    return sgReaders;
}

std::string PlaceIn(std::string const& folder, char const* name)
{
    return folder + "/" + name;
}
