/*
 * Shows the progress of long work in a gauge with a stop button, and separately a plain message
 * requester. WorkOn builds the gauge and takes the video lock, TraceWork is called repeatedly to
 * handle queued input and extend the bar, and WorkOff closes the gauge and releases the lock. The
 * global stop flag carries the user's request back to the working code. Both requester pointers
 * can go stale, so they are checked against the recorded id before use. The gadgets live in one
 * static array, which allows one gauge at a time.
 */
#include "requester/workgauge.h"

#include "project/himage.h"
#include "platform/eventloop.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/stopflags.h"
#include "core/warn.h"
#include "core/localstring.h"
#include "core/wstring.h"
#include "platform/services.h"
#include "platform/textdrawing.h"
#include "platform/videolock.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetmsg.h"
#include "requester/gaugelock.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/keyboardstring.h"
#include "requester/menualloc.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"
#include "requester/toolkithooks.h"
#include "requester/waitmove.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

HReq* TmpReq = nullptr;
HReq* DisplayReq = nullptr;
int cPushMouse::sgLockChange = 0;

namespace {

constexpr int kBarId = 1;
constexpr int kStopId = 2;
constexpr int kBarWidth = 205;

// The position last drawn on the bar. TraceWork compares against it to notice progress that goes
// backwards.
int CurrentPos = 0;
// The two requesters as this module made them: whoever frees every
// requester (shut-down, tests) leaves the pointers stale.
struct cMade {
    HReq* req = nullptr;
    // Kept beside the pointer because an address alone cannot tell the original requester from a
    // later one allocated at the same place.
    int id = 0;
};
cMade sgGaugeId;
cMade sgDisplayId;

// Light red, light yellow, light green.
Pixel ColorGadWork[3] = {nPixel::Make(255, 220, 150, 150), nPixel::Make(255, 220, 220, 150),
                         nPixel::Make(255, 150, 220, 150)};
HMenuGradient DegradWork = {3, ColorGadWork};

// Bar, stop button, terminator.
HMenu fmenutmp[3] = {};

Pixel const kBlack = nPixel::Make(255, 0, 0, 0);

// Splits at line feeds and returns at least one line: null or empty text gives one empty line, and
// "ab\ncd" gives "ab" and "cd". A trailing line feed adds an empty last line, which counts towards
// the requester's height.
std::vector<cWString> Lines(char const* message)
{
    cWString const text(message ? message : "", cWString::eDefault);
    std::vector<cWString> lines;
    for (int from = 0;;) {
        int const end = text.Search(from, text.Length(), L'\n');
        lines.emplace_back(text.Chars() + from, (end < 0 ? text.Length() : end) - from);
        if (end < 0)
            break;
        from = end + 1;
    }
    return lines;
}

// Forgets a requester that was freed by someone else.
void Check(HReq*& req, cMade const& made)
{
    // The id is checked when the pointer is the one recorded here. A pointer assigned from
    // elsewhere has no recorded id, so its address alone is checked.
    if (req && !(req == made.req ? IsValidReq(req, made.id) : IsValidReq(req)))
        req = nullptr;
}

void Free(HReq*& req, cMade const& id)
{
    Check(req, id);
    if (!req)
        return;
    HReq* r = req;
    // Cleared before hiding and freeing, so code reached from those calls no longer finds the
    // requester.
    req = nullptr;
    HReqOff(r);
    // The gauge's gadgets are the static fmenutmp, not the requester's own.
    if (r->sysMenus == fmenutmp)
        r->sysMenus = nullptr;
    FreeHReq(r);
}

void CloseGauge()
{
    Check(TmpReq, sgGaugeId);
    if (!TmpReq)
        return;
    Free(TmpReq, sgGaugeId);
    // Handles input still queued, without waiting, before the lock taken at the end of WorkOn is
    // released.
    WaitMove(0);
    VideoUnlock();
}

bool OnStop(int x, int y)
{
    // Gadget coordinates are relative to the requester. The left and top edges are outside and the
    // right and bottom edges inside: with left 100 and right 150, x hits from 101 to 150.
    HMenu const& m = fmenutmp[1];
    return m.left < x && x <= m.right && m.top < y && y <= m.bottom;
}

// Whether the window point lies on the stop button of the gauge shown.
bool OnStopAt(int x, int y)
{
    if (!TmpReq || !TmpReq->shown)
        return false;
    // The plain offset is the default; a coordinatesFunction may replace it, or reject the point
    // by returning false.
    int rx = x - TmpReq->left, ry = y - TmpReq->top;
    if (TmpReq->coordinatesFunction && !TmpReq->coordinatesFunction(TmpReq, x, y, &rx, &ry))
        return false;
    return OnStop(rx, ry);
}

// A left press on the stop button: stop when released on it.
void PressStop()
{
    HReq* gauge = TmpReq;
    // WaitMove runs message handling that may close or replace the gauge, so pointer and id are
    // remembered and compared again before the gauge is touched.
    int const gaugeId = gauge->id;
    HMenu* button = &fmenutmp[1];
    NotReqHMenu(button, gauge);
    while (BoutonG && !Final) {
        if (WaitMove(1) == kWaitLeftUp)
            break;
    }
    if (TmpReq != gauge || !IsValidReq(gauge, gaugeId))
        return;
    int x = 0, y = 0;
    PointerInReq(gauge, &x, &y);
    if (OnStop(x, y))
        stop = 1;
    NotReqHMenu(button, gauge);
}

} // namespace

