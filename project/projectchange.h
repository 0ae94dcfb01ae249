// Making new projects current and moving display windows between projects.
//
// Until the project model can change the current project, no project can be
// made current: the calls answer failure and move nothing.
#pragma once

class cMultiProject;

// A new empty project made current; null on failure.
inline cMultiProject* MultiProject_NewEx(int width, int height, char const* name, double frameRate,
                                         double pixelRatio, int fieldOrder, int firstFrame)
{
    (void)width, (void)height, (void)name, (void)frameRate, (void)pixelRatio, (void)fieldOrder, (void)firstFrame;
    return nullptr;
}
// Makes the open project of that id current; false when it cannot.
inline bool MultiProject_Change(int id)
{
    (void)id;
    return false;
}
// Moves the display windows of one project to another.
inline void MultiProject_MultiDisplayChangeEx(cMultiProject* from, cMultiProject* to, int mode)
{
    (void)from, (void)to, (void)mode;
}
