// Numbers in the fields of the stack panel's lines: written as "%g" writes
// them, with fewer significant digits when that text and the field's unit
// would not be seen whole in the field.
#pragma once

#include "core/wstring.h"

struct HReq;

namespace nFilterStack {

// The text that shows v whole in room pixels with the unit after it: "%g",
// else the most significant digits that fit, at least one.
cWString FitNumber(double v, cWString const& unit, int room);
// The same for a text field of the requester, with its width and unit ("%g"
// when there is no such field).
cWString FieldNumber(HReq* req, int field, double v);
// Shows the number in the field.
void SetFieldNumber(HReq* req, int field, double v);

} // namespace nFilterStack
