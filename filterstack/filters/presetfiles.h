// Files that two filters read from the bin menu's import: the keyframer's
// keyframe files (".akf") and the particles' settings files (".set").
//
// Stand-in: until the keyframer and particles filters exist nothing is read.
#pragma once

class cWString;

namespace nFilterStack {

class cFilter;

// True when the file was read into the filter.
inline bool LoadAKFFile(cFilter* keyFramer, cWString const& path)
{
    (void)keyFramer;
    (void)path;
    return false;
}
inline bool LoadSETFile(cFilter* particles, cWString const& path)
{
    (void)particles;
    (void)path;
    return false;
}

} // namespace nFilterStack
