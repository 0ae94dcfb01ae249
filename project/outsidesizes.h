// Sequences and projects made from outside sizes (footage, project files,
// script commands): the rule of raster/blocklimits.h for each frame, and the
// whole against the memory limit and what the image cache can hold.
#pragma once

#include <cstdint>

// Whether a sequence of count frames of w x h may be made: each frame a block
// the rule allows, and the records of count images (with a clip's link and icon
// of each) within the memory limit.
bool SequenceSizeAllowed(int w, int h, long long count);

// Whether count frames of w x h may be stored whole in the image cache
// (preloaded or copied): a sequence allowed, and its frames, unpacked, no more
// than the cache can hold.
bool SequenceStoreAllowed(int w, int h, long long count);

// Bytes of the blocks that a current page of w x h makes the program hold at
// once (the page, its undo image, the display, the composites, the masks and the
// work blocks of loads, saves and filters); 0 for sides below 1.
std::uint64_t PageHoldBytes(int w, int h);

// The share of the memory limit (raster/blocklimits.h) that those blocks may take.
std::uint64_t PageMemoryShare();

// Whether a page (a project) of w x h may be made, whatever brings the size (a
// project file, footage, the configuration, the start panel, a script): a block
// the rule allows, PageHoldBytes within PageMemoryShare, and one image within what
// the cache can hold. Asked before anything of that size is allocated.
bool ProjectSizeAllowed(int w, int h);
