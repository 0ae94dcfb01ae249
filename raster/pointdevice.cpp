/*
 * Mixes two pointer samples and drops the optional channels of one. The mix starts as a copy of a,
 * so what is not mixed, such as Buttons, comes from a at any t. A channel held by both is
 * interpolated; one held by a single sample is taken unchanged.
 */
#include "raster/pointdevice.h"

#include <cmath>

cPointDevice::cPointDevice()
    : Device(0), Kind(0), Buttons(0), Qualifiers(0), X(0), Y(0), RawX(0), RawY(0), Channels{}
{
}

void MixPointDevice(cPointDevice* a, cPointDevice* b, cPointDevice* out, double t)
{
    *out = *a;
    out->X = a->X + (b->X - a->X) * t;
    out->Y = a->Y + (b->Y - a->Y) * t;
    out->RawX = a->RawX + (b->RawX - a->RawX) * t;
    out->RawY = a->RawY + (b->RawY - a->RawY) * t;

    for (int i = 0; i < cPointDevice::ChannelCount; ++i) {
        const cPointDeviceChannel& ca = a->Channels[i];
        const cPointDeviceChannel& cb = b->Channels[i];
        cPointDeviceChannel& co = out->Channels[i];
        if (ca.Present && cb.Present) {
            double va = ca.Value;
            double vb = cb.Value;
            // Angles over half a turn apart are nearer through zero: 0.9 and 0.1 at t 0.75 mix as
            // 0.9 and 1.1, giving 1.05, stored as 0.05.
            const bool wrap = cPointDevice::IsAngle(i) && std::abs(va - vb) > 0.5;
            if (wrap) {
                // Shorter arc: lift the smaller angle by a turn for the mix.
                if (va < vb)
                    va += 1.0;
                else
                    vb += 1.0;
            }
            double v = va + (vb - va) * t;
            if (wrap) {
                if (v >= 1.0)
                    v -= 1.0;
                else if (v < 0.0)
                    v += 1.0;
            }
            co.Value = v;
        } else if (cb.Present) {
            co.Present = 1;
            co.Value = cb.Value;
        }
    }
}

void ClearPointDeviceFlags(cPointDevice* device)
{
    if (!device)
        return;
    for (cPointDeviceChannel& channel : device->Channels)
        channel.Present = 0;
}
