// Grabbing one picture from the current video input device into the current
// project, as a new layer or into the current layer, exposed for a number of
// frames, as one undoable step.
#pragma once

struct RGBABlock;
struct VideoDevice;

namespace nDeviceSet {
// Settings of the device panel used here (kept with its preferences).
extern int VideoINGrabMode; // 0 into the current layer, 1 into a new layer
extern int VideoINGrabDup;  // grab length in frames
extern int VideoINGrabFix;  // field handling 0 to 3
} // namespace nDeviceSet

// The field option of a field handling: 0 -> 3, 1 -> 1, 2 -> 2, 3 -> 0.
int GrabFieldOption(int fieldHandling);

// One picture of the input and mode, waiting at most timeout seconds: beeps
// once on success, twice on failure; the caller owns the block (null on
// failure). Field option: 0 one field rebuilt from the other, 1 the odd rows
// kept, 2 the even rows kept, 3 the frame unchanged.
RGBABlock* VideoGrab(VideoDevice* device, int input, int mode, int fieldOption, double timeout = 0.5);
// Through the device's own grab entry (version 2 or more); null otherwise.
RGBABlock* VideoGrab(VideoDevice* device, int);

// The picture into a new layer named "<text 30620>-<n>" / into the current
// layer (or its selected range), count frames long.
void GrabInNewLayer(RGBABlock const* picture, int count);
void GrabInCurrentLayer(RGBABlock const* picture, int count);

// The panel's grab with its settings; warns without a device.
void Grab();
// The script's grab: where 0 current layer, 1 new layer.
void QuorvelGrab(int where, int count);
