// The display devices: external picture outputs installed by plug-ins and by
// the program's own video outputs, their enable and lock rules, the global
// output modes (master enable, keying, fit) and the pictures sent to them: the
// page while the user works, frames during playback.
//
// One lock guards the registry, taken by the interface thread when it changes
// or walks it and by the player thread when it sends frames.
#pragma once

struct PIDisplay;
struct VideoBlock;

// Registry (interface thread).
// 0 for a null record or name; else a new entry (available, disabled) and 1.
int InstallDisplayDevice(PIDisplay* device);
// The name of the entry at index; null outside the registry.
char const* EnumDisplayDevice(int index, unsigned long);
int DisplayDeviceCount();
// The first entry of that name, ignoring case; null if none.
PIDisplay* GetDisplayDevice(char const* name);
int GetDisplayDeviceEnable(char const* name);
// A null or empty name affects every entry, else the first of that name.
void EnableDisplayDevice(char const* name, bool enable);
// Exclusive use by a plug-in: null when unknown or already locked.
PIDisplay* LockDisplayDevice(char const* name, unsigned long);
void UnlockDisplayDevice(PIDisplay* device);
// Shutdown: closes and forgets every device and releases the temporary block.
void CloseAllDisplayDevices();

// Global modes.
void DevDisplayEnable(int on);
void DevDisplayKeyMode(int key);
void DevDisplayPauseKey();
void DevDisplayUnpauseKey();
void DevDisplaySetEnableAndKeyMode(int on, int key);
void DevDisplayFitMode(int fit);
void DevDisplay_Clear();
void DevDisplay_ForceRedrawDevDisplay();
int DevDisplayEnabled();
int DevDisplayKeyModeValue();
int DevDisplayFitModeValue();

// Pictures.
enum : int { kDevDisplayShown = 65536 }; // source: the displayed pixels, not the work block
void DevDisplay_RefreshArea(int x, int y, int width, int height, int flags);
void DevDisplay_RefreshPixel(int x, int y, int flags);
void DevDisplay_Ticks();
void DevDisplay_FitVideoBlock(VideoBlock* block);
// Player thread: one frame; the largest time per frame a device reported.
double DevDisplay_BltVideoBlock(VideoBlock* block);
int DevDisplay_InitOutput();
void DevDisplay_CloseOutput();

// The fit scale of a picture of width w, lines l and aspect a on a device of
// output size dw × dh and aspect da, in picture pixels per device pixel; false
// (and nothing written) when any size or aspect is not positive.
bool DevDisplay_FitScale(double w, double l, double a, double dw, double dh, double da, double* zx, double* zy);
