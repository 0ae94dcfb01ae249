// Rotating a whole block into another about their centres; angle in degrees,
// counter-clockwise on the page. kDiv and kMul carry the pixel aspect.
#pragma once

struct RGBABlock;

// Bilinear, rows over the processors.
void BlockRotate(RGBABlock const* src, RGBABlock* dst, double angle, double kDiv, double kMul);
// Nearest pixel, on the calling thread.
void BlockRotateNoAntiAliasing(RGBABlock const* src, RGBABlock* dst, double angle, double kDiv, double kMul);
void BlockRotateNoAntiAliasingEx(RGBABlock const* src, double scx, double scy, RGBABlock* dst, double dcx,
                                 double dcy, double angle, double kDiv, double kMul);
