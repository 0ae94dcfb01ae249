// The big slider gadget: a track and a knob scrolling a view along one or both
// axes. The knob's length shows the visible share, its place the offset.
// Positions are in the caller's units.
#pragma once

#include "requester/hmenu.h"

#include <cstdint>

using tSliderCallback = int (*)(HReq*, HMenu*, void* user);

struct HSlider {
    std::int32_t trackX = 0, trackY = 0, trackWidth = 0, trackHeight = 0;
    std::int32_t totalX = 0, visibleX = 0, posX = 0;
    std::int32_t totalY = 0, visibleY = 0, posY = 0;
    HMenu knob{};              // embedded, not in the requester's gadget array
    void* user = nullptr;      // passed to every callback
    tSliderCallback press = nullptr;   // pressed, before anything moves
    tSliderCallback change = nullptr;  // after each knob move of a drag
    tSliderCallback end = nullptr;     // once when a page step or a drag ends
    // On each drag pass; non-zero waits for the pointer to move.
    int (*idle)(HReq*, HMenu*, void* user) = nullptr;
};

// A slider gadget at (x, y, x + w, y + h) of the requester's image with its
// six values and callbacks; drawn. Null when it cannot be made (the warning of
// text 1000 when its record cannot be had). The last argument is not stored.
HMenu* AllocSliderButton(HReq* req, int id, int x, int y, int w, int h, int totalX, int visX, int posX, int totalY,
                         int visY, int posY, tSliderCallback press, tSliderCallback change, tSliderCallback end,
                         unsigned long user);
// New values, clamped, and a redraw; 1, or 0 without a gadget or slider record.
int ChangeSliderButton(HReq* req, HMenu* g, int totalX, int visX, int posX, int totalY, int visY, int posY);
// Takes the colours of the current scheme, places the knob and draws; 1, or
// 0 without a slider record.
int TraceSliderButton(HReq* req, HMenu* g);
// Clamps the positions, places the knob on the track and draws the gadget.
void CalcSliderButton(HReq* req, HMenu* g, HSlider* s);
// The draw function: the gadget, then its knob.
int DrawBigSlider(HReq* req, HMenu* g);
// The press hook: a page step beside the knob, or a drag of the knob (the
// right button jumps to the pointer); returns 1.
int GereBigSlider(HReq* req, HMenu* g, int button);
// One wheel step over the slider (step -1 the wheel turned up, 1 down): a
// vertical slider moves down by one unit for a step down, a horizontal one to
// the right for a step up, a unit being a tenth of the visible share and at
// least 1; reported as a drag of the knob is (press, change, end). False when
// the gadget is no slider or one that cannot move at all (at its end it takes
// the step and stays).
bool WheelBigSlider(HReq* req, HMenu* g, int step);
