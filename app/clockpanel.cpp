/*
 * Shows an analogue clock in a resizable requester, drawn into the image of button 10. Each tick
 * calls UpdateClock, which sets the next tick to the turn of the second and redraws when the
 * second has changed. DrawClockFace draws through FastWire, whose callback ColorDraw takes its
 * target and colour from sgDest and sgColor, so only one face can be drawn at a time. The panel's
 * place and size stay in static variables while it is closed and are loaded from and saved to the
 * preferences.
 */
#include "app/clockpanel.h"

#include "app/prefs.h"
#include "blend/pixelmix.h"
#include "core/clock.h"
#include "core/localstring.h"
#include "core/printf.h"
#include "core/wstring.h"
#include "platform/services.h"
#include "raster/rgbablock.h"
#include "raster/wire.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aiguicolor.h"
#include "requester/aiopenreq.h"
#include "requester/depthshow.h"
#include "requester/gerelockwindow.h"
#include "requester/reqgrab.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

HReq* Req = nullptr;
int ReqX = 160, ReqY = 120;
int Width = 128, Height = 128;
// The second shown last; -1 equals no real second and so forces a redraw.
int sgLastSeconde = -1;
Pixel sgColor = 0;
// Set only while DrawClockFace runs; ColorDraw draws nothing when it is null.
RGBABlock* sgDest = nullptr;

constexpr Pixel Opaque(unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(255, r, g, b);
}

// Coordinates are 16.16 fixed point, so pixel 64 is 64 * 65536 = 4194304. The colour travels in
// sgColor, where ColorDraw picks it up.
void Stroke(double x0, double y0, double x1, double y1, int size0, int size1, Pixel colour)
{
    sgColor = colour;
    FastWire(ColorDraw, sgDest, long(x0), long(y0), int(x1), int(y1), size0, size1, 0, 0, 0, 0);
}

const cWString kSection(L"Clock");
// The panel's open flags (maximize gadget, resizable) and its smallest side.
constexpr unsigned long kOpenFlags = 4160;
constexpr int kMinSide = 32;

} // namespace

void ClockPanelSize(int width, int height, int* w, int* h)
{
    *w = std::max(kMinSide, width);
    *h = std::max(kMinSide, height);
}

void ColorDraw(int x, int y, int count, unsigned char* coverage, void*)
{
    RGBABlock* face = sgDest;
    if (!face || !coverage || y < 0 || y >= face->height || count < 1)
        return;
    // Cuts the run to the face. The coverage is moved on by the same amount: a run of 10 from x =
    // -3 fills pixels 0 to 6 and starts at coverage[3].
    int from = std::max(0, x);
    const int to = std::min(face->width, x + count);
    if (from >= to)
        return;
    AeroPenP(&face->rows[y][from], sgColor, coverage + (from - x), to - from, 255, 1, 0, 0);
}

