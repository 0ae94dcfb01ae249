// The pen connection settings: the speed scale and response curve, the
// direction and orientation offsets and the fade length from which the pointer
// dispatch computes the speed, direction, orientation and fade channels; their
// preferences and their panel.
#pragma once

struct HReq;

// Fade length: pixels over which the fade channel falls from 1 to 0 (at least 1).
extern double C_Fade;
// Orientation and direction offsets, degrees within (-360, 360).
extern int C_Orien;
extern int C_Dir;
// Speed scale: Speed x 100 pixels a second is full speed (at least 1).
extern int Speed;
// Control point of the speed curve, nominally 0 .. 255.
extern int SpeedX;
extern int SpeedY;
// Speed response: entry i is the output for input i, both 0 .. 255.
extern unsigned char SpeedTable[256];
// The panel while it is open.
extern HReq* CSettingsReq;

// Section "ConnectionSettings" of the current configuration.
void LoadConnectionSettingsPrefs();
void SaveConnectionSettingsPrefs();

void OpenConnectionSettingsPanel();
void CloseConnectionSettingsPanel();
int AICSettingsMsg(HReq* req, int message, void* data);

// The 256-entry table as a 64 x 64 image of the gadget.
void DrawLUT(HReq* req, int id, unsigned char const* table);
// The speed curve: the quadratic from (0, 0) to (255, 255) pulled towards (x, y).
void Gbezier(int x, int y, unsigned char* table);
// The cubic Hermite curve from (x0, y0) to (x1, y1) with tangents (tx0, ty0)
// and (tx1, ty1), written into entries 0 .. n (n at least 2, table n + 1 long).
void GBezier3(int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1, unsigned char* table, int n);
// Fills the entries between a and b by halving.
void milieu(int a, int b, unsigned char* table);
