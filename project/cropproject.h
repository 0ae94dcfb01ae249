// New projects derived from the current one: cropped to a rectangle (optionally
// keeping only the selected pixels), split in two at a frame, or duplicated.
#pragma once

class cMultiProject;
struct SelectionMask;

// A new current project of w x h holding the rectangle at (x, y) of the current
// project P (with a selection, only the selected pixels); with replace, P is closed
// and the new project takes its name. 1, or 0 when the new project cannot be made
// (P is then current again).
int CropProject(int w, int h, int x, int y, int replace, SelectionMask* mask);
// Fills the current (new, empty) project with the layers of source cropped at
// (x, y), as the undo group "Crop Project". 1 or 0.
int PUCopyAndCropProject(cMultiProject* source, int x, int y, SelectionMask* mask);
// Opens two new projects holding the frames up to frame and after it; the current
// project stays open. 1; 0 when frame is the last frame (nothing happens) or a
// project cannot be made (none is opened).
int PUSplitProject(int frame);
// A copy of the current project made current with a display window. 1 or 0.
int PUDuplicateProject();
