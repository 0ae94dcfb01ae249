// Settings of the video device panel and their preferences (section
// "DeviceSet").
//
// Stand-in: the panel, the video devices and the display devices are not built yet: no panel opens,
// the device choice is only held here, and there are no display devices to enable.
#pragma once

struct HReq;

namespace nDeviceSet {

extern HReq* VDeviceReq;         // the open panel, or null
extern int ReqX, ReqY;           // panel position
extern int VideoINGrabMode;      // 0 into the current layer, 1 into a new layer
extern int VideoINGrabDup;       // grab length in frames
extern int VideoINGrabFix;       // field handling 0 to 3
extern int VideoOUTEnable;       // output to the display devices on
extern int VideoOUTKeyer;        // keying on
extern int VideoOUTSizeMode;     // 1: fit mode on
// The current video input device, input and mode, and the overlay mode.
extern int VideoDevNum, VideoDevInput, VideoDevMode, VideoDevOverlay;

} // namespace nDeviceSet

void LoadDeviceSetPrefs();
void SaveDeviceSetPrefs();
