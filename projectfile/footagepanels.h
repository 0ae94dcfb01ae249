// The export footage panel.
//
// Stand-in: until footage can be exported the panel does not open.
#pragma once

#include "core/wstring.h"

class cMultiProject;

enum eExportMode : int { kExportSequence = 0, kExportBrush = 1 };

inline void OpenExportFootagePanel(char const* name, cMultiProject* project, eExportMode mode)
{
    (void)name, (void)project, (void)mode;
}
