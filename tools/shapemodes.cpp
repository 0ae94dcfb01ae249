// Stand-in: the shape modes (tools/shapemodes.h) other than freehand, dot, the
// ellipse and the three-point circle.
#include "tools/shapemodes.h"

#include "tools/newfoncdraw.h"
#include "tools/mainpanel.h"
#include "tools/transformparams.h"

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

STAND_IN_MODE(InitNewPosition, "Position", 1, Shape_Position)
STAND_IN_MODE(InitNewWrap, "Wrap", 1, Shape_Wrap)

// Stand-in: until the position and wrap modes exist they take no parameters.
void PosShapeSetParam(PositionParams*) {}
void WrapShapeSetParam(WrapParams*) {}
