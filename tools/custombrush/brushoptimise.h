// Cropping the custom brush tool's source brush to the smallest rectangle that
// holds every non-empty pixel of every image, so that the images keep one size
// and stay aligned. The changed brush is dropped first; size and handle follow.
#pragma once

struct Custombrush16Tool;

// Crops Brush. With always false a crop that keeps the size leaves the brush
// record as it is; with always true the brush is copied into a new record even
// when nothing is cut away.
void OptimizeSource(Custombrush16Tool* tool, bool always);
// The keyboard action: the current tool, when it is the custom brush tool with
// a brush, has its source optimised and its stamp image freed.
void CB_OptimizeSourceBrush();
