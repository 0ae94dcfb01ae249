/*
 * Runs three animations that draw on the main screen in a loop until StopFrame ends them, then
 * have the interface redrawn. Nothing is buffered: moving points remember their last positions,
 * and old marks are removed by painting them again in colour 0. In the fireworks, Feu keeps
 * sixteen bursts going; InitBoum makes one, TraceFeu moves and draws it, and KillBoum frees it
 * together with the bursts its rockets made. Bursts use 1/256 pixel units, the sparks of Heaven
 * 1/65536.
 */
#include "app/fireworks.h"

#include "app/aboutanim.h"
#include "core/clock.h"
#include "core/wstring.h"
#include "platform/headless.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "platform/screendraw.h"
#include "platform/services.h"
#include "project/himage.h"
#include "requester/drawhmenu.h"
#include "requester/keyboardstring.h"
#include "requester/waitmove.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr Pixel kWhite = nPixel::Make(255, 255, 255, 255);

// Zero means the main screen's size; without a screen the area is 0 and InitBoum refuses to make a
// burst.
int gAreaW = 0, gAreaH = 0;

int AreaW()
{
    return gAreaW > 0 ? gAreaW : HImage.screen ? HImage.screen->width : 0;
}

int AreaH()
{
    return gAreaH > 0 ? gAreaH : HImage.screen ? HImage.screen->height : 0;
}

void Line(int x0, int y0, int x1, int y1, Pixel colour)
{
    if (HImage.screen)
        HDrawLine(HImage.screen, x0, y0, x1, y1, colour);
}

void ClearScreen()
{
    HImage.screen->fillColour = 0;
    HRectFill(HImage.screen, 0, 0, HImage.screen->width - 1, HImage.screen->height - 1);
}

// Escape or space in the typed keys (the star field's keys steer it first).
bool StopKeys(double* da)
{
    // The whole string is gone through even after a stop key. Plus and minus change the turn per
    // frame by half a degree, in radians, and a full stop halts the turning.
    const cWString keys = GetKeyboardString();
    bool stop = false;
    for (int i = 0; i < keys.Length(); ++i) {
        const wchar_t c = keys.Chars()[i];
        if (c == 27 || c == 32)
            stop = true;
        else if (da && c == '+')
            *da += 0.008726646259971648;
        else if (da && c == '-')
            *da -= 0.008726646259971648;
        else if (da && c == '.')
            *da = 0;
    }
    return stop;
}

// The end of a frame: keys, a button, a quit, or headless (nobody watches).
bool StopFrame(double* da = nullptr)
{
    // Keys come first so that they are read on each frame, headless ones included; the mouse is
    // asked only when nothing else has ended the animation.
    if (StopKeys(da) || Final > 0 || PlatformHeadless())
        return true;
    const int event = WaitMove(0);
    return event == kWaitLeftDown || event == kWaitRightDown || event == kWaitLeftUp;
}

int Sign()
{
    return (std::rand() & 1) ? -1 : 1;
}

// A speed in a disc of radius q.
void DiscSpeed(BoumParticle& p, int q, int vx, int vy)
{
    q = std::max(1, q);
    const int dx = std::rand() % (2 * q) - q;
    // The vertical part is limited by what the horizontal one leaves of the circle: with q 300 and
    // dx 180, room is 240 and dy stays within 239 either way. At dx equal to -q room is 0, and the
    // max keeps the remainder's divisor at 1.
    const int room = int(std::sqrt(double(std::max(0, q * q - dx * dx))));
    const int dy = std::rand() % std::max(1, room) * Sign();
    p.vx = dx + vx;
    p.vy = dy + vy;
}

Pixel Shade(Pixel c, int brightness)
{
    Pixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int b = int((c >> shift) & 0xff);
        // Below 256 the brightness scales a byte, above it adds to it: a byte of 100 becomes 50 at
        // 128, 145 at 300 and 255 at 800. Fresh bursts, at 800, are therefore white whatever their
        // colour, and the colour appears as they fade.
        const int v = brightness < 256 ? b * brightness / 256 : std::min(255, b + brightness - 255);
        out |= Pixel(v) << shift;
    }
    return out;
}

} // namespace

