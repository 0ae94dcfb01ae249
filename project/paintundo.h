// The paint undo of the current image: while tools and filters paint into the
// page image they mark the 64x64 tiles they touch; closing the paint step keeps
// the layer's frame as it was (sharing its tiles) in the project's "Undo"
// sequence under an "Image Change" record and packs only the marked tiles of the
// page image back into the layer. Undo and redo swap the kept frame with the
// layer's. Interface thread only.
#pragma once

class cMultiProject;

// Whether the paint undo has been started (MUStart).
extern bool sgUndoIsGood;

// Marks the tiles of the current project's image that the rectangle (corners in
// any order, included) touches. A rectangle wholly outside the image marks nothing.
void MultiUndo_SetZone(int x0, int y0, int x1, int y1);
// Closes the pending paint step of a project (null: the current one): records
// "Image Change" and packs the marked tiles into the current layer. Nothing when
// no step is pending. 0 when the step stays pending (the record data could not be
// had or the layer could not store the page), else 1.
int MultiUndo_DoUndoAndCompressImage(cMultiProject* project);
// Packs the marked tiles of the page image into the current layer without a record
// and ends the pending step. 0 when the layer could not store it (still pending).
int MultiUndo_CompressImage(cMultiProject* project);
// Gives the current project a new, empty "Undo" sequence; the old one is freed
// with its images (the records that kept them must be gone). Answers 1.
int MultiUndo_Restart();
// The first call restarts the current project's paint undo and sets sgUndoIsGood;
// later calls do nothing. Answers 1.
int MUStart();
void MUCancel();
int MultiUndo_LayerChange();
int MultiUndo_ShutDown();

// Callbacks of an "Image Change" record. Undo and redo are the same swap.
int MUUndo(void* data);
int MURedo(void* data);
int MUSize(void* data);
void MUFree(void* data);
