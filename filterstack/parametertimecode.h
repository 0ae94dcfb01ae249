// A frame count that the widget shows as a frame number or a time code at the
// rate of a real parameter of the same filter; one channel of integers when
// keyed.
#pragma once

#include "filterstack/parameterinteger.h"

namespace nFilterStack {

class cParameterDouble;

class cParameterTimeCode : public cParameterInteger {
public:
    cParameterTimeCode(cFilter* filter, cWString const& name, int value, bool isStatic, int keyId, eDisplay display,
                       cWString const& help);

    // The parameter whose value is the frame rate; null for none. The filter
    // links the two after making both.
    void FrameRateParameter(cParameterDouble* rate) { mFrameRate = rate; }
    cParameterDouble* FrameRateParameter() const { return mFrameRate; }

private:
    cParameterDouble* mFrameRate = nullptr;
};

} // namespace nFilterStack
