// The program's own video devices at start-up and exit.
#pragma once

// Start-up: one display device per video output found, installed disabled.
void InitMacOSXVideoOut();
// Start-up: one video input device per capture device found.
void InitMacOSXVideoIn();
// Exit, after CloseAllDisplayDevices: the program's own devices.
void CloseMacOSXVideoOut();
