// The project settings panels: new project, project size and rate, preview
// settings, and project templates.
//
// Stand-in: until the other panels exist none of them opens and no template is written.
#pragma once

#include "layerpanel/previewset.h"

class cMultiProject;

inline void OpenNewProjectMenu() {}
inline void OpenModifyProjectPanel(cMultiProject* project)
{
    (void)project;
}
// Saves the current project's settings and layers as a template.
inline void SaveProjectAsTemplate() {}
