// The display windows of a project: registration and the contact display, the
// one that last had the pointer (its overlay converts coordinates).
#pragma once

struct MultiDisplay;

// Inserts the display at the head of its project's list and refreshes it over
// the whole project. Answers 1.
int MultiProject_AddDisplay(MultiDisplay* display);
// The contact display, or null.
MultiDisplay* MultiProject_ContactDisplay();
// Makes a display the contact display: the old one gets command 0x80 and the new
// one 0x40, each only when its flags have that bit. Nothing when it already is.
void MultiProject_SetContactDisplay(MultiDisplay* display);

class cMultiProject;

// Sends a command to every display of the project whose flags share a bit with it.
void MultiProject_MultiDisplayCMD(cMultiProject* project, int command, void* data);
// While the refresh lock is held, refreshes and previews do nothing.
void MultiProject_LockRefresh();
void MultiProject_UnlockRefresh();
int MultiProject_RefreshLockCount();
// Adds a rectangle to the display's pending rectangle.
void MultiProject_RefreshSet(MultiDisplay* display, int x, int y, int w, int h);
// Runs the pending refresh of every display of the current project.
void MultiProject_RefreshChange();
// The layers changed (command 0x100000) / the image changed (command 0x200000).
void MultiProject_LayerChange(cMultiProject* project);
void MultiProject_ImageChange(cMultiProject* project);
