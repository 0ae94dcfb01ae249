// Whether a parameter reads the same at every time.
#pragma once

namespace nFilterStack {

class cParameter;

// True for no parameter, a static one, or one none of whose channels holds a
// key (read through the standard key-list operations).
bool SteadyParameter(cParameter const* p);

} // namespace nFilterStack
