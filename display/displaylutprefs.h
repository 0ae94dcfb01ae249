// The monitor colour settings behind the display lookup tables: read and
// written in the preference section "Monitor Gamma", set by the settings panel.
#pragma once

// Gamma, gain and offset per channel (red, green, blue), then the three locks;
// answers whether the correction is on.
int GetDisplayLut(double* gammaRed, double* gammaGreen, double* gammaBlue, double* gainRed, double* gainGreen,
                  double* gainBlue, double* offsetRed, double* offsetGreen, double* offsetBlue, int* lockGamma,
                  int* lockGain, int* lockOffset);
// Stores the settings, gives every project a new table and redraws the gadgets that use it.
[[nodiscard]] int SetDisplayLut(double gammaRed, double gammaGreen, double gammaBlue, double gainRed, double gainGreen,
                                double gainBlue, double offsetRed, double offsetGreen, double offsetBlue, int enable, int lockGamma,
                                int lockGain, int lockOffset);
void LoadDisplayLut();
void SaveDisplayLut();
