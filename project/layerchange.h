// Changing the current layer of the current project, and the bracket around
// every change of the current layer's images: the pending paint step is packed
// into the layer before, and the page image is reloaded from it after.
#pragma once

class cLayer;

// Closes the pending paint step and packs the page image into the layer.
void PUPreLayerChange();
// Reloads the page and undo images from the current layer at the current image;
// keep 0 also tells the paint undo that the layer changed.
void ValidImageChange(int keep);
// ValidImageChange, then tells the keyframed filters the current image.
void PUPostLayerChange(int keep);
// Reloads the page and undo images only.
void PUPostProjectChange();
// Closes the pending paint step; answers 1.
int PUFixCurrentImage();

// The frame a change to `frame` makes current on the layer: clamped to its
// range (the frame itself without a layer).
int LayerFrame(cLayer const* layer, int frame);

// The current frame moved by delta along with the current layer; one that would
// leave the frames a project holds lands on the layer's nearest frame instead.
void CurrentFrameFollows(cLayer const* layer, long long delta);

// Makes a layer current at a frame (clamped to its range) without undo; a null or
// already current layer only changes the image. Answers the page reload's result.
int pu_ChangeCurrentLayer(cLayer* layer, int frame);
// The same in the undo group "Change Current Layer"; 0 for a null layer.
int PUChangeCurrentLayer(cLayer* layer, int frame);
