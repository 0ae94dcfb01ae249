// Small steps the line, rectangle, spline and fill modes share: button tests,
// the pointer shape, overlay and context refreshes, the angle of a vector as a
// fraction of a turn, and the re-apply over the image range.
#pragma once

#include "blend/toolcontext.h"
#include "core/pixel.h"
#include "core/wstring.h"
#include "raster/pointdevice.h"
#include "raster/shape.h"

#include <memory>

struct NewFoncDraw;
struct FilterFonc;
struct NewTool;
class cHudContext;
struct cPoint2D;

namespace nModeHelpers {

constexpr Pixel kShapeColour = nPixel::Make(255, 255, 0, 0);
constexpr Pixel kGuideColour = nPixel::Make(255, 255, 255, 0);

inline bool Held(cPointDevice const* p)
{
    return (p->Buttons & 7u) != 0;
}

inline bool Button1(cPointDevice const* p)
{
    return (p->Buttons & 1u) != 0;
}

inline bool Button2(cPointDevice const* p)
{
    return (p->Buttons & 2u) != 0;
}

struct ShapeDeleter {
    void operator()(FShape* s) const { DeleteFShape(s); }
};
using OwnedShape = std::unique_ptr<FShape, ShapeDeleter>;

// A new empty shape named after the mode; null when out of memory.
FShape* NamedShape(NewFoncDraw const* mode);
NewTool* ToolOf(ToolContext* ctx);
void Refresh(ToolContext* ctx);
// Sets the mode's pointer shape and shows it.
void Cursor(NewFoncDraw* mode, int shape);
// Asks the mode's project for an overlay redraw.
void RefreshHud(NewFoncDraw* mode);
// The direction of (dx, dy) on screen (y pointing down) as a fraction of a
// turn counter-clockwise from the x axis: 0 right, 0.25 up, 0.5 left; a
// vertical or null vector gives 0.25 for dy <= 0 and 0.75 below.
double TurnOf(double dx, double dy);
// Sets a channel's value and marks it present.
void SetChannel(cPointDevice* p, int channel, double value);
// Re-applies through the apply driver over the current image range in one undo
// step named after the mode; the callback gets the mode as user1.
int SequenceApply(NewFoncDraw* mode, int (*exec)(FilterFonc*, int, int), bool sameSeed);
// The mode a re-apply callback runs for; fallback without one.
NewFoncDraw* ApplyMode(FilterFonc* op, NewFoncDraw* fallback);
// The context for a re-apply callback: the operation's, else the mode's.
ToolContext* ApplyContext(FilterFonc* op, NewFoncDraw* mode);
// Clears the project's selection.
void SelectNone();
// The pointer's cross-hair at a point: drawn while the pointer is over a
// display, or anywhere while a shape is being made (shaping).
void DrawPointerCross(cHudContext* hud, cPoint2D const& at, Pixel colour, bool shaping);

} // namespace nModeHelpers
