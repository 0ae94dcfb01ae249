// The overlay of one display window: the resampled project picture (image
// block), the marks drawn over it (overlay drawing, transparent where empty)
// and their composition (screen block), with the rectangle where the screen
// block is out of date. Until something is drawn or a video frame laid on it,
// the composition is the image itself: it is shown straight and the screen
// block stays untouched. Positions of the drawing operations are project
// coordinates, mapped through the transforms the display window loads.
#pragma once

#include "core/context2d.h"
#include "project/hudcontext.h"

#include <vector>

class cOSPixelBlock;
struct HReq;
struct RGBABlock;

class cHud : public cHudContext {
public:
    cHud(int w, int h);
    ~cHud() override;
    cHud(cHud const&) = delete;
    cHud& operator=(cHud const&) = delete;

    void Clear() override;
    void DrawGrid(cPoint2D const& origin, cPoint2D const& step, Pixel colour) override;
    void DrawDrawingDisk(Pixel colour) override;
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour) override;
    void DrawSpline(cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2, Pixel colour) override;
    void DrawPolyLine(cArray<cPoint2D> const& points, bool closed, Pixel colour) override;
    void DrawHandle(cPoint2D const& at, eHandle kind, Pixel colour, bool selected) override;
    void DrawHandle(cPoint2D const& at, cPoint2D const& offset, eHandle kind, Pixel colour,
                    bool selected) override;
    void DrawText(cPoint2D const& at, cWString const& text, int placement, Pixel colour, bool) override;
    // angle in radians; with overlayUnits the radii are overlay pixels.
    void DrawEllipse(cPoint2D const& centre, double rx, double ry, double angle, Pixel colour,
                     bool overlayUnits) override;
    void DrawDisplaySegment(cPoint2D const& at, cPoint2D const& a, cPoint2D const& b, Pixel colour) override;
    void DrawImage(RGBABlock const* image, cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2,
                   cPoint2D const& p3, double opacity) override;
    cPoint2D ToHud(cPoint2D const& p) override { return mToHud.Apply(p); }
    cPoint2D ToProject(cPoint2D const& p) override { return mToProject.Apply(p); }
    cPoint2D HudRotation(cPoint2D const& v) override { return mRotation.Apply(v); }
    cPoint2D HudInverseRotation(cPoint2D const& v) override { return mInverseRotation.Apply(v); }
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override;

    // The displayed colour of an overlay pixel (exact over); opaque red outside.
    [[nodiscard]] Pixel ReadPixel(int x, int y) const;

    // The image block, all of it invalid.
    RGBABlock* ImageBlock();
    // The image block, the rectangle added to the invalid area.
    RGBABlock* ImageBlock(int x, int y, int w, int h);
    // The drawing, to read; DrawingToChange for a caller that draws into it itself.
    RGBABlock const* Drawing() const { return mDrawing; }
    RGBABlock* DrawingToChange()
    {
        Drew();
        return mDrawing;
    }
    // The block holding the composition: the image's own pixels while nothing is drawn.
    cOSPixelBlock* ScreenBlock() const { return mPlain ? mImageView : mScreen; }
    // Composes the invalid area into the screen block.
    void Validate();
    // Composes the whole overlay whatever the invalid area.
    void ValidateAll();
    // The composed rectangle (sx, sy, w, h) into dst at (dx, dy).
    void BlitToBlock(RGBABlock* dst, int sx, int sy, int dx, int dy, int w, int h);
    // The composed rectangle into the requester at (dx, dy).
    void BlitToScreen(HReq* req, int sx, int sy, int dx, int dy, int w, int h);
    // The invalid area into the requester, the overlay's origin at (x, y).
    void BlitInvalidToScreen(HReq* req, int x, int y);
    // A video frame on the quadrilateral p0..p3 (overlay pixels); unless
    // videoOnly the picture and the marks are laid over it.
    void BlitVideo(cOSPixelBlock const* video, cPoint2D const& p0, cPoint2D const& p1, cPoint2D const& p2,
                   cPoint2D const& p3, bool videoOnly);

    // The transforms the display window loads.
    void SetTransforms(nGeometry::cContext2D const& toHud, nGeometry::cContext2D const& toProject,
                       double angleDegrees);

    // Segments in overlay pixels: clipped, then drawn.
    void ClipLine(double x0, double y0, double x1, double y1, Pixel colour);
    void DoLine(double x0, double y0, double x1, double y1, Pixel colour);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsClear() const { return mClear; }
    bool IsInvalid() const { return mInvalid; }
    // The invalid rectangle, inclusive corners.
    void InvalidRect(int* x0, int* y0, int* x1, int* y1) const;
    void Invalidate(int x0, int y0, int x1, int y1);

    cPoint2D mDiskCentre;

private:
    // The drawing changed: where each row holds something is found again when it is next
    // composed.
    void Drew();
    // The screen block takes over from the image shown straight: it gets the image's
    // pixels, and what is invalid is composed into it from then on.
    void Unplain();
    void Compose(int x0, int y0, int x1, int y1);
    void Segments(int const (*seg)[4], int count, int X, int Y, Pixel colour);

    int mWidth;
    int mHeight;
    nGeometry::cContext2D mToHud;
    nGeometry::cContext2D mToProject;
    nGeometry::cContext2D mRotation;
    nGeometry::cContext2D mInverseRotation;
    bool mClear = true;
    RGBABlock* mImage = nullptr;
    RGBABlock* mDrawing = nullptr;
    cOSPixelBlock* mScreen = nullptr;
    // The image's pixels as a pixel block, and whether it is the composition.
    cOSPixelBlock* mImageView = nullptr;
    bool mPlain = false;
    bool mInvalid = true;
    int mX0 = 0, mY0 = 0, mX1 = 0, mY1 = 0;
    // Per row of the drawing, the columns from its first pixel that is not 0 to its last
    // (begin, end; empty when equal), once known: composing passes straight over the rest.
    std::vector<int> mDrawnBegin, mDrawnEnd;
    std::vector<unsigned char> mDrawnKnown;
};
