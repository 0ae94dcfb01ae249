// Sequences and projects made from outside sizes (footage, project files,
// script commands, the configuration): the rule of raster/blocklimits.h for each
// frame, and one budget for the blocks the open projects hold
// (raster/blocklimits.h HeldMemoryShare), shared with the image cache.
#pragma once

#include "core/loadrefusal.h"
#include "raster/blocklimits.h"

#include <cstdint>
#include <string>

// Whether a sequence of count frames of w x h may be made: each frame a block
// the rule allows, and the records of count images (with a clip's link and icon
// of each) within the memory left.
bool SequenceSizeAllowed(int w, int h, long long count);

// The most frames of w x h a sequence may have now: the records of that many
// images within the memory left beside one frame (0 when the frame itself is
// refused).
long long SequenceFramesAllowed(int w, int h);

// Why a sequence of count frames of w x h is refused: the frame's own size (a
// side, or the memory of one frame), or the count against the most that memory
// allows at that size, with the bytes asked and those free.
cLoadRefusal SequenceSizeRefusal(int w, int h, long long count);
// Warns it once, after the name where one is given.
void WarnSequenceSize(int w, int h, long long count, char const* name = nullptr);

// Whether count frames of w x h may be stored whole in the image cache
// (preloaded or copied): a sequence allowed, and its frames, unpacked, no more
// than the cache can hold.
bool SequenceStoreAllowed(int w, int h, long long count);
// Why not: the sequence refused (SequenceSizeRefusal), or its frames beyond what
// the image cache can hold, with the bytes asked and the cache's capacity.
cLoadRefusal SequenceStoreRefusal(int w, int h, long long count);

// Bytes a layer of w x h holds at the least once a picture is stored in it,
// beside the packed bytes of the tiles the picture covers: its record, its
// sequence with one image, the image's table of tiles and its icon, and the
// records of a few tiles. What a load counts for each layer it makes.
std::uint64_t LayerHoldBytes(int w, int h);

// Bytes a project of w x h holds whether it is current or not: its display block.
std::uint64_t ProjectKeepBytes(int w, int h);

// Bytes of the blocks a current page of w x h makes the program hold beside
// that (the page, its undo image, the spare, the composites, the masks, the
// stencils, the paper and the work blocks of loads, saves and filters).
std::uint64_t PageWorkBytes(int w, int h);

// The two together: 43 bytes a pixel, each block with its two spare rows and its
// row table; 0 for sides below 1.
std::uint64_t PageHoldBytes(int w, int h);

// The share of the memory limit that the open projects and the image cache take
// together (HeldMemoryShare).
std::uint64_t PageMemoryShare();

// What the open projects hold: each at what it holds (its display block and
// selection), and once the blocks of a current page of the largest of them, so
// that any of them may be made current.
std::uint64_t ProjectsHoldBytes();

// Counts the open projects anew into the held total (raster/heldmemory.h): after
// a project is made, made current or destroyed.
void RecountProjectMemory();

// Why a page (a project) of w x h may not be made beside the open projects,
// whatever brings the size (a project file, footage, the configuration, the start
// panel, a panel, a script): a side out of range, or the open projects and it, with
// the image cache at its floor and the other held blocks, beyond the share; also
// one image beyond what the cache can hold. Asked before anything of that size
// is allocated.
eSizeRefusal ProjectSizeRefusal(int w, int h);
bool ProjectSizeAllowed(int w, int h);

// The refusal of a page of w x h for the reason why (a side out of range, no
// pixel, or not enough memory for that page: alone, or beside the open
// projects), in the words of a page (core/loadrefusal.h).
cLoadRefusal PageRefusal(eSizeRefusal why, long long w, long long h);

// Warns why a page of w x h is refused now.
void WarnProjectSize(int w, int h);