void SetFireworksArea(int width, int height)
{
    gAreaW = width;
    gAreaH = height;
}

int FeuSteps(double seconds)
{
    // 0.034 seconds gives 3 steps; a negative time gives 0.
    return std::clamp(int(seconds * 100), 0, 5);
}

BoumBoum* InitBoum(int countBase, int kindBase, int x, int y, int vx, int vy)
{
    const int W = AreaW(), H = AreaH();
    if (W < 2)
        return nullptr;
    // The zero fill matters: sub must be null for KillBoum and TraceFeu, and particles that are
    // not rockets rely on explodes being 0.
    auto* burst = static_cast<BoumBoum*>(std::calloc(1, sizeof(BoumBoum)));
    if (!burst)
        return nullptr;
    // Base 0 gives kinds 0 to 2, base 1 gives 1 to 3. Kind 0 alone has exploding rockets, so a
    // burst made by a rocket, with base 1, cannot make further ones and the nesting ends at one
    // level.
    const int kind = std::rand() % 3 + kindBase;
    const int b = std::max(1, kind == 0 ? 5 : countBase / 2);
    // Kind 0 has 5 to 9 rockets. A countBase of 1000 gives the other kinds 500 to 999 particles,
    // and 200 gives 100 to 199.
    const int count = std::rand() % b + b;
    burst->particles = static_cast<BoumParticle*>(std::calloc(std::size_t(count) + 1, sizeof(BoumParticle)));
    if (!burst->particles) {
        std::free(burst);
        return nullptr;
    }
    burst->count = count;
    burst->brightness = 800;
    const double cx = x - W / 2, cy = H - y;
    // The rise is counted in steps, one for each 10 pixels between the bottom centre and the
    // burst: 500 pixels away takes 50 steps.
    burst->climb = burst->climbLength = int(std::sqrt(cx * cx + cy * cy)) / 10;
    int R = 600;
    if (kindBase == 0) {
        burst->gravity = std::rand() & 3;
        R = std::rand() % W + 300;
    } else {
        burst->gravity = 0;
        std::rand();
    }
    burst->fade = 2;
    BoumParticle* p = burst->particles;
    if (kind == 0) {
        const int s = std::rand() % std::max(1, W / 2) + 100;
        burst->gravity = std::rand() & 7;
        // Without fading, the rockets keep brightness 800 and stay white for the 60 steps until
        // their fuses run out.
        burst->fade = 0;
        for (int i = 0; i < count; ++i) {
            const double a = double(i) / count * 2 * M_PI;
            p[i].vx = int(std::cos(a) * s + vx);
            p[i].vy = int(std::sin(a) * s + vy);
            p[i].colour = kWhite;
            p[i].explodes = 1;
            p[i].fuse = 60;
        }
    } else if (kind == 1) {
        const Pixel first = RandColor();
        const Pixel second = RandColor();
        for (int i = 0; i < count; ++i) {
            // The first half of the particles gets twice the speed radius of the second, which
            // makes an outer and an inner ball of different colours.
            const bool one = i < count / 2;
            p[i].colour = one ? first : second;
            DiscSpeed(p[i], one ? R / 2 : R / 4, vx, vy);
        }
    } else {
        const Pixel colour = RandColor();
        for (int i = 0; i < count; ++i) {
            p[i].colour = colour;
            DiscSpeed(p[i], R / 2, vx, vy);
        }
    }
    for (int i = 0; i < count; ++i) {
        // All three positions start equal, so the first erasing passes work on segments without
        // length.
        p[i].x = p[i].px = p[i].ox = x * 256;
        p[i].y = p[i].py = p[i].oy = y * 256;
        p[i].alive = 1;
    }
    return burst;
}

void KillBoum(BoumBoum* burst)
{
    if (!burst)
        return;
    // Bursts made by rockets belong to their particle and must go before the array that points to
    // them.
    for (int i = 0; i < burst->count; ++i)
        KillBoum(burst->particles[i].sub);
    std::free(burst->particles);
    std::free(burst);
}

