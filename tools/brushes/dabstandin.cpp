// Stand-in: dab builders and pen connections (tools/brushes/dabstandin.h).
#include "tools/brushes/dabstandin.h"

#include "core/profile.h"
#include "project/himage.h"
#include "raster/maskblock.h"
#include "raster/pointdevice.h"
#include "requester/aibuttoncalls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// The smoothed radial table, 8 entries per pixel of radius.
std::vector<unsigned short> RadialTable(cProfile* profile, double gain, double radius, double& l)
{
    // The table is indexed in eighths of a pixel: a radius of 10 gives l = 80 and n = 81. The
    // extra entries in raw let the averaging window read past n.
    l = 8.0 * radius;
    const int n = int(l + 1);
    std::vector<unsigned short> raw(std::size_t(n) + 16, 0), t(std::size_t(n) + 8, 0);
    if (profile)
        profile->BuildLUT(raw.data(), l);
    // Clears what lies beyond the rim, so the average fades out there: with l = 80, entry 80 takes
    // in raw[80] and seven zeros. Without a profile the whole table stays 0.
    for (int i = int(l) + 1; i < int(raw.size()); ++i)
        raw[std::size_t(i)] = 0;
    for (int i = 0; i <= n; ++i) {
        double sum = 0;
        for (int k = 0; k < 8; ++k)
            sum += raw[std::size_t(i + k)];
        t[std::size_t(i)] = static_cast<unsigned short>(std::clamp(gain * sum / 8.0, 0.0, 65535.0));
    }
    return t;
}

struct Name {
    int code;
    char const* text;
};
// In the order names are matched.
constexpr Name kNames[] = {{10, "Pressure"}, {4, "Speed"},      {11, "Tilt"},     {12, "Tilt Direction"},
                           {17, "Rotation"}, {13, "Wheel"},     {14, "Channel 14"}, {15, "Channel 15"},
                           {5, "Direction"}, {8, "Random"},     {6, "Orientation"}, {7, "Fade"}};

char const* NameOf(int code)
{
    for (const Name& n : kNames)
        if (n.code == code)
            return n.text;
    return nullptr;
}

// The index of a code's channel in the sample, or -1 for a code without one, such as 0 or Random
// (8).
int Channel(int code)
{
    switch (code) {
    case 4: return cPointDevice::Speed;
    case 5: return cPointDevice::Direction;
    case 6: return cPointDevice::Orientation;
    case 7: return cPointDevice::Fade;
    case 10: return cPointDevice::Pressure;
    case 11: return cPointDevice::Tilt;
    case 12: return cPointDevice::TiltDirection;
    case 13: return cPointDevice::Wheel;
    case 14: return 13;
    case 15: return 14;
    case 17: return cPointDevice::Rotation;
    default: return -1;
    }
}

} // namespace

