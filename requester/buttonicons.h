// The built-in button icons: a new block each call, owned by the caller; null
// when it cannot be allocated.
#pragma once

struct RGBABlock;

RGBABlock* IconSwap();    // 10 x 5: swapping the A and B pens
RGBABlock* IconLoop();    // 11 x 13: looped playback
RGBABlock* IconPipette(); // 17 x 25: picking a colour
