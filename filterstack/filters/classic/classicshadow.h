// The classic drop shadow: the image's alpha, optionally softened, moved by a
// distance along an angle (0 points right, positive angles up) and laid in a
// colour at a strength behind the pixels. The full engine draws through a
// drawing context's 16-bit stroke mask with a Gaussian soften; the block form,
// for previews, works on an 8-bit copy of the alpha with a box blur.
#pragma once

#include "core/pixel.h"

struct RGBABlock;
struct ToolContext;

// The offsets of a distance along an angle in radians: dx = trunc(cos a x d +
// 0.5), dy = trunc(0.5 - sin a x d), each limited to +-(limit) before the
// conversion. False (no shadow) for an angle or distance that is not finite.
bool ShadowOffsets(double angle, double distance, int limitX, int limitY, int& dx, int& dy);

// The shadow of image (the shape, the context's size) drawn through ctx:
// mask = alpha x 257 x power / 100 in the stroke mask, blurred by 2 x softness
// when softness is above 0, the context's image cleared first when clear is
// set, then the colour laid behind the image's pixels through the mask moved
// by the offsets. Power is limited to 0 .. 100, a negative softness counts as
// 0. Nothing without a stroke mask of the context's size.
void FaitShadowContext(ToolContext* ctx, RGBABlock const* image, double angle, int distance, int softness,
                       int power, Pixel colour, int clear);
// The same through the page's drawing context.
void FaitShadowEx(RGBABlock* image, double angle, int distance, int softness, int power, Pixel colour, int clear);
// The script command's entry: the tools dried first, then the shadow, the
// stroke mask cleared and the whole page reported changed.
void FaitShadowQuorvel(RGBABlock* image, double angle, int distance, int softness, int power, Pixel colour,
                       int clear);
// The preview form, in place on block: the alpha box-blurred with a window of
// 2 x softness + 1, laid at power x 255 / 100 behind the pixels. Stops between
// rows when the user asks to stop; nothing when the shadow leaves the block.
void FaitShadowBlock(RGBABlock* block, double angle, int distance, int softness, int power, Pixel colour);
