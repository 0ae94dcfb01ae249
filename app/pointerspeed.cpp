/*
 * Turns successive pointer positions into four channels: speed, direction, orientation and fade.
 * State is kept between calls, with a separate last sample for speed, direction and fade, since
 * each moves on under its own condition. Distances in y are multiplied by the project's pixel
 * ratio before use.
 */
#include "app/pointerspeed.h"

#include "app/calcangle.h"
#include "platform/services.h"
#include "project/currentproject.h"
#include "project/multiproject.h"
#include "raster/pointdevice.h"
#include "tools/brushes/connectionsettings.h"

#include <cmath>
#include <numbers>

namespace {

struct Sample {
    double x = 0, y = 0;
};

Sample sgSpeedSample;
double sgSpeedTime = 0;
double sgSpeed = 0;
Sample sgDirSample;
double sgDirection = 0, sgOrientation = 0;
Sample sgFadeSample;
bool sgStroke = false;
double sgFade = 1.0;

void Set(cPointDevice* d, int channel, double value)
{
    d->Channels[channel].Present = 1;
    d->Channels[channel].Value = value;
}

} // namespace

void ResetPointerSpeed()
{
    sgSpeedSample = sgDirSample = sgFadeSample = Sample();
    sgSpeedTime = 0;
    sgSpeed = sgDirection = sgOrientation = 0;
    sgStroke = false;
    sgFade = 1.0;
}

void CalcSpeedPointerAndDirection(cPointDevice* d)
{
    if (!d || !cMultiProject::Current())
        return;
    const double factor = CurrentProjectPixelRatio();
    const double pi = std::numbers::pi;
    const double x = d->X, y = d->Y;

    // Speed.
    double now = fCurrentTime();
    double dx = x - sgSpeedSample.x, dy = (y - sgSpeedSample.y) * factor;
    double d2 = dx * dx + dy * dy;
    double elapsed = now - sgSpeedTime;
    // Short or too recent moves leave the sample alone, so slow movement adds up until it counts;
    // the last speed is sent meanwhile.
    if (d2 >= 0.98 && elapsed >= 0.1) {
        int scale = Speed ? Speed : 10;
        // With Speed 20, 200 pixels in 0.2 seconds give 1000 / 2000 = 0.5, table index 127. The
        // limits to 0 and 1 keep the index within 0 to 255.
        double v = std::sqrt(d2) / elapsed / (scale * 100.0);
        if (v > 1.0)
            v = 1.0;
        if (!(v > 0.0))
            v = 0.0;
        sgSpeed = SpeedTable[int(v * 255)] / 255.0;
        sgSpeedSample = {x, y};
        sgSpeedTime = now;
    }
    Set(d, cPointDevice::Speed, sgSpeed);

    // Direction and orientation.
    dx = x - sgDirSample.x;
    // The difference is reversed here, so a falling y counts as positive.
    dy = (sgDirSample.y - y) * factor;
    if ((x != sgDirSample.x || y != sgDirSample.y) && dx * dx + dy * dy > 1.001) {
        double a = CalcAngle(dx, dy);
        // The absolute value makes opposite directions give the same orientation.
        sgOrientation = std::fabs(std::cos(a + C_Orien * pi / 180.0));
        double dir = a + C_Dir * pi / 180.0;
        if (dir >= 2 * pi)
            dir -= 2 * pi;
        else if (dir < 0)
            dir += 2 * pi;
        sgDirection = dir / (2 * pi);
        sgDirSample = {x, y};
    }
    Set(d, cPointDevice::Direction, sgDirection);
    Set(d, cPointDevice::Orientation, sgOrientation);

    // Fade along a stroke.
    if ((d->Buttons & 7u) == 0) {
        // The first call after a release sends 0, and the following ones 1 until a button is
        // pressed.
        sgFade = sgStroke ? 0.0 : 1.0;
        sgStroke = false;
    } else if (!sgStroke) {
        sgFade = 1.0;
        sgStroke = true;
    } else {
        dx = x - sgFadeSample.x;
        dy = (y - sgFadeSample.y) * factor;
        // C_Fade is the distance that uses up the whole fade: at 200, a step of 50 takes off 0.25.
        // Zero or less means no fading.
        if (C_Fade > 0)
            sgFade -= std::sqrt(dx * dx + dy * dy) / C_Fade;
        if (sgFade < 0)
            sgFade = 0;
    }
    sgFadeSample = {x, y};
    Set(d, cPointDevice::Fade, sgFade);
}
