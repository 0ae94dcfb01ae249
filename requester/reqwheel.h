// A wheel step over a requester, in a panel's own loop or beside the main window.
#pragma once

struct HReq;

// Offers the step (-1 the wheel turned up, 1 down) to the requester under the
// pointer: its panel first (message 221 for the gadget under the pointer, or
// for none), then, when the panel did not take it, the slider under the
// pointer moves by one unit (a mini slider as a drag of one unit to the right
// for a step up, a big slider as WheelBigSlider moves it). True when the step
// was used (or the panel went
// meanwhile); false when the pointer is not over the requester or nothing
// there took it.
bool AIWheelOverReq(HReq* req, int step, int qualifiers);
