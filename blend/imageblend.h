// Image-on-image kernels: a rectangle of a brush image composited onto the page image of a
// drawing context by draw mode, under the context's stencil, paper grain and field-line
// protection. Brush pixel (sx + i, sy + j) meets page pixel (x + i, y + j); power is the
// opacity, 1.0 for full strength.
#pragma once

struct RGBABlock;
struct ToolContext;

using BlendIIFunc = void (*)(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w,
                             int h, double power);

// Clips the rectangle to the page (not to the brush, which the caller keeps it inside) and
// calls the kernel; nothing when nothing remains or the kernel is null.
void ClipBlendImageImage(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h,
                         double power, BlendIIFunc kernel);

// The kernel of a draw mode; modes without one give Blend16Color.
BlendIIFunc GetFoncBlendII(int mode);
// The same table; mode 0 gives Blend16Color, other modes without a kernel give Blend16Color
// when fallback is not 0 and null when it is.
BlendIIFunc GetFoncBlendIIEx(int mode, int fallback);

void Blend16Color(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Behind(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Light(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Shade(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Erase(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Hue(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16HueSat(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Add(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Sub(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Undo(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Multiply(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16Screen(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
void Blend16RGBAStamp(const RGBABlock* brush, int sx, int sy, ToolContext* ctx, int x, int y, int w, int h, double power);
