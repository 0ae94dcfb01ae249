// The display windows of a project: registration, the contact display (the one
// that last had the pointer; its overlay converts coordinates), the draw display
// (the one a drawing runs in), commands sent by flag, and refreshes.
#pragma once

struct MultiDisplay;
class cMultiProject;

// Inserts the display at the head of its project's list, fills its host callbacks
// and refreshes it over the whole project. Answers 1 (0 without a project).
int MultiProject_AddDisplay(MultiDisplay* display);
// Removes a display: playback of its project stops, the contact display moves to
// another master display, the display is unlinked and closed (flags, with the
// quitting state added). Unless flags has 0x2, a project left without master
// display closes. Answers 1 (0 without a display or project).
int MultiProject_RemoveDisplay(MultiDisplay* display, int flags);
// Moves the displays of one project to another (at the head of its list): with
// resize 0 those whose flags have 0x2, told by command 0x2; otherwise all of them,
// told by command 0x20. Each is refreshed over its new project.
void MultiProject_MultiDisplayChangeEx(cMultiProject* from, cMultiProject* to, int resize);
// The contact display, or null.
MultiDisplay* MultiProject_ContactDisplay();
// Makes a display the contact display: the old one gets command 0x80 and the new
// one 0x40, each only when its flags have that bit. Nothing when it already is.
void MultiProject_SetContactDisplay(MultiDisplay* display);
// The display a drawing currently runs in, or null.
MultiDisplay* MultiProject_DrawDisplay();
void MultiProject_SetDrawDisplay(MultiDisplay* display);

// Number of master displays of the project.
int MultiProject_CompteMasterDisplay(cMultiProject* project);
// With two master displays or more, the one before (after) the contact display
// in list order, wrapping around, is brought to the front and becomes the contact.
void MultiProject_SelectPrevDisplay(cMultiProject* project);
void MultiProject_SelectNextDisplay(cMultiProject* project);

// Sends a command to every display of the project whose flags share a bit with it.
void MultiProject_MultiDisplayCMD(cMultiProject* project, int command, void* data);
// Commands by their flag: to front 0x100, renamed 0x10, resized 0x20, grid or
// guides changed 0x10000, layer changed 0x100000, image changed 0x200000, video
// device changed 0x2000 and about to change 0x4000 (both to flag 0x400000),
// screen hardware changed 0x800000.
void MultiProject_MultiDisplayFront(cMultiProject* project);
void MultiProject_MultiDisplayRename(cMultiProject* project);
void MultiProject_MultiDisplayResize(cMultiProject* project);
void MultiProject_MultiDisplayGridChange(cMultiProject* project);
void MultiProject_MultiDisplayHardwareChange(cMultiProject* project);
void MultiProject_MultiDisplayVideoChange(cMultiProject* project);
void MultiProject_MultiDisplayPreVideoChange(cMultiProject* project);
void MultiProject_LayerChange(cMultiProject* project);
void MultiProject_ImageChange(cMultiProject* project);
// Command 0x1000; a null project: every open project that is not current, then
// the current one.
void MultiProject_MultiDisplayPriority(cMultiProject* project);

// While the refresh lock is held, refreshes and previews do nothing.
void MultiProject_LockRefresh();
void MultiProject_UnlockRefresh();
int MultiProject_RefreshLockCount();
// Adds a rectangle to the display's pending rectangle.
void MultiProject_RefreshSet(MultiDisplay* display, int x, int y, int w, int h);
// Runs the pending refresh of every display of the current project.
void MultiProject_RefreshChange();
// Runs the display's pending refresh, when it has one and a refresh callback.
void MultiProject_RunPendingRefresh(MultiDisplay* display);
// A deferred display that is not the draw display: refreshes and previews do
// not reach it; refreshes gather in its pending rectangle.
bool MultiProject_IsDeferred(MultiDisplay* display);
// One pixel of the current project composited again and shown.
void MultiProject_RefreshPixel(int x, int y, unsigned long flags);
// Makes a field (0 the whole frame, 1 or 2) the edited one: the tool is dried,
// the current project's preserve mode takes the field bits, playback and the
// displays with flag 0x80000 are told.
void MultiProject_SetCurrentField(cMultiProject* project, int field);
