// Stand-in: the shape modes (tools/shapemodes.h) other than freehand, dot, the
// ellipse and the three-point circle.
#include "tools/shapemodes.h"

#include "tools/newfoncdraw.h"
#include "tools/mainpanel.h"

namespace {

void Nothing(NewFoncDraw*) {}

// Fills a family's record with the shared defaults.
NewFoncDraw* Fill(NewFoncDraw& mode, char const* name, int draws, int cursor = 0)
{
    mode.Name = name;
    mode.CursorMode = cursor;
    mode.DrawsOnImage = static_cast<unsigned char>(draws);
    mode.EffaceDrawPreview = EffaceDrawPreview;
    mode.RefreshDrawPreview = RefreshDrawPreview;
    mode.FoncShutDown = FoncNull;
    mode.FoncAbort = Nothing;
    mode.FoncEnter = Nothing;
    return &mode;
}

// Each mode shows its button in the main panel as it becomes active.
#define STAND_IN_MODE(fn, name, draws, button)                                                                         \
    NewFoncDraw* fn()                                                                                                  \
    {                                                                                                                  \
        static NewFoncDraw mode;                                                                                       \
        Fill(mode, name, draws);                                                                                       \
        mode.FoncActivate = [](NewFoncDraw*) { button(); };                                                            \
        return &mode;                                                                                                  \
    }

} // namespace

STAND_IN_MODE(InitNewLine, "Line", 1, Shape_Line)
STAND_IN_MODE(InitNewRectangle, "Rectangle", 1, Shape_Rectangle)
STAND_IN_MODE(InitNewFreeSpline, "Spline", 1, Shape_FreeSpline)
STAND_IN_MODE(InitNewLineFill, "Line Fill", 1, Shape_LineFill)
STAND_IN_MODE(InitNewRectFill, "Rectangle Fill", 1, Shape_RectangleFill)
STAND_IN_MODE(InitNewFreeSplineFill, "Spline Fill", 1, Shape_FreeSplineFill)
STAND_IN_MODE(InitNewFreeHandFill, "Freehand Fill", 1, Shape_FreeHandFill)
STAND_IN_MODE(InitNewCutRectangle, "Cut Rectangle", 0, Shape_CutRectangle)
STAND_IN_MODE(InitNewCutPoly, "Cut Polygon", 0, Shape_CutPoly)
STAND_IN_MODE(InitNewFreeHandCut, "Freehand Cut", 0, Shape_CutFreeHand)
STAND_IN_MODE(InitNewRectSelect, "Rectangle Selection", 0, Shape_Select_Rect)
STAND_IN_MODE(InitNewFHandSelect, "Freehand Selection", 0, Shape_Select_FHand)
STAND_IN_MODE(InitNewFreeSplineSelect, "Spline Selection", 0, Shape_Select_Spline)
STAND_IN_MODE(InitNewPosition, "Position", 1, Shape_Position)
STAND_IN_MODE(InitNewWrap, "Wrap", 1, Shape_Wrap)
