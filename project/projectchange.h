// Making another project current, closing projects, and the page buffers that
// only the current project has (page image, undo image, spare page, stroke mask).
#pragma once

class cMultiProject;

// A new project made current; on success its saved change count equals its change
// count. Null when it cannot be made or made current (it is then destroyed).
cMultiProject* MultiProject_NewEx(int width, int height, char const* name, double frameRate,
                                  double pixelRatio, int fieldOrder, int firstFrame);
// Start-up: the first project, of the page's size (page buffers are made when
// missing), made current directly. Answers 1.
int MultiProject_Init();
// Makes the open project of that id current: its id; 1 when it already is; 0 when
// no open project has that id (nothing changes) or its page buffers cannot be made
// (the user is warned and the former project is made current again).
int MultiProject_Change(int id);
// The next newer / next older project becomes current, wrapping around; its displays
// with flag 0x100 are brought to the front.
void ChangeToPrevProject();
void ChangeToNextProject();
// Closes a project. The current one is first replaced by the newest other project,
// or by a new empty project of its settings (2 x 2 while quitting). 0 when no
// project could be made current.
int MultiProject_Change_And_Delete(cMultiProject* project);
void MultiProject_Delete_Current();
// Destroys every project, leaving one new 2 x 2 project current. 0 when that one
// cannot be made current (the current project is then kept).
int MultiProject_Delete_All();
// Exit: destroys every project; none is current afterwards. Answers 1.
int MultiProject_Shutdown();

// The page buffers at a size: stroke mask, page image, undo image; a spare page
// only when asked. False (every buffer freed) when one of the three cannot be made.
bool MultiProject_AllocPageBuffers(int width, int height, bool spare);
// Frees the page buffers (also the stencil) and clears the tool context's pointers.
void MultiProject_FreePageBuffers();

// Moves the display windows of one project to another (project/projectdisplay.h).
void MultiProject_MultiDisplayChangeEx(cMultiProject* from, cMultiProject* to, int resize);