void cPushMouse::LockChange()
{
    ++sgLockChange;
}

void cPushMouse::UnlockChange()
{
    if (sgLockChange > 0)
        --sgLockChange;
}

// Also forgets a stale TmpReq, so TmpReq may be dereferenced right after a true result.
bool IsWorkOn()
{
    Check(TmpReq, sgGaugeId);
    return TmpReq != nullptr;
}

int QuestionOn()
{
    if (!IsWorkOn() || !TmpReq->shown)
        return 0;
    // Held: a popup of the question, or anything else that shows every hidden
    // requester, leaves it hidden.
    TmpReq->flags |= kReqHeld;
    HReqOff(TmpReq);
    return TmpReq->id;
}

void QuestionOff(int hidden)
{
    // The id comparison leaves alone a gauge that replaced the hidden one during the question.
    if (!hidden || !IsWorkOn() || TmpReq->id != hidden)
        return;
    TmpReq->flags &= ~kReqHeld;
    if (!TmpReq->shown)
        HReqOnEx(TmpReq, 1);
}

HMenu* GaugeMenus(int width, int height)
{
    // For 250 x 95 the bar gets left (250 - 205) / 2 = 22, right 227, top 43 and bottom 58. The
    // returned array is static: the next call overwrites it and frees the old label.
    HMenu& bar = fmenutmp[0];
    bar.id = kBarId;
    bar.left = std::int16_t((width - kBarWidth) / 2);
    bar.right = std::int16_t(bar.left + kBarWidth);
    bar.top = std::int16_t(height - 52);
    bar.bottom = std::int16_t(height - 37);
    bar.kind = kMenuHGradient | kMenuSunken;
    bar.gradient = &DegradWork;
    bar.mouseShape = -1;

    HMenu& button = fmenutmp[1];
    std::free(button.label);
    button.label = CopyMenuText(GetLocalString(1007));
    int const labelWidth = StringLength(cWString(button.label ? button.label : "", cWString::eDefault));
    button.id = kStopId;
    // The button is the label plus 8 pixels on either side. A label 34 wide in a gauge 250 wide
    // gives left 100 and right 150.
    button.left = std::int16_t((width - labelWidth - 16) / 2);
    button.right = std::int16_t(width - button.left);
    button.top = std::int16_t(height - 28);
    button.bottom = std::int16_t(height - 8);
    button.kind = kMenuAction;
    button.labelFlags = kLabelCentred;
    button.mouseShape = -1;
    fmenutmp[2] = HMenu{};
    return fmenutmp;
}

void WorkOn(char const* message)
{
    if (GaugeLockCount() > 0 || !nToolkit::GaugeShown())
        return;
    // Called for its effect: it takes a stop request left from earlier work, which the first
    // TraceWork would otherwise obey.
    VLNeedStop();
    if (IsWorkOn()) {
        stop = 0;
        CloseGauge();
    }
    std::vector<cWString> const lines = Lines(message);
    int longest = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        longest = std::max(longest, lines[i].Length());
    // One line gives 95, two give 108. The last message line then starts at height - 80, above the
    // bar's captions at height - 62.
    int const height = 13 * int(lines.size()) + 82;
    int width = 20 + std::max(StringLength(cWString(message ? message : "", cWString::eDefault)), 8 * longest);
    width = std::max(width, 250);
    CurrentPos = 0;
    HMenu* menus = GaugeMenus(width, height);
    HReq* gauge = AllocHReqMenuFlagPriority(width, height, menus, kReqFront, -1);
    // TmpReq stays null and no video lock is taken, so later TraceWork calls still poll for a stop
    // but draw nothing, and WorkOff has nothing to unlock.
    if (!gauge) {
        HWarn(GetLocalString(1000));
        return;
    }
    RGBABlock* img = gauge->image;
    for (std::size_t i = 0; i < lines.size(); ++i)
        HTextTrans(img, (width - StringLength(lines[i])) / 2, 15 + 13 * int(i), lines[i], kBlack);
    HMenu const& bar = menus[0];
    int const y = bar.top - 10;
    HTextTrans(img, bar.left - 8, y, cWString(GetLocalString(7420), cWString::eDefault), kBlack);
    HTextTrans(img, bar.left + 90, y, cWString(GetLocalString(7421), cWString::eDefault), kBlack);
    HTextTrans(img, bar.left + 189, y, cWString(GetLocalString(7422), cWString::eDefault), kBlack);
    TmpReq = gauge;
    sgGaugeId = {gauge, gauge->id};
    HReqOnEx(gauge, 0);
    VideoLock();
}

