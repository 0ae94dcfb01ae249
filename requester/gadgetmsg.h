// The pointer as the requester messages report it.
#pragma once

#include "requester/aimessage.h"

struct HReq;

// The pointer mapped into the requester's image by its coordinates function
// (whole pixels); 1 when it lies on the image.
int PointerInReq(HReq* req, int* x, int* y);
// alt * 4 + ctrl * 2 + shift.
int PointerQualifiers();
// Left + 2 * right.
int PointerButtons();
// A zeroed record with the pointer relative to the image point (ox, oy), the
// pointer's sub-pixel fraction added, the buttons given, the current device
// and the qualifiers.
AIGadgetMsg PointerMsg(HReq* req, int ox, int oy, int buttons);
