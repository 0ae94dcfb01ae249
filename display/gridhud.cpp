/*
 * Draws the overlays whose flags are on into a HUD context, from the shared grid, guide and
 * display settings, and changes none of them. RedrawGrid tests the same flags, so an overlay added
 * to one belongs in the other too.
 */
#include "display/gridhud.h"

#include "display/displayflags.h"
#include "display/grid.h"
#include "display/guides.h"

#include "core/array.h"
#include "core/point2d.h"
#include "core/wstring.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"

#include <cmath>
#include <cstdio>

void RefreshGridHud(cMultiProject* project, cHudContext* hud)
{
    if (!project || !hud)
        return;
    const int W = project->mWidth, H = project->mHeight;
    // Only the origin's remainder matters, since the lattice repeats: origin 130 with spacing 50
    // gives 30. SetGrid keeps the spacing at 1 or more, so fmod never divides by 0.
    if (ShowGrid)
        hud->DrawGrid(cPoint2D(std::fmod(GridX(), GridW()), std::fmod(GridY(), GridH())), cPoint2D(GridW(), GridH()),
                      GridColor);
    if (ShowGuides) {
        // Guides run far past the frame so that they also cross the canvas around it.
        for (double g : GuidesX())
            hud->DrawLine(cPoint2D(g, -100000), cPoint2D(g, 100000), GuidesColor);
        for (double g : GuidesY())
            hud->DrawLine(cPoint2D(-100000, g), cPoint2D(100000, g), GuidesColor);
    }
    if (ShowAnimatorCharts) {
        const Pixel c = AnimChartsColor;
        hud->DrawLine(cPoint2D(0, 0), cPoint2D(W, 0), c);
        hud->DrawLine(cPoint2D(0, 0), cPoint2D(0, H), c);
        // Cuts each side into 24 parts: a width of 1920 gives a line every 80 pixels.
        for (int k = 1; k <= 24; ++k) {
            const double y = static_cast<double>(H * k) / 24, x = static_cast<double>(W * k) / 24;
            hud->DrawLine(cPoint2D(0, y), cPoint2D(W, y), c);
            hud->DrawLine(cPoint2D(x, 0), cPoint2D(x, H), c);
        }
        // Numbers the lines inwards from the four corners: j = 0 writes 12 at the corner, j = 10
        // writes 2 at 10/24 of the side.
        for (int j = 0; j <= 10; ++j) {
            const double x = static_cast<double>(W * j) / 24, y = static_cast<double>(H * j) / 24;
            char b[8];
            std::snprintf(b, sizeof b, "%d", 12 - j);
            const cWString label(b, cWString::eDefault);
            hud->DrawText(cPoint2D(x, y), label, 10, c, false);
            hud->DrawText(cPoint2D(W - x, y), label, 6, c, false);
            hud->DrawText(cPoint2D(x, H - y), label, 9, c, false);
            hud->DrawText(cPoint2D(W - x, H - y), label, 5, c, false);
        }
        hud->DrawEllipse(cPoint2D(W * 0.5, H * 0.5), (W * 0.5) / 24, (W * 0.5) / 24, 0, c, false);
    }
    if (ShowAnimatorDisk == 3)
        hud->DrawDrawingDisk(AnimDiskColor);
    if (ShowSafeArea) {
        // Borders are fractions of the frame: 0.1 on a width of 1000 puts the sides at 100 and
        // 900.
        for (double b : {SAOutBorder, SAInBorder}) {
            cArray<cPoint2D> points;
            points.Append(cPoint2D(b * W, b * H));
            points.Append(cPoint2D((1 - b) * W, b * H));
            points.Append(cPoint2D((1 - b) * W, (1 - b) * H));
            points.Append(cPoint2D(b * W, (1 - b) * H));
            hud->DrawPolyLine(points, true, SafeAreaColor);
        }
    }
}

void RedrawGrid()
{
    if (ShowGrid || ShowGuides || ShowSafeArea || ShowAnimatorCharts || ShowAnimatorDisk == 3)
        TellGridChange();
}
