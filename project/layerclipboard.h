// Copying layers and images of the current project into the clipboard, pasting
// them back as undoable groups, and duplicating layers.
#pragma once

class cLayer;

// Clipboard data release functions: a sequence of images (type 1) / a list of
// layers (type 2).
void clFreeImages(void* data);
void clFreeLayers(void* data);

// A copy of one layer into the clipboard as a layer list. 1, or 0 on failure.
int CLCopyLayer(cLayer* layer);
// Copies of the current project's selected layers (selection bytes set) when the
// active selection is of layers; an empty list otherwise.
int CLCopyLayers();
// Frames first to last of the current layer (first > last: no image). 1, or 0
// after a warning when a frame cannot be copied (the clipboard keeps its item).
int CLCopyImages(int first, int last);
// Pastes clipboard images into the current layer at the current frame: the image
// count times the paste's result, 0 without images in the clipboard.
int CLPasteImages();
// Pastes clipboard layers directly above the current layer (resized to the
// project when they come from a project of another size). 1, or 0 without layers
// in the clipboard.
int CLPasteLayers();
// Duplicates the selected layers (each copy directly above its layer) or, with
// none selected, the current layer (the copy below it becomes current).
int CLDuplicateLayer();
