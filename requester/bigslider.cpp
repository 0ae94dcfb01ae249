/*
 * Keeps a scroll position per axis and converts it to a knob on a track and back. PlaceAxis turns
 * positions into knob edges, DragAxis turns pointer travel into positions, and CalcSliderButton
 * applies the first to both axes and draws, so it has to run after the values change.
 * GereBigSlider and WheelBigSlider report through press, change and end; as a callback may destroy
 * the gadget or its requester, both look the gadget up again by its unique id before going on.
 */
#include "requester/bigslider.h"

#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "core/warn.h"
#include "core/localstring.h"
#include "requester/aiguicolor.h"
#include "requester/allocreqbutton.h"
#include "requester/drawhmenu.h"
#include "requester/gadgetmsg.h"
#include "requester/hreq.h"
#include "requester/iconsheet.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"
#include "requester/toolkithooks.h"
#include "requester/waitmove.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

constexpr int kMinKnob = 10;

bool Active(std::int32_t total, std::int32_t visible)
{
    return total > visible && total >= 1 && visible >= 1;
}

// Places the knob along one axis: its start and end on the track.
void PlaceAxis(std::int32_t total, std::int32_t visible, std::int32_t* pos, int track, int length,
               std::int16_t* start, std::int16_t* end)
{
    // An axis that cannot scroll gets position 0 and a knob filling the track.
    if (!Active(total, visible)) {
        *pos = 0;
        *start = std::int16_t(track);
        *end = std::int16_t(track + length);
        return;
    }
    // Total 1000, visible 250 and length 200 give a knob of 51; position 750, the last one, gives
    // offset 149, so the knob ends exactly at 200, the track's end.
    int knob = int(double(visible) * length / total + 1.0);
    knob = std::max(knob, kMinKnob);
    *pos = std::clamp(*pos, 0, total - visible);
    int const offset = int(std::int64_t(length - knob) * *pos / (std::int64_t(total) - visible));
    *start = std::int16_t(track + offset);
    *end = std::int16_t(track + knob + offset);
}

// The position a drag gives along one axis; the position unchanged when the
// axis does not scroll or its knob fills the track.
std::int32_t DragAxis(std::int32_t total, std::int32_t visible, std::int32_t start, int length, int delta,
                      bool absolute)
{
    if (!Active(total, visible))
        return start;
    // Total 1000, visible 250 and length 200 leave 150 pixels of room for 750 positions, so a
    // relative drag of 30 adds 150 to start.
    int const knob = std::max(kMinKnob, int(std::int64_t(visible) * length / total));
    std::int64_t const room = std::int64_t(length) - knob;
    if (room <= 0)
        return start;
    std::int64_t const range = std::int64_t(total) - visible;
    // A relative drag counts from the position at the press, not from the last pass, so rounding
    // does not add up.
    std::int64_t p = absolute ? std::int64_t(delta) * range / room : std::int64_t(start) + std::int64_t(delta) * range / room;
    p = std::min(p, range);
    // Just the upper end is cut here; a negative result is brought to 0 later by PlaceAxis, and
    // the INT32_MIN bound keeps the cast in range.
    return std::int32_t(std::max<std::int64_t>(p, INT32_MIN));
}

} // namespace

HMenu* AllocSliderButton(HReq* req, int id, int x, int y, int w, int h, int totalX, int visX, int posX, int totalY,
                         int visY, int posY, tSliderCallback press, tSliderCallback change, tSliderCallback end,
                         unsigned long)
{
    HMenu* g = AllocReqButton(req, id);
    if (!g)
        return nullptr;
    g->left = std::int16_t(x);
    g->top = std::int16_t(y);
    g->right = std::int16_t(x + w);
    g->bottom = std::int16_t(y + h);
    g->kind = kMenuOwnColour;
    g->colour = AIGUIColor()->mGadgetDefaultInvert;
    HSlider* s = new (std::nothrow) HSlider();
    if (!s) {
        HWarn(GetLocalString(1000));
        return nullptr;
    }
    s->totalX = totalX;
    s->visibleX = visX;
    s->posX = posX;
    s->totalY = totalY;
    s->visibleY = visY;
    s->posY = posY;
    s->press = press;
    s->change = change;
    s->end = end;
    s->knob.mouseShape = -1;
    // user and idle are not parameters: they stay null until the caller sets them in g->slider.
    g->slider = s;
    g->pressHook = GereBigSlider;
    g->drawFunction = DrawBigSlider;
    CalcSliderButton(req, g, s);
    return g;
}

int ChangeSliderButton(HReq* req, HMenu* g, int totalX, int visX, int posX, int totalY, int visY, int posY)
{
    if (!g || !g->slider)
        return 0;
    HSlider* s = g->slider;
    s->totalX = totalX;
    s->visibleX = visX;
    s->posX = posX;
    s->totalY = totalY;
    s->visibleY = visY;
    s->posY = posY;
    CalcSliderButton(req, g, s);
    return 1;
}

int TraceSliderButton(HReq* req, HMenu* g)
{
    if (!g || !g->slider)
        return 0;
    cAIGUIColor const& scheme = *AIGUIColor();
    g->colour = scheme.mGadgetDefaultInvert;
    g->slider->knob.colour = scheme.mGadgetSlider;
    CalcSliderButton(req, g, g->slider);
    return 1;
}

