// Sequences and projects made from outside sizes (footage, project files,
// script commands): the rule of raster/blocklimits.h for each frame, and the
// whole against the memory limit and what the image cache can hold.
#pragma once

// Whether a sequence of count frames of w x h may be made: each frame a block
// the rule allows, and the records of count images (with a clip's link and icon
// of each) within the memory limit.
bool SequenceSizeAllowed(int w, int h, long long count);

// Whether count frames of w x h may be stored whole in the image cache
// (preloaded or copied): a sequence allowed, and its frames, unpacked, no more
// than the cache can hold.
bool SequenceStoreAllowed(int w, int h, long long count);

// Whether a project of w x h may be made: the blocks a current project holds at
// once (its work block, the page, undo and spare pages, the display) within the
// memory limit, and one image within what the cache can hold.
bool ProjectSizeAllowed(int w, int h);
