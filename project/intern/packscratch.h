// The one scratch buffer that every packed sequence uses for packing and unpacking,
// under the packed-sequence lock. Its size is in the program's memory-use total.
#pragma once

// The buffer, null while it has no size.
char* PackScratch();
int PackScratchSize();
// Makes sure it holds at least need bytes, reallocating it at allocSize (>= need)
// when smaller. False when that fails; the buffer is then empty.
bool GrowPackScratch(int need, int allocSize);
// Frees it (any sequence's destruction does).
void FreePackScratch();
