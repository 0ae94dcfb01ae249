// Undo records of structural edits of layers and images. Each maker is called
// right after its edit and adds one record to the current project's undo list
// (or the open group); when the record's data cannot be allocated the edit stays
// done without undo.
#pragma once

class cLayer;
class cPackAnim;

// "New Layer": the layer was inserted into the current project.
void MakeUndoNewLayer(cLayer* layer);
// "Delete Layer": the layer was removed from under `above`; the record keeps it.
void MakeUndoDeleteLayer(cLayer* layer, cLayer* above);
// "Change Layer": the current layer and frame changed. Consecutive changes merge
// into one record that goes back to the first layer and frame.
void MakeUndoChangeCLayer(cLayer* from, cLayer* to, int fromFrame, int toFrame);
// "Change Layer": a layer's settings changed; before is a copy made before the
// change, now owned by the record.
void MakeUndoChangeLayer(cLayer* layer, cLayer* before);
// "Move Layer": the layer was moved from under `above` (null: the top).
void MakeUndoPosLayer(cLayer* layer, cLayer* above, int redraw);
// "Move Layer": the current layer moved; undo runs PUMoveCurrentLayer(undoGap,
// undoShift) and redo PUMoveCurrentLayer(redoGap, redoShift).
void MakeUndoMoveLayer(int undoShift, int undoGap, int redoShift, int redoGap);
// "Filter Layer": before holds the current layer's images from frame first on as
// they were before a filter ran (the record owns it); quiet skips the proxy notice.
void MakeUndoFilterLayer(cPackAnim* before, int first, int quiet);
// "Add Images": count images were added after the current frame.
void MakeUndoAddImagesLayer(int count, int duplicate);
// "Insert Images": count empty images were inserted at the frame.
void MakeUndoInsertImagesLayer(int frame, int count);
// "Duplicate Images": each image of first..last got count copies.
void MakeUndoDupImagesLayer(int count, int first, int last);
// "Paste Images": the images first..last were pasted into the current layer.
void MakeUndoPasteImagesLayer(int first, int last);
// "Remove Images": PURemoveImages removed count images at first into `removed`
// (owned by the record).
void MakeUndoRemoveImagesLayer(cPackAnim* removed, int first, int count, int shift);
// "Reverse Images": the order of first..last is about to be reversed.
void MakeUndoReverseImages(int first, int last);

// The undo callback of current-layer change records.
int MUCLUndo(void* data);
