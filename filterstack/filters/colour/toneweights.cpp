/*
 * Tells how far a value counts as shadow, midtone and highlight, using three range curves set from
 * a cSMHRange, and adds two helpers for the colour filters. Assign loads the limits, and At then
 * gives the weights for one value.
 */
#include "filterstack/filters/colour/toneweights.h"

#include "filterstack/filterclass.h"
#include "filterstack/parametergroup.h"

#include <cmath>

cToneWeights::cToneWeights()
    : mShadow(cTransferFunction::eShadowRange, 0.0, 0.5),
      mMidtone(cTransferFunction::eMidToneRange, 0.0, 0.5, 0.5, 1.0),
      mHighlight(cTransferFunction::eHighlightRange, 0.5, 1.0)
{
}

void cToneWeights::Assign(nFilterStack::cSMHRange const& range)
{
    nFilterStack::cSMHRange const reset;
    // Each limit is replaced by its default on its own, so one bad number does not discard the
    // others.
    auto finite = [](double v, double r) { return std::isfinite(v) ? v : r; };
    double const a = finite(range.shadows, reset.shadows);
    double const b = finite(range.midtonesMin, reset.midtonesMin);
    double const c = finite(range.midtonesMax, reset.midtonesMax);
    double const d = finite(range.highlights, reset.highlights);
    // Neighbouring curves share limits: shadows and midtones use a and b, midtones and highlights
    // c and d.
    mShadow.Assign(a, b);
    mMidtone.Assign(a, b, c, d);
    mHighlight.Assign(c, d);
}

bool cToneWeights::Eval(double x, double* w) const
{
    w[0] = mShadow(x);
    w[1] = mMidtone(x);
    w[2] = mHighlight(x);
    return !std::isnan(w[0]) && !std::isnan(w[1]) && !std::isnan(w[2]);
}

void cToneWeights::At(double x, double* shadow, double* midtone, double* highlight) const
{
    double w[3];
    // If any weight is NaN, the point one 8-bit step lower is tried, then one step higher. Eval
    // rewrites all three weights, so they come from the same point.
    if (!Eval(x, w) && !Eval(x - 1.0 / 255.0, w) && !Eval(x + 1.0 / 255.0, w))
        w[0] = w[1] = w[2] = 0.0;
    *shadow = w[0];
    *midtone = w[1];
    *highlight = w[2];
}

int cToneWeights::TableEntry(double v)
{
    // Truncates, so 0.5 gives 127. NaN gives 0, and infinities end at 0 or 255.
    double const t = std::trunc(v * 255.0);
    if (std::isnan(t) || t < 0.0)
        return 0;
    return t > 255.0 ? 255 : static_cast<int>(t);
}

// Gives the caller both objects: the group through the pointer, which must not be null, and the
// range as the result.
nFilterStack::cParameterSMHRange* AddToneRange(nFilterStack::cFilter* filter, int name, int help,
                                              nFilterStack::cParameterGroup** group)
{
    using namespace nFilterStack;
    *group = new cParameterGroup(filter, FilterText(name), cParameter::eDisplayDefault, cWString());
    filter->AddParameter(*group);
    auto* range = new cParameterSMHRange(filter, FilterText(name), cSMHRange(), false, cParameter::eDisplayDefault,
                                         FilterText(help));
    (*group)->AddParameter(range);
    return range;
}
