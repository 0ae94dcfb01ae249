// The import footage panel: a movie, an animated file or a numbered still
// sequence brought in as a new project, a new layer or the animated custom brush.
#pragma once

#include "core/wstring.h"

class cMultiProject;

// The tab the panel opens on: 0 the one used last, 1 project, 2 layer, 3 brush
// (any other value as 0).
enum eImportMode : int { kImportLastTab = 0, kImportProject = 1, kImportLayer = 2, kImportBrush = 3 };

// Opens the footage at path (or asks for a file when the path is empty or does
// not open as footage) into the panel and runs it modally. A file chosen then
// that is a project file is loaded as a project and the panel does not open.
// True when something was imported; *opened (when given) tells whether the
// panel opened on footage, so that a false answer is a panel closed without
// importing rather than footage that could not be opened (its reader said why).
bool OpenImportFootagePanel(cWString const& path, cMultiProject* project, eImportMode mode,
                            bool* opened = nullptr);

// The entry the project loader calls for footage it does not open itself.
inline bool OpenImportPanel(cWString const& path, cMultiProject* project, eImportMode mode, bool* opened)
{
    return OpenImportFootagePanel(path, project, mode, opened);
}
