// Gaussian blur of a rectangle of a 16-bit mask: replacing the samples by the
// blur (mode 0) or spreading a hard mask outwards (mode 1).
#pragma once

#include <cstdint>

struct MaskBlock;

// Blurs the rectangle (x, y, w, h), clipped to the mask. Neighbours outside the
// rectangle but inside the mask are read; outside the mask they add nothing.
// The radii are limited to half the mask's size less 1. Mode 0 replaces each
// sample by its blur, mode 1 adds twice its blur to it (saturating), any other
// mode writes nothing.
void GaussianBlurMaskPosMode(double rx, double ry, MaskBlock* mask, int x, int y, int w, int h, int mode);
// GaussianBlurMaskPosMode with mode 0.
void GaussianBlurMaskPos(double rx, double ry, MaskBlock* mask, int x, int y, int w, int h);

// The record that the two workers read.
struct cGaussMaskPosParams {
    std::uint16_t** rows; // the mask's row table
    int x, y, w, h;       // the rectangle, inside the mask
    int width, height;    // the mask's size
    double rx, ry;        // the limited radii
    int mode;
};

// Row worker over rows first .. last of the rectangle, and column worker over
// its columns first .. last; data is a cGaussMaskPosParams. They return 1.
int ThreadGaussianBlurMaskPosModeX(void* runner, int first, int last, void* data);
int ThreadGaussianBlurMaskPosModeY(void* runner, int first, int last, void* data);
