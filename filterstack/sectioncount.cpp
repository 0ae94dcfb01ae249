/*
 * Counts a section's entries; a null configuration or an empty section name gives 0.
 */
#include "filterstack/sectioncount.h"

#include "core/fileconfig.h"

namespace nFilterStack {

int SectionEntryCount(cFileConfig* config, cWString const& section)
{
    if (!config || section.IsEmpty())
        return 0;
    return config->EntryCount(section);
}

} // namespace nFilterStack
