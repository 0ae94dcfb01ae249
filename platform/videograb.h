// Grabbing frames from the current video input device.
//
// Stand-in: until video input exists there is no device to grab from and no grab setting to show.
#pragma once

inline void VD_VideoGrab() {}
inline void VD_VideoGrabMode() {}
inline void VD_VideoGrabLenght() {}
inline void VD_VideoGrabIncreaseLenght() {}
inline void VD_VideoGrabDecreaseLenght() {}
