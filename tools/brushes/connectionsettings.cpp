/*
 * Holds the pen connection values as globals, and loads, saves and edits them through one panel.
 * The panel's message handler writes the globals directly and then refreshes the matching field,
 * so a change takes effect without an apply step. The speed curve is kept as a control point;
 * SpeedTable is derived from it and must be rebuilt with Gbezier whenever SpeedX or SpeedY
 * changes. Loading comes before opening the panel, which shows the values and position as they are
 * at that moment.
 */
#include "tools/brushes/connectionsettings.h"

#include "core/localstring.h"
#include "core/pixel.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aitextbutton.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "requester/textfilters.h"
#include "tools/compass.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

double C_Fade = 500.0;
int C_Orien = 45;
int C_Dir = 0;
int Speed = 60; // the value a missing preference gives
int SpeedX = 128;
int SpeedY = 128;
// The curve of the control point above: the identity.
unsigned char SpeedTable[256] = {
#define R16(b) b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8, b + 9, b + 10, b + 11, b + 12, b + 13, b + 14, b + 15
    R16(0), R16(16), R16(32), R16(48), R16(64), R16(80), R16(96), R16(112),
    R16(128), R16(144), R16(160), R16(176), R16(192), R16(208), R16(224), R16(240),
#undef R16
};
HReq* CSettingsReq = nullptr;

namespace {

// Where the panel opens next; refreshed from the panel itself when it is asked to close.
int ReqX = 100;
int ReqY = 100;

constexpr int kW = 185;
constexpr int kH = 215;
constexpr wchar_t kSection[] = L"ConnectionSettings";

// Gadget ids. A number field and the slider beside it are neighbours, the slider one higher: 32
// and 33, 10 and 11, 20 and 21, 40 and 41.
enum : int {
    kCurve = 30,
    kReset = 31,
    kSpeedField = 32,
    kSpeedSlider = 33,
    kFadeField = 10,
    kFadeSlider = 11,
    kOrienField = 20,
    kOrienSlider = 21,
    kDirField = 40,
    kDirSlider = 41,
};

// The default goes in as text because the preferences are strings, so a missing key takes the same
// path through TextInt as a stored one.
int LoadInt(wchar_t const* key, char const* def)
{
    char buffer[256];
    nPlatformHooks::LoadPrefString(kSection, key, buffer, cWString(def, cWString::eDefault), int(sizeof buffer));
    return TextInt(buffer);
}

void SaveInt(wchar_t const* key, long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    nPlatformHooks::SavePrefString(kSection, key, cWString(text, cWString::eDefault));
}

std::uint8_t Clamp8(long long v)
{
    return std::uint8_t(std::clamp<long long>(v, 0, 255));
}

// trunc of a double, safe for values beyond int.
long long Trunc(double v)
{
    // NaN alone differs from itself; converting it to an integer is undefined, so it becomes 0.
    if (!(v == v))
        return 0;
    return (long long)std::clamp(v, -1e15, 1e15);
}

void ShowInt(HReq* req, int id, long long value)
{
    AISetTextButtonEx(req, id, "%lld", value);
}

// The sign follows the value: 725 gives 5 and -370 gives -10, so the result stays within (-360,
// 360). The 64-bit argument lets callers add a step without overflow.
int Modulo360(long long v)
{
    return int(v % 360);
}

// The field's whole number, cut to the range of int.
int FieldInt(HReq* req, int id)
{
    return int(std::clamp(AIGetTextButton(req, id).ToDouble(), double(INT32_MIN), double(INT32_MAX)));
}

// Turns a position in the curve gadget into the control point. A gadget pixel is four table units
// and y runs downwards, so (32, 32) gives (128, 127). A drag may leave the gadget; the limit of a
// quarter of int's range is there because Gbezier doubles the coordinates in int.
void FollowPointer(HReq* req, AIGadgetMsg const* g)
{
    SpeedX = int(std::clamp(Trunc(4 * g->x), (long long)INT32_MIN / 4, (long long)INT32_MAX / 4));
    SpeedY = int(std::clamp(Trunc(255 - 4 * g->y), (long long)INT32_MIN / 4, (long long)INT32_MAX / 4));
    Gbezier(SpeedX, SpeedY, SpeedTable);
    DrawLUT(req, kCurve, SpeedTable);
}

} // namespace

