// One stamp of the custom brush: the brush image scaled, turned about its
// handle and laid at a sub-pixel position of the page through a blend kernel,
// the pixel aspect taken into account.
#pragma once

#include "blend/imageblend.h"
#include "blend/perspectivewrapping.h"
#include "core/point2d.h"

struct RGBABlock;
struct ToolContext;

class cWrappingCustomBrushImage : public cPerspectiveWrapping<Pixel> {
public:
    // Lays the stamp at once: handle (hx, hy) of the image at (x, y) of the
    // context's page; angle in radians, counter-clockwise on the page. Without
    // antiAlias the position is rounded to whole pixels and reads are nearest.
    // Afterwards Change* tell what the stamp can have changed (clipped).
    cWrappingCustomBrushImage(RGBABlock const* image, double hx, double hy, ToolContext* ctx, double x, double y,
                              double scale, double opacity, BlendIIFunc kernel, unsigned char antiAlias,
                              double angle);
    ~cWrappingCustomBrushImage() override = default;

    // The integer rectangle covering the stamp of a w x h brush, one pixel of
    // margin on each side, unclipped; k is the pixel aspect.
    static void BoundArea(int w, int h, double k, double hx, double hy, double x, double y, double scale,
                          double angle, int& bx, int& by, int& bw, int& bh);
    // The stamp's corners: p1 the image's (0, 0), p2 (w, 0), p3 (w, h), p4 (0, h).
    static void Rotate(int w, int h, double k, double hx, double hy, double x, double y, double scale, double angle,
                       cPoint2D& p1, cPoint2D& p2, cPoint2D& p3, cPoint2D& p4);

    [[nodiscard]] Pixel ReadPixels(double x, double y, double fx, double fy) const override;
    void WritePixels(Pixel const* row, int x, int y, int count) override;
    Pixel FastReadPixels(double x, double y) const override;
    void ReadPixelsLine(double x, double y, double sx, double sy, double fx, double fy, Pixel* out,
                        int count) const override;
    void FastReadPixelsLine(double x, double y, double sx, double sy, Pixel* out, int count) const override;

    int ChangeX = 0, ChangeY = 0, ChangeW = 0, ChangeH = 0;

private:
    RGBABlock const* Image;
    ToolContext* Context;
    double PosX, PosY;
    double Opacity;
    BlendIIFunc Kernel;
    unsigned char AntiAlias;
};

// The change preview's border: width and colour.
extern int BorderPreviewSize;
extern Pixel BorderPreviewColor;
// A sampler that shows the brush with the preview border painted behind it;
// the footprint is ignored.
[[nodiscard]] Pixel ReadPixelsCBPreview(RGBABlock const* brush, double x, double y, double fx, double fy);
