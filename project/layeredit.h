// Changing the layer list of a project: insert, remove, create, delete, move and
// rename. A null project is the current one. PU...User... operations record
// undo and redraw; the others are bare changes.
#pragma once

class cMultiProject;
class cLayer;
class cPackAnim;

// Inserts a layer after `after` (at the top when null); its panel selection is cleared.
void PUInsertLayer(cMultiProject* project, cLayer* after, cLayer* layer);
// Unlinks the layer when it is listed in the project; the current layer stays
// (callers change it first). Answers the layer.
cLayer* PURemoveLayer(cMultiProject* project, cLayer* layer);
// Destroys a layer (null ignored).
void PUFreeLayer(cLayer* layer);
// A still layer under `layer` (above it when above is non-zero), named when a
// name is given, made current at the current image (undo group "New Layer").
cLayer* PUUserNewLayer(cLayer* layer, char const* name, int above);
// A still layer under the current one, starting at frame 0, made current (undo
// group "New Layer").
cLayer* PUCreateNewLayer(char const* name);
// Deletes a layer with undo; the current layer goes to PUUserDeleteCurrentLayer.
int PUUserDeleteLayer(cLayer* layer, int redraw);
// Deletes the current layer with undo, making the nearest unlocked layer below
// (else above; else a new one) current. 0 for a locked current layer.
int PUUserDeleteCurrentLayer(int redraw);
// Moves the current layer to a gap of the list (0 above the first layer, the
// layer count below the last) and its range by shift, the current frame along
// (CurrentFrameFollows). No undo, no redraw. 0 when the gap names no place or
// the range is refused.
int PUMoveCurrentLayer(int gap, int shift);
// Renames a layer (without a name, asks for one: 0 when cancelled). Answers 1.
int PUUserRenameLayer(cLayer* layer, char const* name);
// The layer's image at a frame inserted into a sequence at a position (shared).
int PUPasteLayerToAnim(cPackAnim* seq, int pos, cLayer* layer, int frame);

// Copies a name into a layer's name field, cut to the field.
void PUSetLayerName(cLayer* layer, char const* name);
