// An overlay that logs what it draws, for the tests of overlay users.
#pragma once

#include "project/hudcontext.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// An overlay that scales by 2 and shifts by (10, 20), and logs what it draws.
class FakeHud : public cHudContext {
public:
    // The log is borrowed and must outlive the overlay. Several overlays may share one, and the
    // name in front of each entry then shows the order in which they were reached.
    explicit FakeHud(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}

    void Clear() override { Log("clear"); }
    void DrawGrid(cPoint2D const&, cPoint2D const&, Pixel) override { Log("grid"); }
    void DrawDrawingDisk(Pixel) override { Log("disk"); }
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel) override
    {
        Log("line " + std::to_string(int(a.x)) + "," + std::to_string(int(b.y)));
    }
    void DrawSpline(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override { Log("spline"); }
    void DrawPolyLine(cArray<cPoint2D> const& p, bool, Pixel) override { Log("poly " + std::to_string(p.Count())); }
    void DrawHandle(cPoint2D const&, eHandle kind, Pixel, bool filled) override
    {
        Log("handle " + std::to_string(int(kind)) + (filled ? " filled" : " open"));
    }
    void DrawHandle(cPoint2D const&, cPoint2D const&, eHandle, Pixel, bool) override { Log("handle2"); }
    void DrawText(cPoint2D const&, cWString const&, int, Pixel, bool) override { Log("text"); }
    void DrawEllipse(cPoint2D const&, double, double, double, Pixel, bool) override { Log("ellipse"); }
    void DrawDisplaySegment(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override { Log("segment"); }
    void DrawImage(RGBABlock const*, cPoint2D const&, cPoint2D const&, cPoint2D const&, cPoint2D const&,
                   double) override
    {
        Log("image");
    }
    // Scale first, then shift: (1,2) becomes (12,24). ToProject must stay its exact inverse, since
    // tests convert there and back.
    cPoint2D ToHud(cPoint2D const& p) override { return {p.x * 2 + 10, p.y * 2 + 20}; }
    cPoint2D ToProject(cPoint2D const& p) override { return {(p.x - 10) / 2, (p.y - 20) / 2}; }
    // A quarter turn without scale or shift, as suits a direction: (1,0) becomes (0,1), and the
    // inverse turns it back.
    cPoint2D HudRotation(cPoint2D const& v) override { return {-v.y, v.x}; }
    cPoint2D HudInverseRotation(cPoint2D const& v) override { return {v.y, -v.x}; }
    // Twice the difference of the points, so a caller can tell this answer from the plain
    // difference: (1,1) and (2,3) give (2,4).
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override { return {2 * (b.x - a.x), 2 * (b.y - a.y)}; }

private:
    void Log(std::string const& what) { mLog->push_back(mName + ": " + what); }
    std::string mName;
    std::vector<std::string>* mLog;
};

using Strings = std::vector<std::string>;

} // namespace
