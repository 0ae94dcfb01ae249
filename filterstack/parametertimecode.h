// A frame count that the widget shows as a frame number or a time code; one
// channel of integers when keyed.
#pragma once

#include "filterstack/parameterinteger.h"

namespace nFilterStack {

class cParameterTimeCode : public cParameterInteger {
public:
    cParameterTimeCode(cFilter* filter, cWString const& name, int value, bool isStatic, int keyId, eDisplay display,
                       cWString const& help);
};

} // namespace nFilterStack
