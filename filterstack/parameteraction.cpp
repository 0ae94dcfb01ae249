/*
 * Stores a number and reports it, with no channel read or written here: every change runs the
 * widget callback first and the value listener second.
 */
#include "filterstack/parameteraction.h"

#include "core/fileconfig.h"

namespace nFilterStack {

cParameterAction::cParameterAction(cFilter* filter, cWString const& name, int value, cArray<int> const& values,
                                   cArray<cWString> const& names, eDisplay display, cWString const& help)
    : cSimpleParameter<int>(filter, name, value, eAction, true, 0, display, help, cWString(), 1), mValues(values),
      mNames(names)
{
    AppendKeyID(0, 0);
}

void cParameterAction::ValuesNames(cArray<int> const& values, cArray<cWString> const& names)
{
    // Both lists are replaced before the callbacks run, so a listener sees matching values and
    // names. The current value is kept even if the new list lacks it.
    mValues = values;
    mNames = names;
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterAction::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterAction::Value(int v)
{
    AdjustValue(v);
    mValue = v;
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

void cParameterAction::ValueGUI(int v)
{
    // The lock spans the whole change, so the value is stored and the callbacks have run before
    // the filter is told.
    LockRefresh();
    AdjustValue(v);
    mValue = v;
    ValueKey();
    KeysStateValue();
    if (mFilter)
        mFilter->ParameterChangedCB(this);
    UnlockRefresh();
}

bool cParameterAction::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    return cParameter::Save(config, section, prefix);
}

bool cParameterAction::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    Value(0);
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
