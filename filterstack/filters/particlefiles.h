// The particles' settings files (".set"), read from the bin menu's import.
//
// Stand-in: until the particles filter exists nothing is read.
#pragma once

class cWString;

namespace nFilterStack {

class cFilter;

// True when the file was read into the filter.
inline bool LoadSETFile(cFilter* particles, cWString const& path)
{
    (void)particles;
    (void)path;
    return false;
}

} // namespace nFilterStack