int TraceFeu(BoumBoum* burst, int steps)
{
    // A frame without steps must not look like the end: Feu frees a burst as soon as the answer is
    // 0.
    if (steps == 0 || !burst)
        return 1;
    const int W = AreaW(), H = AreaH();
    BoumParticle* p = burst->particles;
    // The rise takes one pass more than its steps. When climb reaches 0, climbLength is still set,
    // so the next call erases the last segment and clears it; the particles start moving in the
    // call after that.
    if (burst->climb > 0 || burst->climbLength > 0) {
        const int x0 = p[0].x / 256, y0 = p[0].y / 256;
        auto point = [&](int* x, int* y) {
            // t runs from 0 at the bottom centre to 1 at the burst: with 20 of 50 steps left it is
            // 0.6.
            const double t = 1.0 - double(burst->climb) / std::max(1, burst->climbLength);
            *x = int(W / 2 + (x0 - W / 2) * t);
            *y = int(H - (H - y0) * t);
        };
        int x = 0, y = 0;
        point(&x, &y);
        Line(burst->climbX, burst->climbY, x, y, 0);
        burst->climbX = x;
        burst->climbY = y;
        if (burst->climb > 0) {
            burst->climb = std::max(0, burst->climb - steps);
            int nx = 0, ny = 0;
            point(&nx, &ny);
            Line(x, y, nx, ny, kWhite);
        } else {
            burst->climbLength = 0;
        }
        return 1;
    }
    int moving = 0;
    for (int i = 0; i < burst->count; ++i) {
        BoumParticle& q = p[i];
        q.fuse -= steps;
        // Once a fuse is spent this branch runs on each pass. The first one erases the rocket's
        // trail and makes its burst at half its speed; if memory is short, sub stays null and the
        // next pass tries again.
        if (q.explodes && q.fuse < 1) {
            if (!q.sub) {
                Line(q.ox / 256, q.oy / 256, q.px / 256, q.py / 256, 0);
                Line(q.px / 256, q.py / 256, q.x / 256, q.y / 256, 0);
                q.sub = InitBoum(200, 1, q.px / 256, q.py / 256, q.vx / 2, q.vy / 2);
                q.alive = 0;
            }
            if (q.sub) {
                // The new burst starts in mid-air, so the rise InitBoum planned for it is
                // cancelled before it is traced.
                q.sub->climb = q.sub->climbLength = 0;
                // Counting the inner burst's particles keeps the outer one, which owns it, from
                // being freed while they move.
                moving += TraceFeu(q.sub, steps);
            }
        }
        if (q.alive != 1 || burst->brightness <= 0)
            continue;
        ++moving;
        // The positions shift by one: px to x is the segment drawn now, and ox to px the one drawn
        // in the pass before, which the second loop erases.
        q.ox = q.px;
        q.oy = q.py;
        q.px = q.x;
        q.py = q.y;
        q.x += steps * q.vx;
        // Leaving by a side ends a particle. There is no test at the top, since gravity may bring
        // it back.
        if (q.x / 256 > W - 1 || q.x < 0)
            q.alive = 0;
        q.y += steps * q.vy;
        if (q.y / 256 > H - 1) {
            q.y = (H - 1) * 256;
            const int d = (std::rand() & 1) + 2;
            // A bounce keeps a half or a third of the speed: 2048 becomes -1024 or -682. Below
            // 512, two pixels a step, the particle is finished: 900 gives at most -450.
            q.vy = -q.vy / d;
            if (q.vy > -512)
                q.alive = 0;
        }
        if (q.alive == 1) {
            q.vy += steps * burst->gravity;
            Line(q.px / 256, q.py / 256, q.x / 256, q.y / 256, Shade(q.colour, burst->brightness));
        }
    }
    // With fade 2 and single steps, brightness falls by 16 from 800 to 240 in 35 passes, then by 2
    // for another 120: a quick flash and a slow dying away.
    const int fade = burst->brightness < 256 ? steps * burst->fade : 8 * steps * burst->fade;
    const int brightness = burst->brightness - fade;
    for (int i = 0; i < burst->count; ++i) {
        BoumParticle& q = p[i];
        // A particle that stopped in this pass has its last drawn segment erased once and is then
        // marked -1, so later passes do not black out what others have drawn there. When the
        // brightness runs out, the whole burst is erased.
        if (brightness < 1 || q.alive != -1)
            Line(q.ox / 256, q.oy / 256, q.px / 256, q.py / 256, 0);
        if (q.alive == 0)
            q.alive = -1;
    }
    burst->brightness = brightness;
    return moving;
}