// Puts the average of two known entries halfway between them, then does the same for both halves.
// It ends when the midpoint falls on one of the ends, as it does for neighbours: 5 and 6 give 5,
// and that lower entry takes the average. Both a and b must be valid indexes with their values
// already set, since they are read unchecked.
void milieu(int a, int b, unsigned char* table)
{
    if (a == b)
        return;
    const int m = (a + b) >> 1;
    if (m >= 0 && m <= 255)
        table[m] = std::uint8_t((table[a] + table[b]) >> 1);
    if (m != a && m != b) {
        milieu(a, m, table);
        milieu(m, b, table);
    }
}

void GBezier3(int x0, int y0, int x1, int y1, int tx0, int ty0, int tx1, int ty1, unsigned char* table, int n)
{
    if (!table || n < 2)
        return;
    // 64-bit: control points dragged far outside the image must not overflow.
    const long long ax = (long long)tx0 + 2LL * (x0 - (long long)x1) + tx1;
    // Coefficients of X(t) = ax t^3 + bx t^2 + tx0 t + x0, and likewise for Y. At t = 1 they add
    // up to x1 and y1.
    const long long bx = 3LL * (x1 - (long long)x0) - tx1 - 2LL * tx0;
    const long long ay = (long long)ty0 + 2LL * (y0 - (long long)y1) + ty1;
    const long long by = 3LL * (y1 - (long long)y0) - ty1 - 2LL * ty0;
    // Bridges the entries skipped between two samples i and p, in either direction; a steep
    // stretch of X can jump several entries in one step.
    auto fill = [&](int i, int p) {
        const int m = (i + p) >> 1;
        if (m >= 0 && m <= n)
            table[m] = std::uint8_t((table[i] + table[p]) >> 1);
        if (m != i && m != p) {
            milieu(i, m, table);
            milieu(m, p, table);
        }
    };

    if (x0 >= 0 && x0 <= n)
        table[x0] = Clamp8(y0);
    if (x1 >= 0 && x1 <= n)
        table[x1] = Clamp8(y1);
    int p = std::clamp(x0, 0, n);
    int largest = p;
    double t = 0;
    for (int step = 0; step < 100; ++step, t += 0.01) {
        const double X = ((ax * t + bx) * t + tx0) * t + x0;
        const double Y = ((ay * t + by) * t + ty0) * t + y0;
        // A curve that leaves the table sideways is held at its first or last entry, so the index
        // stays valid.
        const int i = int(std::clamp<long long>(Trunc(X), 0, n));
        table[i] = Clamp8(Trunc(Y));
        if (i != p)
            fill(i, p);
        p = i;
        largest = std::max(largest, i);
    }
    // The last sample is at t = 0.99, so the curve usually stops short of x1. The gap is filled
    // from there to the end point, unless a sample has already reached entry n.
    if (largest != n && p != x1 && x1 >= 0 && x1 <= n)
        fill(x1, p);
    // The last entry continues the slope of the two before it: 252 and 253 give 254, while 250 and
    // 254 give 258, cut to 255. This is why n must be at least 2.
    table[n] = Clamp8(2LL * table[n - 1] - table[n - 2]);
}

// The tangents are twice the distance from each end to the control point, which makes the cubic
// term vanish: 2x - 510 + 2(255 - x) = 0. What remains is the quadratic. For (128, 128) both X and
// Y are 256t - t^2, so the curve is the diagonal.
void Gbezier(int x, int y, unsigned char* table)
{
    GBezier3(0, 0, 255, 255, 2 * x, 2 * y, 2 * (255 - x), 2 * (255 - y), table, 255);
}

void DrawLUT(HReq* req, int id, unsigned char const* table)
{
    RGBABlock* block = AllocBlock(64, 64);
    if (!block)
        return;
    const Pixel white = nPixel::Make(255, 255, 255, 255);
    const Pixel black = nPixel::Make(255, 0, 0, 0);
    // Every fourth entry becomes a column and its value is divided by 4 to give a height. White
    // lies under the curve: an entry of 255 leaves one black row at the top, an entry of 0 a
    // wholly black column.
    for (int y = 0; y < 64; ++y)
        for (int c = 0; c < 64; ++c)
            block->rows[y][c] = y < 64 - (table[4 * c] >> 2) ? black : white;
    AIChangeButtonImage(req, id, block, 0);
}

