// An overlay at a plain zoom (1 unless set), turned by rotation degrees about the project's origin
// (0 unless set), that records the handles, lines, display segments, ellipses, texts and polylines
// drawn on it.
#pragma once

#include "core/array.h"
#include "core/wstring.h"
#include "project/hudcontext.h"

#include <cmath>
#include <vector>

struct cDrawnHandle {
    cPoint2D at;      // project position (of the overlay position, for a handle at an offset)
    cPoint2D overlay; // where it is drawn
    Pixel colour;
    bool filled;
};

struct cDrawnSegment {
    cPoint2D at, from, to;
    Pixel colour;
};

struct cDrawnEllipse {
    cPoint2D centre;
    double a, b;
    Pixel colour;
};

class cRecordingHud : public cHudContext {
public:
    std::vector<cDrawnHandle> handles;
    std::vector<cDrawnSegment> lines; // at (0, 0): from and to are the ends
    std::vector<cDrawnSegment> segments;
    std::vector<cDrawnEllipse> ellipses;
    std::vector<cWString> texts;
    std::vector<int> polylines; // point counts
    double zoom = 1;     // display pixels per project unit
    double rotation = 0; // degrees

    void Clear() override
    {
        handles.clear();
        lines.clear();
        segments.clear();
        ellipses.clear();
        texts.clear();
        polylines.clear();
    }
    void DrawGrid(cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawDrawingDisk(Pixel) override {}
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel colour) override
    {
        lines.push_back({cPoint2D(), a, b, colour});
    }
    void DrawSpline(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawPolyLine(cArray<cPoint2D> const& points, bool, Pixel) override { polylines.push_back(points.Count()); }
    void DrawHandle(cPoint2D const& at, eHandle, Pixel colour, bool filled) override
    {
        handles.push_back({at, ToHud(at), colour, filled});
    }
    void DrawHandle(cPoint2D const& at, cPoint2D const& offset, eHandle, Pixel colour, bool filled) override
    {
        cPoint2D const h = ToHud(at), o = HudRotation(offset);
        cPoint2D const overlay(h.x + o.x, h.y + o.y);
        handles.push_back({ToProject(overlay), overlay, colour, filled});
    }
    void DrawText(cPoint2D const&, cWString const& text, int, Pixel, bool) override { texts.push_back(text); }
    void DrawEllipse(cPoint2D const& centre, double a, double b, double, Pixel colour, bool) override
    {
        ellipses.push_back({centre, a, b, colour});
    }
    void DrawDisplaySegment(cPoint2D const& at, cPoint2D const& from, cPoint2D const& to, Pixel colour) override
    {
        segments.push_back({at, from, to, colour});
    }
    void DrawImage(RGBABlock const*, cPoint2D const&, cPoint2D const&, cPoint2D const&, cPoint2D const&,
                   double) override
    {
    }
    cPoint2D ToHud(cPoint2D const& p) override { return HudRotation(cPoint2D(p.x * zoom, p.y * zoom)); }
    cPoint2D ToProject(cPoint2D const& p) override
    {
        cPoint2D const q = HudInverseRotation(p);
        return cPoint2D(q.x / zoom, q.y / zoom);
    }
    cPoint2D HudRotation(cPoint2D const& v) override { return Turn(v, rotation); }
    cPoint2D HudInverseRotation(cPoint2D const& v) override { return Turn(v, -rotation); }
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override
    {
        return HudRotation(cPoint2D((b.x - a.x) * zoom, (b.y - a.y) * zoom));
    }

private:
    // Counter-clockwise on the screen (y grows downward).
    static cPoint2D Turn(cPoint2D const& v, double degrees)
    {
        if (degrees == 0)
            return v;
        double const t = degrees * M_PI / 180, c = std::cos(t), s = std::sin(t);
        return cPoint2D(c * v.x + s * v.y, -s * v.x + c * v.y);
    }
};