void Feu()
{
    HScreen* screen = HImage.screen;
    if (!screen)
        return;
    const int W = screen->width, H = screen->height;
    if (W < 200 || H < 100)
        return; // too small for the bursts' divisions
    SetFireworksArea(0, 0);
    ClearScreen();
    GetKeyboardString();
    BoumBoum* slots[16] = {};
    double oldtimer = 0;
    bool first = true;
    for (;;) {
        if (Final > 0)
            break;
        int steps = 0;
        const double now = nOS::CurrentTime();
        if (first) {
            oldtimer = now;
            first = false;
        } else {
            const int all = int((now - oldtimer) * 100);
            // Only the whole hundredths are taken off, so the rest carries over: 0.037 seconds
            // gives 3 steps and leaves 0.007 for the next frame. Steps beyond 5 are dropped, so a
            // long pause does not make the bursts jump.
            oldtimer += all / 100.0;
            steps = std::min(all, 5);
        }
        bool failed = false;
        for (BoumBoum*& slot : slots) {
            if (!slot) {
                // Bursts are placed in a circle around a point 3/8 down the screen. At 1920 by
                // 1080, r is 405 around y 405, which keeps them in the upper three quarters.
                const int r = std::max(1, std::min(W, 3 * H / 4) / 2);
                const int dx = std::rand() % r * Sign();
                const int room = int(std::sqrt(double(r * r - dx * dx)));
                const int dy = std::rand() % std::max(1, room) * Sign();
                slot = InitBoum(1000, 0, W / 2 + dx, 3 * H / 8 + dy, 0, 0);
                if (!slot) {
                    failed = true;
                    break;
                }
            }
            if (TraceFeu(slot, steps) <= 0) {
                KillBoum(slot);
                // The emptied slot gets a new burst on the next frame.
                slot = nullptr;
            }
        }
        if (failed || StopFrame())
            break;
    }
    for (BoumBoum* slot : slots)
        KillBoum(slot);
    if (!PlatformHeadless())
        VLDelay(25);
    ReDrawAll();
}

void Heaven()
{
    HScreen* screen = HImage.screen;
    if (!screen)
        return;
    const int w = screen->width - 1, h = screen->height - 1;
    // The floor is a staircase of ten columns, each cw wide and ch lower than the one before. The
    // speeds are scaled to the same columns.
    const int cw = w / 10, ch = h / 10, ax = cw / 20, ay = ch / 10;
    if (cw < 1 || ax < 1 || ay < 1)
        return; // too small for the sparks' divisions
    // Static, so a second run continues the number sequence instead of repeating it.
    static std::uint32_t seed = 2020261225u;
    auto next = [] {
        seed = ((seed * 1236u + 445u) >> 16) | (((seed * 123u) / 56u + 136989u) << 16);
        return seed;
    };
    struct Spark {
        std::int64_t x, y, px, py, ox, oy, vx, vy;
        bool alive;
        Pixel colour;
    };
    static Pixel const colours[8] = {
        nPixel::Make(255, 255, 255, 255), nPixel::Make(255, 0, 0, 255),   nPixel::Make(255, 0, 255, 0),
        nPixel::Make(255, 0, 255, 255),   nPixel::Make(255, 255, 0, 0),   nPixel::Make(255, 255, 0, 255),
        nPixel::Make(255, 255, 255, 0),   nPixel::Make(255, 255, 255, 255),
    };
    auto start = [&](Spark& s) {
        // Sparks start at the top, in the left half of the first column. The shift by 16 leaves
        // the low bits for fractions of a pixel.
        s.x = s.px = s.ox = std::int64_t((std::rand() % cw) / 2) << 16;
        s.y = s.py = s.oy = 0;
        const std::uint32_t g1 = next();
        const std::uint32_t g2 = next();
        s.vx = std::int64_t(g1 % unsigned(ax) + 3) << 16;
        s.vy = std::int64_t(g2 % unsigned(ay) + 10) << 16;
        s.alive = true;
        s.colour = colours[std::rand() & 7];
    };
    auto seg = [](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Pixel c) {
        Line(int(x0 >> 16), int(y0 >> 16), int(x1 >> 16), int(y1 >> 16), c);
    };
    ClearScreen();
    GetKeyboardString();
    std::vector<Spark> sparks(1000);
    for (Spark& s : sparks)
        start(s);
    do {
        for (Spark& s : sparks) {
            if (!s.alive) {
                // A dead spark's last segment was drawn in its final frame and is erased here,
                // before the start overwrites its positions.
                seg(s.px, s.py, s.x, s.y, 0);
                start(s);
                continue;
            }
            s.ox = s.px;
            s.oy = s.py;
            s.px = s.x;
            s.py = s.y;
            s.x += s.vx;
            if (s.x < 0 || (s.x >> 16) > w)
                s.alive = false;
            s.y += s.vy;
            // With cw 191 and ch 107, a spark at x 400 is in column 2 and its floor is at 321.
            const std::int64_t floor = ((s.x >> 16) / cw + 1) * ch;
            if ((s.y >> 16) > floor) {
                s.y = floor << 16;
                s.vy = -s.vy / 2;
                // 131072 is two pixels a frame. A spark landing at 3 would rebound at 1.5 and is
                // ended instead.
                if (s.vy > -131072)
                    s.alive = false;
            }
            // Gravity adds one pixel a frame to the falling speed.
            s.vy += 65536;
            seg(s.px, s.py, s.x, s.y, s.colour);
            seg(s.ox, s.oy, s.px, s.py, 0);
        }
    } while (!StopFrame());
    if (!PlatformHeadless())
        VLDelay(25);
    ReDrawAll();
}

