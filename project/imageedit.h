// Changing the images of the current project's current layer. PU operations
// record undo and redraw; pu_ operations are the bare changes that undo replays
// and refuse nothing. All of them pack pending paint before and reload the page
// image after.
#pragma once

class cPackAnim;

// Makes a frame current (clamped to the current layer's range); keep non-zero
// packs pending paint without an undo record. Answers 1.
int pu_ChangeCurrentImageEx(int frame, int keep);
// The same in the undo group "Change Current Image".
void PUChangeCurrentImage(int frame);

// count images after the current one: empty ones, or shared copies of it when
// duplicate is non-zero. Answers 1.
int pu_AddImageToLayer(int count, int duplicate);
int PUAddImageToLayer(int count, int duplicate);
// count empty images before the frame. Answers 1.
int pu_InsertImageToLayer(int frame, int count);
// 0 for a locked layer or one of a read-only type.
int PUInsertImageToLayer(int frame, int count);
// After each of run images from the frame, count empty images (undo group
// "Insert Images"). 0 when refused.
int PUInsertTweenImagesToLayer(int frame, int run, int count);
// Each image of first..last followed by count shared copies of itself / the inverse.
int pu_DuplicateImageSelection(int count, int first, int last);
int PUDuplicateImageSelection(int count, int first, int last);
int pu_RemoveDuplicateImageSelection(int count, int first, int last);
// Removes count images at the frame. Answers 1.
int pu_RemoveImages(int frame, int count);
// The same with undo when keep is non-zero (the removed images are kept by the
// record); shift non-zero moves the range so that the later images keep their
// frames. 0 when refused.
int PURemoveImages(int frame, int count, int keep, int shift);
// Puts the images of a sequence back as PURemoveImages removed them. Answers 1.
int PUUndoRemoveImages(cPackAnim* removed, int frame, int count, int shift);
// Reverses the order of first..last (in an interlaced project also exchanging the
// fields of each image). Answers 1.
int pu_ReverseImages(int first, int last);
// The same for an animation layer with undo ("Reverse Images Order").
void PUReverseImages(int first, int last);
// Pastes the images of a sequence before the current image (a still layer takes
// the first image as paint). 1, or 0 when refused or out of memory. No undo.
int PUPasteAnimToLayer(cPackAnim* seq);
// Every frame of first..last shows the current image (with undo). 0 for a still layer.
int PUCopyCurrentImageToSelection(int first, int last);
