// The modal icon requester: one icon chosen out of a set of images, laid out
// in a near-square grid at the pointer.
#pragma once

#include "core/array.h"

struct HReq;
struct RGBABlock;

// index holds the chosen icon (from 0), or its value on entry when the
// requester closes without a choice (Return, Escape, a press outside it).
// Returns 1. The second argument is not used.
int HIconRequest(cArrayPtr<RGBABlock> const& icons, int unused, int* index);
// The grid: rows and columns for count icons.
void IconRequestGrid(int count, int* rows, int* columns);
// Its message function; returns 1.
int AIIconFonc(HReq* req, int message, void* data);
