// Loading a project file as a new current project.
//
// Until project files can be read no file loads.
#pragma once

// Fits the display and resets the playback rate of the loaded project; false on
// failure.
inline bool LoadProject(char const* path)
{
    (void)path;
    return false;
}
