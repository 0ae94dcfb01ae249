/*
 * Keeps a static text value, which is stored under the prefix plus "_value". Changes update the
 * interface first and then report the value; no key is made.
 */
#include "filterstack/parameterwstring.h"

#include "core/fileconfig.h"

namespace nFilterStack {

cParameterWString::cParameterWString(cFilter* filter, cWString const& name, cWString const& value, eDisplay display,
                                     cWString const& help)
    : cSimpleParameter<cWString>(filter, name, value, eText, true, 0, display, help, cWString(), cWString())
{
    AppendKeyID(0, 0);
}

void cParameterWString::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

bool cParameterWString::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    config->Set(section, prefix + L"_value", mValue);
    return cParameter::Save(config, section, prefix);
}

bool cParameterWString::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // The current text is the fallback, so a missing entry keeps it, and Value takes the result
    // before the base class loads its part.
    Value(config->Get(section, prefix + L"_value", mValue));
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
