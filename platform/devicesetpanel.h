// The video device settings panel.
//
// Stand-in: until video devices exist the panel never opens.
#pragma once

inline void OpenVDeviceMenu() {}
inline void CloseVDeviceMenu() {}
