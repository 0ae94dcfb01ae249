// The number of entries of one section of a configuration: the bound of every
// loop that a count read from outside drives.
#pragma once

class cFileConfig;
class cWString;

namespace nFilterStack {

int SectionEntryCount(cFileConfig* config, cWString const& section);

} // namespace nFilterStack
