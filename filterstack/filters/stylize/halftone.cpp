/*
 * Exposes the half tone as a filter: it builds the user's parameters, restores their defaults and
 * hands their values to the cRenderHalfTone engine. The constructor creates and adds the
 * parameters, and Render reads them anew on each call. All pixel work happens in the engine's
 * constructor, which changes the block in place.
 */
#include "filterstack/filters/stylize/halftone.h"

#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"

#include <algorithm>

namespace nFilterStack {

VELMORA_FILTER_REGISTER(cFSFHalfTone, "HalfTone")

namespace nHalfToneFilter {

// A value outside the list (a damaged or foreign stack) is brought to its nearest end.
template <class T, int Last>
class cHalfToneChoice : public cParameterEnum<T> {
public:
    using cParameterEnum<T>::cParameterEnum;
    bool AdjustValue(T& v) const override
    {
        // The clamp is done on the integer, so -3 becomes 0 and a number above Last becomes Last.
        v = T(std::clamp(int(v), 0, Last));
        return true;
    }
    using cParameterEnum<T>::AdjustValue;
};

template <class T, int Last>
cHalfToneChoice<T, Last>* Choice(cFilter* filter, int label, T value, int firstName, int help)
{
    // Value v takes its name from text firstName + v, so the names must have consecutive ids in
    // enum order: with firstName 41321, value 2 is named by 41323.
    cArray<int> values;
    cArray<cWString> names;
    for (int v = 0; v <= Last; ++v) {
        values.Append(v);
        names.Append(FilterText(firstName + v));
    }
    return new cHalfToneChoice<T, Last>(filter, FilterText(label), value, values, names, cParameter::eDisplayDefault,
                                        FilterText(help));
}

} // namespace nHalfToneFilter

cFSFHalfTone::cFSFHalfTone(cStack* stack) : cFilter(stack, RegistryName(), FilterDisplayName("HalfTone"), true)
{
    auto const display = cParameter::eDisplayDefault;
    // Creates the parameter and adds it too, unlike Choice and the angle, which need their own
    // AddParameter.
    auto bounded = [&](int label, double value, double maximum, int help, cWString const& unit) {
        auto* p = new cParameterBoundedDouble(this, FilterText(label), value, 0, maximum, false, 0, display,
                                              FilterText(help), unit, 1);
        AddParameter(p);
        return p;
    };
    cellsAcross = bounded(41310, 50, 1000, 41350, cWString());
    cellsDown = bounded(41311, 50, 1000, 41351, cWString());
    angle = new cParameterAngle(this, FilterText(41312), 45, false, 0, display, FilterText(41352));
    AddParameter(angle);
    jitterAcross = bounded(41313, 0, 1000, 41353, cWString());
    jitterDown = bounded(41314, 0, 1000, 41354, cWString());
    type = nHalfToneFilter::Choice<cRenderHalfTone::eType, cRenderHalfTone::kLastType>(
        this, 41320, cRenderHalfTone::eDot, 41321, 41355);
    AddParameter(type);
    mix = bounded(41330, 100, 100, 41356, FilterText(1050));
    mode = nHalfToneFilter::Choice<cRenderHalfTone::eMode, cRenderHalfTone::kLastMode>(
        this, 41340, cRenderHalfTone::eBrightness, 41341, 41357);
    AddParameter(mode);
}

void cFSFHalfTone::ResetAllValues()
{
    // These numbers repeat the constructor's defaults and must change together with them.
    cFilter::ResetAllValues();
    cellsAcross->Value(50);
    cellsDown->Value(50);
    angle->Value(45);
    jitterAcross->Value(0);
    jitterDown->Value(0);
    type->Value(cRenderHalfTone::eDot);
    mix->Value(100);
    mode->Value(cRenderHalfTone::eBrightness);
}

void cFSFHalfTone::Render(RGBABlock* dst, cRenderContext const&)
{
    // Each fallback is that parameter's default. Jitter and mix are percentages: jitter 100
    // becomes 1, a shift of up to one cell, and mix 100 becomes 1.
    cRenderHalfTone(dst, FiniteOr(cellsAcross->Value(), 50), FiniteOr(cellsDown->Value(), 50),
                    FiniteOr(jitterAcross->Value(), 0) / 100, FiniteOr(jitterDown->Value(), 0) / 100,
                    FiniteOr(angle->Value(), 45), type->Value(), mode->Value(), FiniteOr(mix->Value(), 100) / 100);
}

} // namespace nFilterStack