void DrawClockFace(RGBABlock* face, int h, int m, int s, Pixel background)
{
    if (!face || face->width < 1 || face->height < 1)
        return;
    face->Fill(background);
    sgDest = face;
    const int d = std::min(face->width, face->height);
    // The integer halving puts the centre on a whole pixel before the change to fixed point: a
    // width of 125 gives 62.
    const double cx = face->width / 2 * 65536.0, cy = face->height / 2 * 65536.0;
    // The radius is 95% of half the shorter side in whole pixels: a side of 124 gives int(58.9) =
    // 58. Line widths and shifts are multiples of u, here 1.16, so the drawing scales with the
    // panel.
    const double R = int(d / 2.0 * 0.95);
    const double u = R / 50;
    auto ox = [R](double a, double f) { return std::cos(a) * 65536 * R * f; };
    auto oy = [R](double a, double f) { return std::sin(a) * 65536 * R * f; };
    for (int i = 0; i < 60; ++i) {
        const double a = i / 60.0 * 2 * M_PI;
        const bool major = i % 5 == 0;
        const double length = major ? 0.5 : 0.2, inset = major ? -0.05 : -0.02;
        const int s0 = int(length * u * 0.5), s1 = int(length * u);
        // Each mark is drawn three times: black shifted up and left, white shifted down and right,
        // then its colour in place. The colour has to come last to cover the middle. A shift is
        // about 0.15 pixel times u.
        const double shifts[3] = {-10000 * u, 10000 * u, 0};
        const Pixel colours[3] = {Opaque(0, 0, 0), Opaque(255, 255, 255),
                                  major ? Opaque(255, 0, 0) : Opaque(0, 0, 255)};
        for (int k = 0; k < 3; ++k)
            Stroke(cx + ox(a, 0.95 + inset) + shifts[k], cy + oy(a, 0.95 + inset) + shifts[k],
                   cx + ox(a, 0.95) + shifts[k], cy + oy(a, 0.95) + shifts[k], s0, s1, colours[k]);
    }
    struct Hand {
        double a, length;
        int width;
    };
    // Angle 0 points to the right, so a quarter turn back puts zero at the top.
    const double quarter = -M_PI / 2;
    // The smaller units carry into the larger ones, so the hour hand creeps: 3:30:00 gives 3.5 /
    // 12 of a turn, 105 degrees from the top. Hours from 12 on go past a full turn, which cosine
    // and sine take as the same place.
    const Hand hands[3] = {
        {(h + (m + s / 60.0) / 60.0) / 12.0 * 2 * M_PI + quarter, 0.8, int(3 * u)},
        {((m + s / 60.0) / 60.0) * 2 * M_PI + quarter, 0.93, int(2 * u)},
        {(s / 60.0) * 2 * M_PI + quarter, 0.95, int(u)},
    };
    // Two strokes meet at 90% of the length, where the hand is widest: one widens from the pointed
    // tip, the other from a quarter of the width at the centre.
    auto drawHand = [&](Hand const& hand, double x, double y, Pixel colour) {
        const double tx = x + ox(hand.a, hand.length), ty = y + oy(hand.a, hand.length);
        const double nx = x + 0.9 * ox(hand.a, hand.length), ny = y + 0.9 * oy(hand.a, hand.length);
        Stroke(tx, ty, nx, ny, 0, hand.width, colour);
        Stroke(x, y, nx, ny, hand.width / 4, hand.width, colour);
    };
    const Pixel shadow = Opaque(34, 34, 34);
    // The shadow lies 2u to the right and below. All shadows are drawn before the first hand, so
    // none falls on top of a hand.
    const double sx = cx + 2 * u * 65536, sy = cy + 2 * u * 65536;
    for (Hand const& hand : hands)
        drawHand(hand, sx, sy, shadow);
    Stroke(sx, sy, sx, sy, int(3 * u), int(3 * u), shadow);
    const Pixel colours[3] = {Opaque(95, 95, 255), Opaque(150, 150, 255), Opaque(220, 220, 255)};
    for (int i = 0; i < 3; ++i)
        drawHand(hands[i], cx, cy, colours[i]);
    Stroke(cx, cy, cx, cy, int(3 * u), int(3 * u), Opaque(225, 225, 255));
    Stroke(cx, cy, cx, cy, int(u * 0.5), int(u * 0.5), Opaque(255, 255, 255));
    sgDest = nullptr;
}

// The next tick when the clock's second next turns.
void TickAtNextSecond()
{
    auto const since = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops the fraction, so the difference is the part of the second already gone: 0.3 s
    // gone makes the tick due in 0.7 s.
    auto const intoSecond = since - std::chrono::duration_cast<std::chrono::seconds>(since);
    AISetTickDue(Req, nOS::CurrentTime() + 1.0 - std::chrono::duration<double>(intoSecond).count());
}

