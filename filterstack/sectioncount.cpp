#include "filterstack/sectioncount.h"

#include "core/fileconfig.h"

namespace nFilterStack {

namespace {

int CountEntry(cWString const&, cWString const&, cWString const&, void* data)
{
    ++*static_cast<int*>(data);
    return 0;
}

} // namespace

int SectionEntryCount(cFileConfig* config, cWString const& section)
{
    // Enum of an empty name walks every section.
    if (!config || section.IsEmpty() || !config->Exists(section))
        return 0;
    int count = 0;
    config->Enum(section, CountEntry, &count);
    return count;
}

} // namespace nFilterStack
