// The weights of shadows, midtones and highlights at an input value, from a
// tonal range; they sum to 1 with the limits in order.
#pragma once

#include "filterstack/parametersmhrange.h"
#include "raster/transferfunction.h"

namespace nFilterStack {
class cFilter;
class cParameterGroup;
} // namespace nFilterStack

class cToneWeights {
public:
    cToneWeights();
    // A limit that is not finite takes its reset value.
    void Assign(nFilterStack::cSMHRange const& range);
    // Where limits coincide the curves are 0/0 at that one input: the weights of
    // the neighbouring input (1/255 below, else above) stand in.
    void At(double x, double* shadow, double* midtone, double* highlight) const;
    // A table value of a curve result: trunc(v × 255) within 0 .. 255, 0 for no number.
    static int TableEntry(double v);

private:
    bool Eval(double x, double* w) const;
    cTransferFunction mShadow;
    cTransferFunction mMidtone;
    cTransferFunction mHighlight;
};

// The tonal range of a filter: a group with a header added to the filter, holding
// the range at its defaults (0, 0.5, 0.5, 1); answers the range, sets the group.
nFilterStack::cParameterSMHRange* AddToneRange(nFilterStack::cFilter* filter, int name, int help,
                                              nFilterStack::cParameterGroup** group);
