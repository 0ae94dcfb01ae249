// What the layers of a project show at a frame, and the frame range of a project.
// A null project is the current one; a null layer the project's current layer.
#pragma once

#include <cstdint>

class cMultiProject;
class cLayer;
struct RGBABlock;

// 1 when the layer shows an image at the frame (its frame through image), else 0;
// swap (always written when given) tells that its fields must be exchanged.
int PUIsImageDisplayed(cMultiProject* project, cLayer* layer, int frame, int* image, bool* swap);
// First and last frame: of the visible layers and the current one in display mode 1,
// of the current layer in mode 0.
int ProjectGetFirstImageNum(cMultiProject* project);
int ProjectGetLastImageNum(cMultiProject* project);
int GetFirstImageNum();
int GetLastImageNum();
// First and last frame of playback.
int PUFirstImage(cMultiProject* project);
int PULastImage(cMultiProject* project);
// The layer's start and stop; a null layer is the current project's current layer.
int PUGetLayerStart(cLayer* layer);
int PUGetLayerStop(cLayer* layer);
// Copies what the layer shows at a frame into a block of the project's size
// (cleared when it shows nothing). 0 for a block of another size.
int PUCopyProjectLayerImage(cMultiProject* project, cLayer* layer, int frame, RGBABlock* block);
// Blends it into the block at an opacity factor (0 to 1); the block stays when
// nothing is shown. 0 for a block of another size.
int PUBlendProjectLayerImage(cMultiProject* project, cLayer* layer, int frame, RGBABlock* block,
                             double factor);
// Hands what the layer shows at a frame over by rectangles of the project's picture that
// cover it once, from any thread of the parallel runner: visit(data, x, y, w, h, pixels,
// stride), the pixels valid during the call. The result of cPackAnim::VisitImage; -1 when
// the picture must be read whole (PUCopyProjectLayerImage) instead, or nothing is shown.
int PUVisitProjectLayerImage(cMultiProject* project, cLayer* layer, int frame,
                             void (*visit)(void*, int, int, int, int, std::uint32_t const*, int), void* data);
