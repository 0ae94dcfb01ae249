// The video input devices (cameras, capture cards) and the current device,
// input and mode. Devices are appended and stay listed; their records belong
// to whoever added them. Main thread only.
#pragma once

struct VideoDevice;

// Appends a device (null is ignored).
extern "C" void AddVideoDevice(VideoDevice* device);
// The device at index (0 the first added); null when outside the list.
extern "C" VideoDevice* EnumVideoDevice(int index);
int VideoDeviceCount();

// The current selection; a negative device number means no device.
int GetCurrentVideoDeviceNum();
void SetCurrentVideoDeviceNum(int device);
int GetCurrentVideoDeviceInput();
void SetCurrentVideoDeviceInput(int input);
int GetCurrentVideoDeviceMode();
void SetCurrentVideoDeviceMode(int mode);
int GetCurrentVideoOverlayMode();
void SetCurrentVideoOverlayMode(int mode);

// The record of the current device; null when there is none.
VideoDevice* GetCurrentVideoDevice();
// Its name; localised text 30621 when there is no device.
char const* GetCurrentVideoDeviceName();
// The current device's settings dialog, when it has one.
void ConfigureCurrentVideoDevice();

// Empties the list and resets the selection (tests and exit).
void ResetVideoDevices();
