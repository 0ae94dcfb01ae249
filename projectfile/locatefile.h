// Finding a data file that a script names loosely.
#pragma once

#include "core/filesystempath.h"
#include "core/wstring.h"

// A name as the working folder resolves it: absolute names as they are,
// relative ones from the working folder ("." and ".." are left to the system).
cFileSystemPath WorkingFolderPath(cWString const& name);

// Backslashes become slashes; then the first that exists of: the name itself (a
// relative name from the working directory), and the name inside the resource
// folder, its "data" folder, the current configuration's folder, the plug-ins
// folder, the home folder, the script folder, the application-data folder and
// the temporary folder. When none exists, the name itself.
cFileSystemPath LocateFile(cWString name);
