// The source clips a project depends on.
//
// Stand-in: until source-clip dependencies are listed a project has none to show or load.
#pragma once

class cMultiProject;
struct Pop;

// A popup of the project's source clips, ids from firstId; null when there are
// none (the caller frees it with FreePopDir).
inline Pop* GetDependenciesPopup(cMultiProject* project, int firstId)
{
    (void)project, (void)firstId;
    return nullptr;
}
// Loads every source clip of the project, or clip n of its list.
inline void LoadProjectDependencies(cMultiProject* project)
{
    (void)project;
}
inline void LoadProjectDependenciesPos(cMultiProject* project, int n)
{
    (void)project, (void)n;
}
