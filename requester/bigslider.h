// The big slider gadget: a track and a knob scrolling a view along one or both
// axes. Positions are in the caller's units.
//
// Until its own look and press handling exist, the slider keeps its values,
// clamps them and draws as a plain gadget; pressing it does nothing of its own.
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
    tSliderCallback press = nullptr;
    tSliderCallback change = nullptr;
    tSliderCallback end = nullptr;
    int (*idle)(HReq*, HMenu*, void* user) = nullptr;
};

// A slider gadget at (x, y, x + w, y + h) of the requester's image with its
// six values and callbacks; drawn. Null when it cannot be made.
HMenu* AllocSliderButton(HReq* req, int id, int x, int y, int w, int h, int totalX, int visX, int posX, int totalY,
                         int visY, int posY, tSliderCallback press, tSliderCallback change, tSliderCallback end,
                         unsigned long user);
// New values, clamped, and a redraw; 1, or 0 without a gadget or slider record.
int ChangeSliderButton(HReq* req, HMenu* g, int totalX, int visX, int posX, int totalY, int visY, int posY);
// Draws the gadget into the requester's image; 1, or 0 without a slider record.
int TraceSliderButton(HReq* req, HMenu* menu);
