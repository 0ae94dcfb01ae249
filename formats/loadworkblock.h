// The block a load into a caller's block reads into before it takes the target's
// place: one is kept from load to load (the target's former pixels), so that a page
// loaded again and again reads into memory already in use rather than fresh pages.
#pragma once

#include "core/limits.h"

struct RGBABlock;
struct cLoadRefusal;

// An owning block of w x h pixels, uncleared: the kept one when it has that size,
// else a new one within the memory budget (raster/blocklimits.h), which counts
// the block kept while it is kept. Null when the budget or the memory refuses
// it, with the refusal in *refusal.
RGBABlock* TakeLoadWorkBlock(int w, int h, cLoadRefusal* refusal = nullptr);

// Hands back a block taken (or any owning block): kept for the next load when no
// other is kept and it is no larger than nLimits::kKeptLoadBlockBytes nor a sixteenth of
// the machine's memory; else freed.
void KeepLoadWorkBlock(RGBABlock* block);

// Frees the block kept, if any.
void ReleaseLoadWorkBlock();

// Exchanges the pixels of two owning blocks of the same size; false (nothing
// changed) when they differ in size or either does not own its pixels.
bool SwapBlockPixels(RGBABlock* a, RGBABlock* b);
