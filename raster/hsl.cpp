/*
 * Converts by the usual piecewise formulas, with the hue handled in degrees inside and as a
 * fraction of 360 outside.
 */
#include "raster/hsl.h"

#include <algorithm>

int RGB_to_HSL(double r, double g, double b, double* h, double* s, double* l)
{
    const double mx = std::max(r, std::max(g, b));
    const double mn = std::min(r, std::min(g, b));
    *l = (mx + mn) / 2;
    if (mx == mn) {
        *s = 0;
        return 1;
    }
    const double d = mx - mn;
    *s = *l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    double hue;
    if (r == mx)
        hue = (g - b) / d;
    else if (g == mx)
        hue = 2 + (b - r) / d;
    else
        hue = 4 + (r - g) / d;
    // The colour (1, 0, 0.5) gives (0 - 0.5) / 1 = -0.5, that is -30 degrees, raised to 330 and
    // stored as about 0.9167.
    hue *= 60;
    if (hue < 0)
        hue += 360;
    *h = hue / 360;
    return 0;
}

namespace {

// From m1 the value climbs to m2 over 0-60 degrees, stays there until 180, falls back by 240 and
// rests at m1.
double ChannelAt(double m1, double m2, double a)
{
    while (a > 360)
        a -= 360;
    while (a < 0)
        a += 360;
    if (a < 60)
        return m1 + (m2 - m1) * a / 60;
    if (a < 180)
        return m2;
    if (a < 240)
        return m1 + (m2 - m1) * (240 - a) / 60;
    return m1;
}

} // namespace

void HSL_to_RGB(double h, double s, double l, double* r, double* g, double* b)
{
    if (s == 0) {
        *r = *g = *b = l;
        return;
    }
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    const double hue = 360 * h;
    *r = ChannelAt(m1, m2, hue + 120);
    *g = ChannelAt(m1, m2, hue);
    *b = ChannelAt(m1, m2, hue - 120);
}
