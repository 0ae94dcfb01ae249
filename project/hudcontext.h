// The overlay drawn over the canvas in project coordinates: lines, handles, text
// and images that never touch the project's pixels. Each display window's overlay,
// the filters' handle context and the project (which forwards to all its displays)
// implement it.
#pragma once

#include "core/pixel.h"
#include "core/point2d.h"

class cWString;
struct RGBABlock;
template <class T>
class cArray;

class cHudContext {
public:
    // Handle kinds are drawn by the implementing overlays; kind 8 is the reticule.
    enum eHandle : int { kHandleReticule = 8 };

    cHudContext() = default;
    virtual ~cHudContext();

    // Empties the overlay.
    virtual void Clear();
    virtual void DrawGrid(cPoint2D const& a, cPoint2D const& b, Pixel colour) = 0;
    virtual void DrawDrawingDisk(Pixel colour) = 0;
    virtual void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour) = 0;
    virtual void DrawSpline(cPoint2D const& a, cPoint2D const& b, cPoint2D const& c,
                            Pixel colour) = 0;
    virtual void DrawPolyLine(cArray<cPoint2D> const& points, bool closed, Pixel colour) = 0;
    virtual void DrawHandle(cPoint2D const& at, eHandle kind, Pixel colour, bool filled) = 0;
    virtual void DrawHandle(cPoint2D const& at, cPoint2D const& direction, eHandle kind,
                            Pixel colour, bool filled) = 0;
    virtual void DrawText(cPoint2D const& at, cWString const& text, int size, Pixel colour,
                          bool centred) = 0;
    virtual void DrawEllipse(cPoint2D const& centre, double a, double b, double c, Pixel colour,
                             bool filled) = 0;
    // A segment between two offsets from a point: the point in project coordinates,
    // the offsets transformed by the overlay's own matrix.
    virtual void DrawDisplaySegment(cPoint2D const& at, cPoint2D const& from, cPoint2D const& to,
                                    Pixel colour) = 0;
    // An image mapped onto four corners at an opacity factor.
    virtual void DrawImage(RGBABlock const* image, cPoint2D const& p1, cPoint2D const& p2,
                           cPoint2D const& p3, cPoint2D const& p4, double opacity) = 0;
    // A handle of kind 8, not filled.
    virtual void DrawReticule(cPoint2D const& at, Pixel colour);

    // Project point to overlay point and back.
    virtual cPoint2D ToHud(cPoint2D const& p) = 0;
    virtual cPoint2D ToProject(cPoint2D const& p) = 0;
    // A vector turned as the display turns, and back.
    virtual cPoint2D HudRotation(cPoint2D const& v) = 0;
    virtual cPoint2D HudInverseRotation(cPoint2D const& v) = 0;
    // The vector from a to b in overlay coordinates.
    virtual cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) = 0;
};
