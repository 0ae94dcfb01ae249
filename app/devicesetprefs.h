// The video device panel: current video input device, input and mode, live
// picture, video opacity and grabs (input tab); output to the display devices,
// the external display's refresh mode, keying, fit and one display device's
// enable and mode (output tab). Its settings live in the preferences section
// "DeviceSet".
#pragma once

#include "pluginhost/videograb.h"

struct HReq;

namespace nDeviceSet {

extern HReq* VDeviceReq;         // the open panel, or null
extern int ReqX, ReqY;           // panel position
extern int CTabs;                // 0 input, 1 output
extern int YTabs;                // top of the tab's gadgets
extern int VideoOUTEnable;       // output to the display devices on
extern int VideoOUTKeyer;        // keying on
extern int VideoOUTSizeMode;     // 1: fit mode on
enum { kOutDeviceSize = 512 };
extern char sgCurrentVideoOutDevice[kOutDeviceSize]; // chosen display device; empty: none

} // namespace nDeviceSet

void LoadDeviceSetPrefs();
void SaveDeviceSetPrefs();

void OpenVDeviceMenu();
void CloseVDeviceMenu();
// The panel's message function.
int AIVDeviceFonc(HReq* req, int message, void* data);
// The current project's video opacity from a percent (clamped to 0 .. 100).
void VideoDevice_Opacity(int percent);
// The panel shows the current project's opacity.
void VideoDevice_ProjectChange_Panel();
// Start-up, after the preferences: fit, enable and key modes of the devices.
void VD_Start();
// Keyboard actions.
void VD_VideoGrabMode();
void VD_VideoGrabLenght();
void VD_VideoGrabIncreaseLenght();
void VD_VideoGrabDecreaseLenght();
void VD_VideoGrab();
// A name shortened to a width in the interface font: the middle becomes "...".
void AdjustStringLength(char const* src, char* dst, int size, int width);
// Copies a display device name into the chosen name, cut to fit.
void ChooseOutDeviceName(char const* name);
