// The import and export footage panels.
//
// Stand-in: until footage can be imported and exported neither panel opens.
#pragma once

#include "core/wstring.h"

class cMultiProject;

enum eImportMode : int { kImportLayer = 1, kImportProject = 2, kImportBrush = 3 };
enum eExportMode : int { kExportSequence = 0, kExportBrush = 1 };

inline void OpenImportFootagePanel(cWString const& path, cMultiProject* project, eImportMode mode)
{
    (void)path, (void)project, (void)mode;
}
inline void OpenExportFootagePanel(char const* name, cMultiProject* project, eExportMode mode)
{
    (void)name, (void)project, (void)mode;
}
