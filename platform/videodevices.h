// Video output and input devices, the display devices and the external display.
//
// Stand-in: until video devices exist none is found: nothing is registered, ticked, saved or
// closed.
#pragma once

// Start-up: one video output device per output found; the video input device.
inline void InitMacOSXVideoOut() {}
inline void InitMacOSXVideoIn() {}
// Exit: every video output device.
inline void CloseMacOSXVideoOut() {}
// Start-up: the display devices' enable, key and fit modes.
inline void VD_Start() {}
// The external display view of the current project.
inline void CreateDisplayRefresh() {}
// Exit: every display device, the device list and its buffers.
inline void CloseAllDisplayDevices() {}
// One tick of the display devices (the main loop's idle time).
inline void DevDisplay_Ticks() {}
