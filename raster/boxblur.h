// Box means over a square window of odd side n (a radius r gives n = 2r + 1):
// each sample becomes the sum of the n x n window centred on it divided by n²,
// truncated, whatever part of the window lies outside the plane. The cost per
// sample does not depend on the window. The bands of rows run over the
// processors; every buffer is allocated before the first sample is written, so
// a failed allocation leaves the data as it was.
#pragma once

#include "core/pixel.h"

// Samples outside the plane count as 0. A window is first limited so that its
// half-width is at most the plane's height, then its width; a window that is
// then even or below 1 leaves the plane unchanged. The in-place forms read a
// copy of the plane taken through the block budget: false, the plane
// unchanged, when it or a buffer of the blur is refused.
bool MegaBlur(unsigned char* plane, int width, int height, int window);

// The plane reflected about its first and last rows and columns (row -k reads
// row k, row h - 1 + k reads row h - 1 - k). The half-width is limited to the
// height - 1, then to the width - 1; then an even window or one below 1 does
// nothing.
bool MegaBlurBorder(unsigned char* plane, int width, int height, int window);

// MegaBlurBorder on each of the four bytes of every pixel.
bool MegaBlurRGBABorder(Pixel* pixels, int width, int height, int window);

// The two mirrored blurs from src into dst (width x height each, not
// overlapping): dst receives the blur, or a copy of src where the window does
// nothing. False, with the copy in dst, when the blur's buffers could not be
// allocated (or an argument is missing, dst then not written).
bool MegaBlurRGBABorder(Pixel const* src, Pixel* dst, int width, int height, int window);
bool MegaBlurBorder(unsigned char const* src, unsigned char* dst, int width, int height, int window);
