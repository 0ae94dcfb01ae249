// The import footage panel's entry for the project loader.
//
// Stand-in: until the import panel exists the footage is not imported; the
// entry answers false.
#pragma once

#include "core/wstring.h"
#include "projectfile/footagepanels.h"

class cMultiProject;

// Opens the footage at path in the import panel on a tab (0 the one used last);
// true when something was imported.
inline bool OpenImportPanel(cWString const& path, cMultiProject* project, eImportMode mode)
{
    OpenImportFootagePanel(path, project, mode);
    return false;
}
