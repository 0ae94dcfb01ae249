// Conversions between RGB and hue, saturation, lightness; every value in 0 ... 1,
// the hue a fraction of a turn.
#pragma once

// Writes s and l, and h unless the colour is grey; answers 1 for a grey colour
// (s = 0, h left as it was), 0 otherwise.
int RGB_to_HSL(double r, double g, double b, double* h, double* s, double* l);

void HSL_to_RGB(double h, double s, double l, double* r, double* g, double* b);
