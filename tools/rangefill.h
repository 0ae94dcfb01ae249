// The range fillers: they turn the coverage a fill left in the context's
// stroke mask into pixels coloured by position (a gradient along one of four
// geometries, or a custom brush image mapped onto the area), weighted through
// an opacity table and laid row by row with an image-on-image kernel; and the
// opacity reshaper, which multiplies the coverage by the opacity mapping
// curves. Rows run in parallel; one row block serves the whole fill.
#pragma once

#include "blend/imageblend.h"
#include "core/pixel.h"

struct ToolContext;
struct MaskBlock;
struct RGBABlock;

// Brush mapping modes of FillRangeBrush, per axis.
enum : int { kBrushMapStretch = 0, kBrushMapTile = 1, kBrushMapWrap = 2 };

// The gradient colour (the context's GradientFull) at position t (0 start, 1
// end) for a pixel spanning f gradient units; mirror folds t about 0.5. Noise
// and dithering come from the context; a missing gradient gives 0.
Pixel GetRangeColor(ToolContext* ctx, double t, double f, int mirror);

// The painting fillers. x, y, w, h lie inside the image (the Clip wrappers
// clip); x0, y0, x1, y1 is the direction vector (for the brush, the filled
// area's inclusive box); table maps the high byte of a mask sample to the
// opacity laid (null: the byte itself); kernel lays each row.
void FillRangeVect(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                   const unsigned char* table, int mirror, BlendIIFunc kernel);
void FillRangeCircle(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                     const unsigned char* table, int mirror, BlendIIFunc kernel);
void FillRangeRadial(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                     const unsigned char* table, int mirror, BlendIIFunc kernel);
void FillRangeSquare(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                     const unsigned char* table, int mirror, BlendIIFunc kernel);
// mode: (x mapping << 16) | y mapping. The brush is the current custom brush
// image; nothing is laid without one.
void FillRangeBrush(ToolContext* ctx, int x, int y, int w, int h, double bx0, double by0, double bx1, double by1,
                    const unsigned char* table, int mode, BlendIIFunc kernel);
// FillRangeBrush with the brush image given.
void FillRangeBrushImage(ToolContext* ctx, const RGBABlock* brush, int x, int y, int w, int h, double bx0,
                         double by0, double bx1, double by1, const unsigned char* table, int mode,
                         BlendIIFunc kernel);

// Multiplies each covered sample of the rectangle of mask by the horizontal
// and vertical curves of the current opacity mapping record, placed by each
// axis's mode (0 off, 1 max, 2 part, 3 vect, 4 center) over the box or along
// the vector. table and n are not used.
void FillRangeOpacityMask(ToolContext* ctx, MaskBlock* mask, int x, int y, int w, int h, double bx0, double by0,
                          double bx1, double by1, const unsigned char* table, int n, double vx0, double vy0,
                          double vx1, double vy1);

// The same clipped to the context's image.
void ClipFillRangeVect(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                       const unsigned char* table, int mirror, BlendIIFunc kernel);
void ClipFillRangeCircle(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                         const unsigned char* table, int mirror, BlendIIFunc kernel);
void ClipFillRangeRadial(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                         const unsigned char* table, int mirror, BlendIIFunc kernel);
void ClipFillRangeSquare(ToolContext* ctx, int x, int y, int w, int h, double x0, double y0, double x1, double y1,
                         const unsigned char* table, int mirror, BlendIIFunc kernel);
void ClipFillRangeBrush(ToolContext* ctx, int x, int y, int w, int h, double bx0, double by0, double bx1,
                        double by1, const unsigned char* table, int mode, BlendIIFunc kernel);
// Works on the context's StrokeMask.
void ClipFillRangeOpacityMask(ToolContext* ctx, int x, int y, int w, int h, double bx0, double by0, double bx1,
                              double by1, const unsigned char* table, int n, double vx0, double vy0, double vx1,
                              double vy1);
