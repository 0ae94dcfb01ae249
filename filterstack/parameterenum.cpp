/*
 * Holds the part of an enumeration parameter that doesn't depend on the enumeration type: the
 * lists, the icons and the path of a choice made in the widget. That choice is adjusted by the
 * derived class, stored, announced, and last reported to the filter.
 */
#include "filterstack/parameterenum.h"

#include "raster/rgbablock.h"

namespace nFilterStack {

cParameterEnumA::cParameterEnumA(cFilter* filter, cWString const& name, int value, cArray<int> const& values,
                                 cArray<cWString> const& names, eDisplay display, cWString const& help)
    : cParameter(filter, name, eEnum, true, 0, display, help, cWString()), mValue(value), mValues(values),
      mNames(names)
{
    AppendKeyID(0, 0);
}

cParameterEnumA::cParameterEnumA(cFilter* filter, cWString const& name, int value, cArray<int> const& values,
                                 cArray<cWString> const& names, cArrayPtr<RGBABlock> const& icons, eDisplay display,
                                 cWString const& help)
    : cParameterEnumA(filter, name, value, values, names, display, help)
{
    // Set in the body because a delegating constructor can't also initialize members.
    mIcons = icons;
}

cParameterEnumA::~cParameterEnumA()
{
    for (int i = 0; i < mIcons.Count(); ++i)
        delete mIcons[i];
}

void cParameterEnumA::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterEnumA::ValueGUI(int v)
{
    LockRefresh();
    // Must come before the store, so that listeners read the adjusted value.
    AdjustValue(v);
    mValue = v;
    ValueKey();
    KeysStateValue();
    if (mFilter)
        mFilter->ParameterChangedCB(this);
    UnlockRefresh();
}

} // namespace nFilterStack