int TraceWork(int position, int size)
{
    // A pending quit stops long work as the stop key does, nested work
    // included: a start-up script runs under the start-up screen's lock.
    if (QuitPending())
        stop = 1;
    // Nested work neither reads input nor draws on the outer gauge.
    if (GaugeLockCount() >= 1)
        return stop;
    if (VLNeedStop() || Final || nToolkit::QuitConfirmed()) {
        stop = 1;
    } else {
        Check(TmpReq, sgGaugeId);
        // Keys typed before stay for whoever reads them after the work.
        cWString kept = GetKeyboardString();
        // Drains the queue without blocking. Keys that do not stop the work are collected in kept
        // and put back below, in the order typed.
        while (!stop) {
            int const ev = WaitMove(0);
            if (ev == kWaitNone)
                break;
            if (ev == kWaitLeftDown && IsWorkOn()) {
                int x = 0, y = 0;
                PointerInReq(TmpReq, &x, &y);
                if (OnStop(x, y))
                    PressStop();
            } else if (ev == kWaitKeyDown) {
                cWString const keys = GetKeyboardString();
                wchar_t const c = keys.IsEmpty() ? 0 : keys[0];
                if (c == L' ' || c == 127 || c == 27) {
                    stop = 1;
                    // A stop key also discards the keys typed before it.
                    kept = cWString();
                } else {
                    kept += keys;
                }
            }
        }
        AppendKeyboardString(kept);
    }
    if (size > 0 && IsWorkOn()) {
        int const p = std::clamp(position, 0, size);
        HMenu* bar = &fmenutmp[0];
        // The black fill can only grow, so the gadget is drawn afresh before a shorter fill.
        if (p < CurrentPos)
            TraceReqHMenu(bar, TmpReq);
        // The product is taken in 64 bits because span times position can exceed an int. With a
        // bar from 22 to 227 the span is 203, so 50 of 100 fills 101 pixels, from x 23 to 124.
        int const fill = int(std::int64_t(bar->right - bar->left - 2) * p / size);
        HRectBlock(TmpReq->image, bar->left + 1, bar->top + 1, bar->left + 1 + fill, bar->bottom - 1, kBlack);
        if (TmpReq->refreshFunction)
            TmpReq->refreshFunction(TmpReq, bar->left, bar->top, fill + 3, bar->bottom - bar->top);
        CurrentPos = p;
    }
    return stop;
}

int WorkOff()
{
    if (int const locks = GaugeLockCount(); locks > 0)
        return locks;
    stop = 0;
    VLNeedStop();
    CloseGauge();
    return 0;
}

bool GaugeRunPollWanted()
{
    // The thread is tested first, so other threads never reach IsWorkOn, which may modify TmpReq.
    return IsEventThread() && IsWorkOn();
}

void GaugeRunPoll()
{
    if (!GaugeRunPollWanted())
        return;
    if (VLStopEventPending(OnStopAt)) {
        stop = 1;
        VLRaiseStop();
    }
}

void DisplayWorkOff()
{
    Free(DisplayReq, sgDisplayId);
}

void DisplayWorkOn(char const* message)
{
    if (!nToolkit::GaugeShown())
        return;
    // The old requester goes first, so if the allocation below fails DisplayReq is null, not
    // dangling.
    Free(DisplayReq, sgDisplayId);
    std::vector<cWString> const lines = Lines(message);
    int widest = 0;
    for (cWString const& line : lines)
        widest = std::max(widest, TextLength(line, line.Length()));
    int const n = int(lines.size());
    HReq* req = AllocHReqPriority(widest < 30 ? 63 : widest + 33, 13 * n + 24, 0, 0);
    if (!req)
        return;
    for (int i = 0; i < n; ++i)
        HTextTrans(req->image, 16, 15 + 13 * i, lines[std::size_t(i)], kBlack);
    DisplayReq = req;
    sgDisplayId = {req, req->id};
    HReqOnEx(req, 0);
}
