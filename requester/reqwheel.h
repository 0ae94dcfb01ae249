// A wheel step over a requester, in a panel's own loop or beside the main window.
#pragma once

struct HReq;

// The wheel over the gadget id (0: over the panel where nothing under the
// pointer takes the step) moves the big slider of id slider (0: none), as
// the wheel over that slider does: a list scrolls where the pointer is over
// its rows, a panel where it is over its labels.
void AISetWheelSlider(HReq* req, int id, int slider);
// The wheel over the gadget id is not the panel's: it goes on to what the
// wheel does beside the panels (a display window's page: the tool's size).
void AIPassWheel(HReq* req, int id);

// Offers the step (-1 the wheel turned up, 1 down) to the requester under the
// pointer, from the one shown innermost in its gadgets out to its window. At
// each: its panel first (message 221 for the gadget under the pointer, or for
// none); then the gadget under the pointer: a mini slider moves as a drag of
// one unit (to the right for a step up), a big slider as WheelBigSlider moves
// it; a closed text field with arrows (the slider it names) steps as they
// do, any other holding a number as the wheel steps the open field (a closed
// one then reports its new number as a field left does, not as Return); a
// gadget that names a slider moves it; else the slider the panel names. True
// when the pointer is over the requester, whether anything there moved or not
// (the step is the panel's), or the panel went meanwhile; false when the
// pointer is not over it or over a gadget that passes the wheel.
bool AIWheelOverReq(HReq* req, int step, int qualifiers);