void LoadConnectionSettingsPrefs()
{
    // The default place is worked out first because it serves as the fallback text for the stored
    // position; the result is then fitted, whichever of the two it came from.
    AIReqDefaultPos(&ReqX, &ReqY, kW, kH);
    char def[32];
    std::snprintf(def, sizeof def, "%d", ReqX);
    ReqX = LoadInt(L"WIN_X", def);
    std::snprintf(def, sizeof def, "%d", ReqY);
    ReqY = LoadInt(L"WIN_Y", def);
    AIFitStoredPos(&ReqX, &ReqY, kW, kH, 0);
    // A stored fade of 0 would divide by zero, a speed of 0 or less index the
    // speed table below 0.
    C_Fade = std::max(LoadInt(L"Fade", "500.00"), 1);
    C_Orien = LoadInt(L"Orientation", "45");
    C_Dir = LoadInt(L"Direction", "0");
    Speed = std::max(LoadInt(L"Speed", "60"), 1);
    // Held to what the curve's panel sets.
    SpeedX = std::clamp(LoadInt(L"SpeedX", "0"), INT32_MIN / 4, INT32_MAX / 4);
    SpeedY = std::clamp(LoadInt(L"SpeedY", "0"), INT32_MIN / 4, INT32_MAX / 4);
    // The table is not stored, so it is rebuilt here. A missing control point loads as (0, 0),
    // which also lies on the diagonal: X and Y both become 255t^2 and the curve is still a
    // straight line.
    Gbezier(SpeedX, SpeedY, SpeedTable);

    char display[256];
    // Comes last, as the panel is built from the position and values loaded above.
    nPlatformHooks::LoadPrefString(kSection, L"Display", display, L"OFF", int(sizeof display));
    if (strcasecmp(display, "ON") == 0)
        OpenConnectionSettingsPanel();
}

void SaveConnectionSettingsPrefs()
{
    // Written before the panel is closed, since closing clears CSettingsReq and would turn every
    // ON into OFF. The position is written after it, because the handler updates ReqX and ReqY on
    // the close request.
    nPlatformHooks::SavePrefString(kSection, L"Display", CSettingsReq ? L"ON" : L"OFF");
    CloseConnectionSettingsPanel();
    // A fraction of the fade is not kept: 12.7 is stored as 12.
    SaveInt(L"Fade", Trunc(C_Fade));
    SaveInt(L"Orientation", C_Orien);
    SaveInt(L"Direction", C_Dir);
    SaveInt(L"Speed", Speed);
    SaveInt(L"WIN_X", ReqX);
    SaveInt(L"WIN_Y", ReqY);
    SaveInt(L"SpeedX", SpeedX);
    SaveInt(L"SpeedY", SpeedY);
}

void OpenConnectionSettingsPanel()
{
    if (CSettingsReq && IsValidReq(CSettingsReq)) {
        AIReqToFront(CSettingsReq, 1);
        return;
    }
    // CSettingsReq is not set here but by the handler, when kAIMsgOpened arrives.
    HReq* r = AIOpenReq(kW, kH, ReqX, ReqY, 0, GetLocalString(23100), AICSettingsMsg);
    if (!r)
        return;
    AIAddInvertButton(r, kCurve, 104, 5, 71, 71, nullptr);
    AISetButtonName(r, kCurve, 20, cWString(GetLocalString(23110), cWString::eDefault));
    AISetButtonInfo(r, kCurve, GetLocalString(23150));
    DrawLUT(r, kCurve, SpeedTable);
    AIAddActionButton(r, kReset, 104, 79, 71, 0, GetLocalString(23111));
    AISetButtonInfo(r, kReset, GetLocalString(23151));
    AIAddTextButton(r, kSpeedField, 104, 99, 49, GetLocalString(23112));
    AISetButtonInfo(r, kSpeedField, GetLocalString(23152));
    ShowInt(r, kSpeedField, Speed);
    AIAddMiniSlider(r, kSpeedSlider, 156, 99, "");
    AIAddHSeparator(r, 1000, 0, 121, 184, nullptr);
    AIAddTextButton(r, kFadeField, 104, 129, 49, GetLocalString(23113));
    AISetButtonInfo(r, kFadeField, GetLocalString(23153));
    ShowInt(r, kFadeField, Trunc(C_Fade));
    AIAddMiniSlider(r, kFadeSlider, 156, 129, "");
    AIAddHSeparator(r, 2000, 0, 151, 184, nullptr);
    AIAddTextButton(r, kOrienField, 104, 159, 49, GetLocalString(23114));
    AISetButtonInfo(r, kOrienField, GetLocalString(23154));
    AISetTextButtonUnit(r, kOrienField, cWString(GetLocalString(1051), cWString::eDefault));
    ShowInt(r, kOrienField, C_Orien);
    AIAddMiniSlider(r, kOrienSlider, 156, 159, "");
    AIAddHSeparator(r, 3000, 0, 181, 184, nullptr);
    AIAddTextButton(r, kDirField, 104, 189, 49, GetLocalString(23115));
    AISetButtonInfo(r, kDirField, GetLocalString(23155));
    AISetTextButtonUnit(r, kDirField, cWString(GetLocalString(1051), cWString::eDefault));
    ShowInt(r, kDirField, C_Dir);
    AIAddMiniSlider(r, kDirSlider, 156, 189, "");
}

