// Layers found from the picture: the layer under a point, a new layer from the
// selection, and a layer's icon.
#pragma once

class cMultiProject;
class cLayer;
struct RGBABlock;
struct SelectionMask;

// The layer whose pixel at (x, y) of the current image is opaque enough (alpha
// above 10); a popup chooses among several. Null outside the project or when
// cancelled.
cLayer* PUPickLayer(int x, int y);
// A new layer above the current one holding its image (or its selected range of
// images) masked by the selection; block is a work block of the project's size.
cLayer* PUCopySelectionToNewLayer(SelectionMask* mask, RGBABlock* block);
// The icon of a layer at a frame (clamped to its range), in the project's icon
// block, which the caller does not free. Null when no icon block can be made.
RGBABlock* PUGetLayerIcon(cMultiProject* project, cLayer* layer, int frame);
