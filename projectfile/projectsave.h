// Saving the current project as a project file (an IFF form "VLMP"). The file is
// written beside the target and renamed over it only when complete, so a failed
// save leaves the old file as it was.
#pragma once

class cFileSystemPath;

// Writes the current project to path; 1 on success, 0 on failure (the user has
// been told why).
[[nodiscard]] int SaveProject(cFileSystemPath const& path);