MaskBlock* MakeToolsShapeRatioAngleEx(cProfile* profile, double gain, double radius, double aspect, double angle,
                                      double p)
{
    // Written this way round so that NaN is replaced as well as zero and negative values.
    if (!(p > 0))
        p = 1;
    radius = std::max(radius, 1.2);
    const double k = std::max(aspect, 0.01);
    double l = 0;
    const std::vector<unsigned short> t = RadialTable(profile, gain, radius, l);
    const double c = std::cos(angle), s = std::sin(angle);
    // An ellipse along the axes, or a circle, needs no rotation. This branch measures in pixels
    // and scales by 8 at the lookup; the other works in eighths of a pixel throughout, hence the
    // two bounds below.
    const bool plain = aspect == 1.0 || angle == 0.0 || angle == 2 * M_PI;
    int w, h;
    if (plain) {
        w = 2 * int(std::ceil(radius)) + 1;
        h = std::max(1, 2 * int(std::ceil(k / p * radius)) + 1);
    } else {
        // The half-size is that of the box around the rotated rectangle ri by rk. At 45 degrees
        // with ri = 10 and rk = 5 it is 10.6, rounded up to 11, so w is 23. Odd sizes keep the
        // centre on a pixel.
        const double ri = int(radius), rk = int(radius * k);
        w = 2 * int(std::ceil(std::max(std::fabs(rk * s - ri * c), std::fabs(rk * s + ri * c)))) + 1;
        h = 2 * int(std::ceil(std::max(std::fabs(rk * c + ri * s), std::fabs(ri * s - rk * c)) / p)) + 1;
    }
    MaskBlock* b = AllocMaskBlock(w, h);
    if (!b)
        return nullptr;
    const long bound = long(plain ? radius * radius : l * l);
    // Entries after n are 0, so an index held to the last one adds no paint.
    const int last = int(t.size()) - 1;
    for (int r = 0; r < h; ++r) {
        std::uint16_t* row = b->rows[r];
        for (int col = 0; col < w; ++col) {
            const double dx = col - w / 2;
            double d2;
            if (plain) {
                // Stretches the row offset back to the scale of the radius: with k = 0.5 and
                // square pixels, 5 rows from the centre count as 10 pixels.
                const double v = std::max(k / p, 0.01);
                const double dy = (r - h / 2) / v;
                d2 = float(dx * dx + dy * dy);
                if (d2 <= bound)
                    row[col] = t[std::size_t(std::min(last, int(std::sqrt(d2) * 8)))];
            } else {
                // Rows count downwards, so dy is turned to point up. The offset is rotated into
                // the dab's own axes and the second axis divided by k, which turns the ellipse
                // into a circle of radius l.
                const double dy = (h / 2 - r) * p;
                const double x = 8 * (dx * c + dy * s), y = 8 * (dy * c - dx * s) / k;
                d2 = x * x + y * y;
                if (d2 <= bound)
                    row[col] = t[std::size_t(std::min(last, int(std::sqrt(d2))))];
            }
        }
    }
    return b;
}

MaskBlock* MakeToolsShapeRatioAngle(cProfile* profile, double gain, double radius, double aspect, double angle)
{
    return MakeToolsShapeRatioAngleEx(profile, gain, radius, aspect, angle, HImage.ToolCtx.Aspect);
}

double GetTConnectionValue(const cPointDevice* sample, int code)
{
    // Drawn anew on each call, with both 0 and 1 possible; the sign makes no difference.
    if (code == 8 || code == -8)
        return (std::rand() % 1000) / 999.0;
    const int ch = Channel(std::abs(code));
    // An absent input gives full strength for inverted codes too, not 1 - 1 = 0. Code 0, no
    // connection, ends here as well. With the input present, 0.25 under code -10 gives 0.75.
    if (!sample || ch < 0 || !sample->Channels[ch].Present)
        return 1.0;
    const double v = sample->Channels[ch].Value;
    return code > 0 ? v : 1.0 - v;
}

char* GetTConnectionName(int code, char* buffer, int size)
{
    if (!buffer || size < 1)
        return buffer;
    char const* name = NameOf(std::abs(code));
    // The "0" matches no name, so MakeTConnection reads it back as code 0.
    if (!name)
        std::snprintf(buffer, std::size_t(size), "0");
    else if (code < 0 && code != -8)
        std::snprintf(buffer, std::size_t(size), "-%s", name);
    else
        std::snprintf(buffer, std::size_t(size), "%s", name);
    return buffer;
}

int MakeTConnection(char const* text)
{
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    const bool inverted = *text == '-';
    if (inverted)
        ++text;
    // The rest of the text must match a whole name, in either case. Random ignores the minus:
    // "-random" gives 8, while "-tilt" gives -11.
    for (const Name& n : kNames)
        if (strcasecmp(text, n.text) == 0)
            return n.code == 8 || !inverted ? n.code : -n.code;
    return 0;
}

int GetTConnectionMode(int code)
{
    return code;
}

void SetTConnectionButton(HReq* req, int id, int code)
{
    if (!req)
        return;
    char name[64];
    // The button shows a dash where GetTConnectionName would write "0".
    if (!NameOf(std::abs(code)))
        std::snprintf(name, sizeof name, "-");
    else
        GetTConnectionName(code, name, sizeof name);
    AISetButtonName(req, id, 0, "%s", name);
}