void CloseConnectionSettingsPanel()
{
    // A pointer to a panel that is no longer valid is dropped without a close call.
    if (CSettingsReq && IsValidReq(CSettingsReq))
        AICloseReq(CSettingsReq);
    CSettingsReq = nullptr;
}

int AICSettingsMsg(HReq* req, int message, void* data)
{
    switch (message) {
    case kAIMsgOpened:
        CSettingsReq = req;
        nToolHooks::PanelToggle(kToolPanelConCfg, 1);
        break;
    case kAIMsgAskClose:
        AIGetReqPos(req, &ReqX, &ReqY);
        nToolHooks::PanelToggle(kToolPanelConCfg, 0);
        CSettingsReq = nullptr;
        break;
    case kAIMsgValidateText:
        if (auto* t = static_cast<AITextMsg*>(data)) {
            // Fade and speed are lengths and scales and take positive numbers; the two angle
            // offsets may be negative.
            if (t->id == kFadeField || t->id == kSpeedField)
                AITextFilterIntegerPositif(t->text);
            else if (t->id == kOrienField || t->id == kDirField)
                AITextFilterInteger(t->text);
        }
        break;
    case kAIMsgGadgetDown: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            break;
        // Pressing an angle slider opens the compass at the current offset. The slider's steps
        // then move it through CompassUpdate, and releasing the gadget closes it.
        if (g->id == kCurve)
            FollowPointer(req, g);
        else if (g->id == kOrienSlider)
            CompassOpen(req, kOrienSlider, C_Orien);
        else if (g->id == kDirSlider)
            CompassOpen(req, kDirSlider, C_Dir);
        break;
    }
    case kAIMsgGadgetTrack:
        if (auto* g = static_cast<AIGadgetMsg*>(data); g && g->id == kCurve)
            FollowPointer(req, g);
        break;
    case kAIMsgGadgetUp: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            break;
        switch (g->id) {
        case kFadeField:
            // The field is read as a double, so the fade may hold a fraction that the redisplayed
            // whole number does not show.
            C_Fade = std::max(AIGetTextButton(req, kFadeField).ToDouble(), 1.0);
            ShowInt(req, kFadeField, Trunc(C_Fade));
            break;
        case kOrienField:
            C_Orien = Modulo360(FieldInt(req, kOrienField));
            ShowInt(req, kOrienField, C_Orien);
            break;
        case kDirField:
            C_Dir = Modulo360(FieldInt(req, kDirField));
            ShowInt(req, kDirField, C_Dir);
            break;
        case kOrienSlider:
        case kDirSlider:
            CompassClose();
            break;
        case kReset:
            // Resets the curve alone; speed, fade and the offsets keep their values.
            SpeedX = SpeedY = 128;
            Gbezier(SpeedX, SpeedY, SpeedTable);
            DrawLUT(req, kCurve, SpeedTable);
            break;
        case kSpeedField: {
            const int v = FieldInt(req, kSpeedField);
            Speed = v > 0 ? v : 1;
            break;
        }
        default:
            break;
        }
        break;
    }
    case kAIMsgMiniSlider: {
        auto* g = static_cast<AIGadgetMsg*>(data);
        if (!g)
            break;
        switch (g->id) {
        case kFadeSlider:
            // A negative step stops at 1, because the fade is used as a divisor.
            C_Fade = std::max(C_Fade + g->step, 1.0);
            ShowInt(req, kFadeField, Trunc(C_Fade));
            break;
        case kOrienSlider:
            C_Orien = Modulo360((long long)C_Orien + g->step);
            ShowInt(req, kOrienField, C_Orien);
            CompassUpdate(C_Orien);
            break;
        case kSpeedSlider:
            // Added in 64 bits so that a step at either end of the range is cut instead of
            // wrapping round.
            Speed = int(std::clamp<long long>((long long)Speed + g->step, 1, INT32_MAX));
            ShowInt(req, kSpeedField, Speed);
            break;
        case kDirSlider:
            C_Dir = Modulo360((long long)C_Dir + g->step);
            ShowInt(req, kDirField, C_Dir);
            CompassUpdate(C_Dir);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return 1;
}
