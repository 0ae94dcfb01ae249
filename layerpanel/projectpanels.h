// The project settings panels: new project, project size and rate, preview
// settings, and project templates.
//
// Stand-in: until these panels exist none opens and no template is written.
#pragma once

class cMultiProject;

inline void OpenNewProjectMenu() {}
inline void OpenModifyProjectPanel(cMultiProject* project)
{
    (void)project;
}
inline void OpenPreviewSetMenu() {}
inline void ClosePreviewSetMenu() {}
// Saves the current project's settings and layers as a template.
inline void SaveProjectAsTemplate() {}