void UpdateClock()
{
    if (!Req)
        return;
    // Comes before the other early returns: a tick that draws nothing must still arrange the next
    // one, or the clock would stand still.
    TickAtNextSecond();
    if (LockOn > 0)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || local.tm_sec == sgLastSeconde)
        return;
    sgLastSeconde = local.tm_sec;
    RGBABlock* face = AIGetButtonImage(Req, 10, 0);
    if (!face)
        return;
    DrawClockFace(face, local.tm_hour, local.tm_min, local.tm_sec, AIGUIColor()->mReqBackground);
    AIRefreshButton(Req, 10);
    if (local.tm_min == 0 && local.tm_sec == 0)
        VLBeep();
}

void OpenButton()
{
    if (!Req)
        return;
    AIRemoveButton(Req, 10);
    // Leaves a margin of 2 pixels on each side: a panel of 128 gets a face of 124.
    const int w = Width - 4, h = Height - 4;
    AIAddFlatButton(Req, 10, 2, 2, w, h, "");
    if (RGBABlock* block = AllocBlock(w, h))
        AIChangeButtonImage(Req, 10, block, 2);
    // Makes UpdateClock draw the new, still empty image at once, even if the present second was
    // already shown.
    sgLastSeconde = -1;
    UpdateClock();
}

int AIMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case 100:
        Req = req;
        break;
    case 101:
        Req = nullptr;
        break;
    case 105:
        if (data) {
            // The data is four ints: x, y, width and height. The size is raised to the minimum
            // before the requester and its button take it over.
            const int* r = static_cast<int const*>(data);
            ReqX = r[0];
            ReqY = r[1];
            ClockPanelSize(r[2], r[3], &Width, &Height);
            AIRemoveButton(req, 10);
            AIResizeReq(req, ReqX, ReqY, Width, Height);
            OpenButton();
        }
        break;
    case 211:
        UpdateClock();
        break;
    default:
        break;
    }
    return 1;
}

int OpenMultiClock()
{
    if (Req) {
        HWindowToFront(Req);
        return 0;
    }
    HReq* req = AIOpenReq(Width, Height, ReqX, ReqY, kOpenFlags, GetLocalString(9999), AIMsg);
    if (!req)
        return 0;
    Req = req;
    OpenButton();
    AISetGrabTicks(req, 1);
    return 1;
}

void LoadClockPrefs()
{
    // The present value is the default, so a missing key leaves the variable as it was.
    auto number = [](wchar_t const* key, int current) {
        return LoadPrefString(kSection, cWString(key), cPrintf(L"%d", current)).ToInt();
    };
    Width = number(L"WIN_W", Width);
    Height = number(L"WIN_H", Height);
    ReqX = number(L"WIN_X", ReqX);
    ReqY = number(L"WIN_Y", ReqY);
    // Done before the panel may open below, because OpenMultiClock uses these four values.
    AIFitStoredPlace(&ReqX, &ReqY, &Width, &Height, kMinSide, kMinSide, kOpenFlags);
    cWString display = LoadPrefString(kSection, cWString(L"Display"), cWString(L"OFF"));
    // Setting bit 0x20 turns a capital ASCII letter into a small one, so "ON", "On" and "on" are
    // all accepted.
    if (display.Length() == 2 && (display.Chars()[0] | 0x20) == 'o' && (display.Chars()[1] | 0x20) == 'n')
        OpenMultiClock();
}

void SaveClockPrefs()
{
    // Written before the panel is closed, since closing clears Req and the state would then be
    // stored as OFF.
    SavePrefString(kSection, cWString(L"Display"), cWString(Req ? L"ON" : L"OFF"));
    if (Req)
        AICloseReq(Req);
    Req = nullptr;
    SavePrefString(kSection, cWString(L"WIN_X"), cPrintf(L"%d", ReqX));
    SavePrefString(kSection, cWString(L"WIN_Y"), cPrintf(L"%d", ReqY));
    SavePrefString(kSection, cWString(L"WIN_W"), cPrintf(L"%d", Width));
    SavePrefString(kSection, cWString(L"WIN_H"), cPrintf(L"%d", Height));
}