void CalcSliderButton(HReq* req, HMenu* g, HSlider* s)
{
    if (!g || !s)
        return;
    // The track lies one pixel inside the gadget: left 10 and right 110 give trackX 11 and width
    // 98.
    s->trackX = g->left + 1;
    s->trackY = g->top + 1;
    s->trackWidth = g->right - g->left - 2;
    s->trackHeight = g->bottom - g->top - 2;
    HMenu& knob = s->knob;
    PlaceAxis(s->totalX, s->visibleX, &s->posX, s->trackX, s->trackWidth, &knob.left, &knob.right);
    PlaceAxis(s->totalY, s->visibleY, &s->posY, s->trackY, s->trackHeight, &knob.top, &knob.bottom);
    g->kind |= kMenuSunken | kMenuQuiet | kMenuImmediate;
    knob.kind = kMenuDrag | kMenuOwnColour | kMenuQuiet | kMenuImmediate;
    knob.icon = &ImageSLIDE;
    knob.colour = AIGUIColor()->mGadgetSlider;
    if (req) {
        TraceReqHMenu(g, req);
        AfficheMenu(req, g);
    }
}

int DrawBigSlider(HReq* req, HMenu* g)
{
    DrawHMenu(req, g);
    if (g->slider)
        DrawHMenu(req, &g->slider->knob);
    return 1;
}

int GereBigSlider(HReq* req, HMenu* g, int)
{
    if (!req || !g || !g->slider)
        return 1;
    // Taken now, because req and g may dangle after a callback.
    int const reqId = req->id, uniqueId = g->uniqueId;
    // The slider after a callback: null when the requester or the gadget went.
    auto again = [&]() -> HMenu* {
        if (!IsValidReq(req, reqId))
            return nullptr;
        HMenu* m = ReqFindUniqueID(req, uniqueId);
        return m && m->slider ? m : nullptr;
    };
    // Sets g to the gadget found after the callback; on false g is null and the handler must leave
    // without touching it. Pointers such as s have to be read again from g.
    auto call = [&](tSliderCallback cb) {
        if (cb)
            cb(req, g, g->slider->user);
        g = again();
        return g != nullptr;
    };
    int x = 0, y = 0;
    PointerInReq(req, &x, &y);
    if (!call(g->slider->press))
        return 1;
    HSlider* s = g->slider;
    // The left button pages beside the knob. With the knob from 60 to 111, x = 60 pages back and x
    // = 111 starts a drag; both axes can step in one press. A step past an end is clamped by
    // CalcSliderButton.
    if (BoutonG) {
        HMenu const& knob = s->knob;
        bool moved = false;
        if (x <= knob.left) {
            s->posX -= s->visibleX;
            moved = true;
        } else if (x > knob.right) {
            s->posX += s->visibleX;
            moved = true;
        }
        if (y <= knob.top) {
            s->posY -= s->visibleY;
            moved = true;
        } else if (y > knob.bottom) {
            s->posY += s->visibleY;
            moved = true;
        }
        if (moved) {
            CalcSliderButton(req, g, s);
            call(s->end);
            return 1;
        }
    }
    std::int32_t const startX = s->posX, startY = s->posY;
    int const pressX = x, pressY = y;
    while ((BoutonG || BoutonD) && !Final) {
        s = g->slider;
        PointerInReq(req, &x, &y);
        // The right button measures from the gadget's edge, the left one from the point of the
        // press. The button is read anew on each pass.
        bool const absolute = BoutonD != 0;
        int const dx = absolute ? x - g->left : x - pressX;
        int const dy = absolute ? y - g->top : y - pressY;
        s->posX = DragAxis(s->totalX, s->visibleX, startX, s->trackWidth, dx, absolute);
        s->posY = DragAxis(s->totalY, s->visibleY, startY, s->trackHeight, dy, absolute);
        CalcSliderButton(req, g, s);
        if (!call(s->change))
            return 1;
        // An idle that returns 0 lets the loop run on without waiting; with no idle the loop waits
        // after each pass.
        if (g->slider->idle) {
            int const wait = g->slider->idle(req, g, g->slider->user);
            if (!(g = again()))
                return 1;
            if (wait)
                WaitMove(1);
        } else {
            WaitMove(1);
        }
        if (!(g = again()))
            return 1;
    }
    // Also reached when the button was already up before the first pass: press is then followed by
    // end with no change between.
    call(g->slider->end);
    return 1;
}

bool WheelBigSlider(HReq* req, HMenu* g, int step)
{
    if (!req || !g || !g->slider || step == 0)
        return false;
    HSlider* s = g->slider;
    bool const vertical = Active(s->totalY, s->visibleY);
    if (!vertical && !Active(s->totalX, s->visibleX))
        return false;
    std::int32_t* pos = vertical ? &s->posY : &s->posX;
    std::int32_t const visible = vertical ? s->visibleY : s->visibleX;
    std::int32_t const room = (vertical ? s->totalY : s->totalX) - visible;
    // A visible share of 55 gives a unit of 5; a share of 7 gives 0, raised to 1.
    std::int32_t const unit = std::max(std::int32_t(1), visible / 10);
    std::int32_t const to = std::clamp(*pos + (vertical ? step : -step) * unit, std::int32_t(0), room);
    if (to == *pos)
        return true; // at its end: the step stays the slider's
    int const reqId = req->id, uniqueId = g->uniqueId;
    auto call = [&](tSliderCallback HSlider::*cb) {
        if (g->slider->*cb)
            (g->slider->*cb)(req, g, g->slider->user);
        g = IsValidReq(req, reqId) ? ReqFindUniqueID(req, uniqueId) : nullptr;
        return g && g->slider;
    };
    if (!call(&HSlider::press))
        return true;
    // The press callback may have altered the values, so s is read again, and CalcSliderButton
    // clamps the target computed earlier to the present totals.
    s = g->slider;
    (vertical ? s->posY : s->posX) = to;
    CalcSliderButton(req, g, s);
    if (call(&HSlider::change))
        call(&HSlider::end);
    return true;
}
