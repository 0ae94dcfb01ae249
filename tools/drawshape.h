// The freehand and dot shape modes. Freehand turns a drag into a smooth curve:
// quadratic pieces through the midpoints of consecutive samples, each sample
// the control point of its piece. Dot lays one dab per held sample, or one per
// press in its single-dab variant. Both record what they drew and re-apply it
// to the current image range on Enter.
#pragma once

struct FShape;
struct FilterFonc;
struct NewFoncDraw;
struct cPointDevice;

// InitNewDraw, InitNewDot and InitNewDotOnePoint are declared with the other
// modes in tools/shapemodes.h.

namespace nDraw16LOCAL {
void EventDraw(NewFoncDraw* mode, cPointDevice* device);
void FoncEnter(NewFoncDraw* mode);
int ExecApply(FilterFonc* op, int index, int last);
// The stroke recorded since the last press; null before the first.
FShape const* RecordedShape();
} // namespace nDraw16LOCAL

namespace nDot16LOCAL {
void EventDot(NewFoncDraw* mode, cPointDevice* device);
void FoncEnter(NewFoncDraw* mode);
int ExecApply(FilterFonc* op, int index, int last);
FShape const* RecordedShape();
} // namespace nDot16LOCAL

// The progress title of a re-apply, "<mode name> <sequence text>", cut to the
// buffer.
void ShapeApplyTitle(char* buffer, int size, char const* modeName);