void stars()
{
    HScreen* screen = HImage.screen;
    if (!screen)
        return;
    const int w = screen->width - 1, h = screen->height - 1;
    if (w < 2 || h < 2)
        return;
    struct Star {
        int x, y, z, lx, ly;
    };
    auto place = [](Star& s) {
        // The product is formed in 64 bits because doubling a large random number could overflow
        // an int. The result lies between -32768 and 32766.
        s.x = int(std::int64_t(std::rand()) * 2 % 65535 - 32768);
        s.y = int(std::int64_t(std::rand()) * 2 % 65535 - 32768);
    };
    ClearScreen();
    GetKeyboardString();
    std::vector<Star> field(190);
    for (Star& s : field) {
        place(s);
        s.z = int(std::int64_t(std::rand()) * 2 % 600);
        s.lx = s.ly = 0;
    }
    double a = 0, da = 0.01745327777777778;
    for (;;) {
        if (!PlatformHeadless())
            VLDelay(1);
        // Tested before the angle advances, so a steering key already counts in this frame.
        if (StopFrame(&da))
            break;
        a += da;
        const double c = std::cos(a), sn = std::sin(a);
        for (Star& s : field) {
            s.z -= 4;
            // This keeps z at 1 or more for the divisions below. The old square stays visible for
            // one frame: lx and ly are kept, and the next pass erases it.
            if (s.z < 1) {
                place(s);
                s.z = 600;
                continue;
            }
            // The position is turned by the angle, then divided by the depth: an unturned x of
            // 6000 lies 20 pixels from the centre at z 300 and 60 at z 100, so stars fly outwards
            // as they come closer.
            const int x = int((c * s.x + sn * s.y) / s.z + w / 2);
            const int y = int((c * s.y - sn * s.x) / s.z + h / 2);
            screen->fillColour = 0;
            HRectFill(screen, s.lx, s.ly, s.lx + 1, s.ly + 1);
            // Nearer stars are brighter: grey is 101 at z 596 and reaches 255 at z 135.
            const unsigned grey = unsigned(std::min(255, (900 - s.z) / 3));
            screen->fillColour = nPixel::Make(255, grey, grey, grey);
            s.lx = x;
            s.ly = y;
            // A non-zero answer sends the star back to the far end at a new place; lx and ly
            // already hold this square, so it is still erased.
            if (HRectFill(screen, x, y, x + 1, y + 1) != 0) {
                place(s);
                s.z = 600;
            }
        }
    }
    screen->fillColour = 0;
    ReDrawAll();
}
