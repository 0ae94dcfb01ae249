// The particles' old preset files (".set"), read from the bin menu's import.
#pragma once

class cWString;

namespace nFilterStack {

class cFilter;

// True when the filter is a Particles filter and the file was imported into
// it (a missing or damaged file leaves it without emitters); false, nothing
// changed, for another filter.
[[nodiscard]] bool LoadSETFile(cFilter* particles, cWString const& path);

} // namespace nFilterStack
