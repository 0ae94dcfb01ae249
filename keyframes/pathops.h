// Path manager operations on motion paths: the mean of several paths, a
// smoothed copy, and scaling of positions.
#pragma once

struct KeyFrame;

// A new listed path named name whose position keys lie at every time where a
// source has one, each the mean of the sources' positions there (2 to 4 sources).
// Null when fewer than 2 sources or memory runs out.
KeyFrame* AveragePaths(KeyFrame* const* sources, int count, char const* name);
// A new listed path with a position and a pen key at every position key of the
// source: the mean of the source's positions at t - j and t + j, j = 1..half.
KeyFrame* SmoothPath(KeyFrame* source, int half, char const* name);
// Scales the position keys of path (values and both tangents) about the origin.
void SizePath(KeyFrame* path, double sx, double sy, double sz);
