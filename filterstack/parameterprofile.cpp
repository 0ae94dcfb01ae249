/*
 * Stores one curve and reports changes by notices, with no channel to write. Value is the path for
 * code and Load; ValueGUI is the widget's path and also informs the filter.
 */
#include "filterstack/parameterprofile.h"

#include "core/fileconfig.h"
#include "filterstack/filter.h"

namespace nFilterStack {

cParameterProfile::cParameterProfile(cFilter* filter, cWString const& name, cProfile const& value, bool isStatic,
                                     int keyId, eDisplay display, cWString const& help)
    : cParameter(filter, name, eProfile, isStatic, keyId, display, help, cWString()), mValue(0), mStep(0)
{
    mValue = value;
    AppendKeyID(0, 0);
}

// Raises notices for a static curve alone; for the other kind, Value and ValueGUI raise their own.
void cParameterProfile::ValueKey()
{
    if (!mStatic)
        return;
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterProfile::Value(cProfile const& curve)
{
    mValue = curve;
    LockRefresh();
    ValueKey();
    UnlockRefresh();
    KeysChanged();
    KeysStateValue();
    if (!mStatic) {
        CallUpdateGUICB(eValueChanged);
        ValueChanged();
    }
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterProfile::ValueGUI(cProfile const& curve)
{
    mValue = curve;
    ValueKey();
    KeysChanged();
    ValueChanged();
    // Comes last, so the filter finds the new curve already stored; a parameter without a filter
    // skips it.
    if (mFilter)
        mFilter->ParameterChangedCB(this);
}

bool cParameterProfile::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    mValue.SaveSub(config, section, prefix);
    return cParameter::Save(config, section, prefix);
}

bool cParameterProfile::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // Built empty and then assigned, since cProfile has no copy construction. Loading into a local
    // leaves mValue untouched until Value stores the result.
    cProfile loaded(0);
    loaded = mValue;
    (void)loaded.LoadSub(config, section, prefix); // none: the curve as it was
    Value(loaded);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
