// Mask-on-mask and image-on-mask kernels: one brush dab (a 16-bit mask, or the alpha of an
// image) stamped into the stroke mask of a drawing context. Mask-on-mask kernels take a
// sub-pixel position; dab sample (sx + i, sy + j) meets stroke-mask sample
// (trunc(x) + i, trunc(y) + j). power is the strength, 1.0 full.
#pragma once

struct MaskBlock;
struct RGBABlock;
struct ToolContext;

using BlendMMFunc = void (*)(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w,
                             int h, double power);
using BlendIMFunc = void (*)(const RGBABlock* image, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                             double power);

// Clips the dab rectangle to the stroke mask (not to the dab) and calls the kernel. A negative
// position loses its fractional part.
void ClipBlendMasks(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                    double power, BlendMMFunc kernel);

// 1 add, 2 sub, 3 max, 4 random, 5 random sub, 6 log blend, any other the resampling blend.
BlendMMFunc GetFoncBlendMM(int mode);
// 2 sub, any other the blend.
BlendIMFunc GetFoncBlendIM(int mode);

void Blend16MaskMaskAdd(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                        double power);
void Blend16MaskMaskSub(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                        double power);
void Blend16MaskMaskMax(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                        double power);
// Random sparse addition (reads the paper grain); draws one rand() per non-zero sample.
void Blend16MaskMaskRnd(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                        double power);
void Blend16MaskRndSub(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                       double power);
// Bilinear resampling of the dab at the sub-pixel position (reads the paper grain).
void Blend16MaskMaskBlend(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w, int h,
                          double power);
// The same resampling through the curve gBlendLogLut; power is not used.
void Blend16MaskMaskBlendLog(const MaskBlock* dab, int sx, int sy, ToolContext* ctx, double x, double y, int w,
                             int h, double power);

void Blend16ImageMaskSub(const RGBABlock* image, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                         double power);
void Blend16ImageMaskBlend(const RGBABlock* image, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                           double power);
