// The requester under a screen point.
#pragma once

struct HReq;

// The capturing requester while a modal loop runs; otherwise the front-most
// shown requester whose rectangle (both ends included) holds the point,
// descending into requesters docked in its gadgets. Null when none.
HReq* TestContactWindow(int x, int y);
