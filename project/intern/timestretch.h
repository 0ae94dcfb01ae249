// Time stretch: a new image sequence of another length made from an existing one,
// either resampled through a source clip or by sharing the existing images.
#pragma once

class cMultiProject;
class cPackAnim;

// A new sequence of count frames computed from source through a temporary source
// clip (fields retimed in an interlaced project; with interpolate, lengthening
// cross-fades neighbouring frames and shortening averages them). Null on failure
// or when the user stops the work.
cPackAnim* StretchAnim(cMultiProject* project, cPackAnim* source, int count, bool interpolate);
// A new sequence of the source's name and size whose count frames share the
// source's images; null on failure.
cPackAnim* FastStretchAnim(cPackAnim* source, int count);
// Appends count frames sharing source's images to dest (of the source's size):
// frame i shows image trunc(i * S / count) of the S source images, a repeat being
// a duplicate of the frame before. 1; 0 when the source is empty, a frame cannot
// be added or a quit is pending. The progress arguments are not used.
int FastStretchAnimDest(cPackAnim* source, int count, cPackAnim* dest, int done, int total);
